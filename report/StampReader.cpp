/*
 * Turns date-and-time stamps into moments while asking the system as seldom as it can. A stamp is
 * cut at the blank between its date and its time, and each part is looked up in a table of its
 * own: a day number and the seconds after midnight, which add up to the answer. A part not met
 * before is read by a PartPicture, a parsed format picture, once that picture has matched the
 * system on sample texts; failing that, the system reads the whole stamp and both parts learn from
 * it. Parts whose meaning turns out to depend on their partner are marked kUntrusted, and their
 * stamps are then kept whole with the system's answer.
 */
#include "report/StampReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace report {

namespace {

// Plain ASCII tests, independent of the locale: the bytes of a longer UTF-8 character are neither
// digit nor letter, so in a picture they end up as literal text.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first character of a UTF-8 text, as a one-letter designator writes it.
std::string_view FirstCharacter(std::string_view text) {
    if (text.empty()) return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells the length: 0xE5, for instance, begins a character of 3 bytes. The min
    // below keeps a text that breaks off inside a character within its bounds.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(0, std::min(length, text.size()));
}

// `at` must not exceed the text's size, or the unsigned subtraction wraps round. Read keeps to
// this because it moves on only past what it has matched. An empty `start` matches anywhere.
bool StartsWith(std::string_view text, std::size_t at, std::string_view start) {
    return text.size() - at >= start.size() && text.compare(at, start.size(), start) == 0;
}

}  // namespace

std::optional<PartPicture> PartPicture::OfDate(std::string_view picture) { return Of(picture, true, {}, {}); }

std::optional<PartPicture> PartPicture::OfTime(std::string_view picture, std::string_view am, std::string_view pm) {
    return Of(picture, false, am, pm);
}

// Cuts the picture into literals and number fields, then refuses any picture whose texts could be
// read two ways. A refusal only costs speed, as the system then reads the stamps, so whatever is
// unknown here, such as a month's name (MMM) or a two-digit year, gives nullopt.
std::optional<PartPicture> PartPicture::Of(std::string_view picture, bool date, std::string_view am, std::string_view pm) {
    PartPicture result;
    result.date_ = date;
    std::vector<Token>& tokens = result.tokens_;
    auto literal = [&](std::string_view text) {
        // Neighbouring literals merge into one token, so the check on free-length numbers below
        // need look only at the next token. A character of several bytes, added byte by byte, also
        // comes together again here.
        if (tokens.empty() || tokens.back().field != Field::Literal) tokens.push_back(Token{});
        tokens.back().literal.append(text);
    };
    bool seen[9] = {};
    int designatorLetters = 0;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {  // text in quotes stands for itself; two quotes are one
            if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                literal("'");
                i += 2;
                continue;
            }
            std::string text;
            std::size_t j = i + 1;
            for (;; ++j) {
                // A quote that is never closed makes the whole picture unreadable.
                if (j >= picture.size()) return std::nullopt;
                if (picture[j] != '\'') {
                    text += picture[j];
                } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
                    text += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            literal(text);
            i = j + 1;
            continue;
        }
        if (!IsLetter(c)) {
            literal(picture.substr(i, 1));
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c) ++n;
        i += n;
        Token token;
        // The count of letters becomes the count of digits: 1 is a number of free length (7 or
        // 12), 2 or 4 exactly that many.
        token.digits = static_cast<int>(n);
        if (date && (c == 'd' || c == 'M') && n <= 2) {
            token.field = c == 'd' ? Field::Day : Field::Month;
        } else if (date && c == 'y' && n == 4) {
            token.field = Field::Year;
        } else if (!date && (c == 'h' || c == 'H' || c == 'm' || c == 's') && n <= 2) {
            token.field = c == 'h' ? Field::Hour12 : c == 'H' ? Field::Hour24 : c == 'm' ? Field::Minute : Field::Second;
        } else if (!date && c == 't' && n <= 2) {
            token.field = Field::Designator;
            // A designator has no digit count; its letters are kept apart, since a single t stands
            // for the first character alone.
            token.digits = 0;
            designatorLetters = static_cast<int>(n);
        } else {
            return std::nullopt;
        }
        // A field may stand only once, because Read has one value for each.
        if (seen[static_cast<int>(token.field)]) return std::nullopt;
        seen[static_cast<int>(token.field)] = true;
        tokens.push_back(std::move(token));
    }
    auto has = [&](Field f) { return seen[static_cast<int>(f)]; };
    if (date && !(has(Field::Day) && has(Field::Month) && has(Field::Year))) return std::nullopt;
    if (!date) {
        // Exactly one kind of hour is needed, and the minute. Seconds may be missing; Read then
        // takes them as 0.
        if (has(Field::Hour12) == has(Field::Hour24) || !has(Field::Minute)) return std::nullopt;
        if (has(Field::Designator)) {
            result.am_ = designatorLetters == 1 ? FirstCharacter(am) : am;
            result.pm_ = designatorLetters == 1 ? FirstCharacter(pm) : pm;
        }
        const std::string& a = result.am_;
        const std::string& p = result.pm_;
        // A designator with digits could run into the number before it. Without them, it ends a
        // number of free length just as a literal does.
        if (a.find_first_of("0123456789") != std::string::npos || p.find_first_of("0123456789") != std::string::npos)
            return std::nullopt;
        // Two designators must tell the halves apart wherever they stand.
        if (a != p && (a.empty() || p.empty() || StartsWith(a, 0, p) || StartsWith(p, 0, a))) return std::nullopt;
        // An hour of 1 to 12 means nothing without its half: 3:00 could be 03:00 or 15:00.
        if (has(Field::Hour12) && (!has(Field::Designator) || a == p)) return std::nullopt;
    }
    // A number of free length must end where a character that is no digit follows.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        // For example, "Hmm" is refused: 111 could be 1:11, or 11 with a minute cut short. "H:mm"
        // passes, as the colon ends the hour.
        if (tokens[i].field == Field::Literal || tokens[i].field == Field::Designator || tokens[i].digits != 1) continue;
        const Token& next = tokens[i + 1];
        if (next.field != Field::Literal && next.field != Field::Designator) return std::nullopt;
        // A literal is never empty here, so its first character exists.
        if (next.field == Field::Literal && IsDigit(next.literal[0])) return std::nullopt;
    }
    return result;
}

// Walks the tokens and the text side by side and accepts only an exact match to the last
// character. The answer is a day number for a date picture and seconds after midnight for a time
// picture.
std::optional<std::int64_t> PartPicture::Read(std::string_view text) const {
    int values[9];
    // -1 marks a field the picture lacks; a number read from the text is never negative.
    std::fill(std::begin(values), std::end(values), -1);
    int half = -1;  // 0 morning, 1 afternoon: as the designator says
    std::size_t at = 0;
    for (const Token& token : tokens_) {
        if (token.field == Field::Literal) {
            if (!StartsWith(text, at, token.literal)) return std::nullopt;
            at += token.literal.size();
            continue;
        }
        if (token.field == Field::Designator) {
            // Equal designators, both empty included, must still be there but say nothing of the
            // half, so `half` stays -1.
            if (am_ == pm_) {
                if (!StartsWith(text, at, am_)) return std::nullopt;
                at += am_.size();
            } else if (StartsWith(text, at, am_)) {
                half = 0;
                at += am_.size();
            } else if (StartsWith(text, at, pm_)) {
                half = 1;
                at += pm_.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        int value = 0;
        if (token.digits == 1) {  // "0", or one or two digits of which the first is not 0
            if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
            value = text[at++] - '0';
            // With the picture "d/M", "05/3" fails: the 0 stands alone as the day, and the 5 is
            // not the slash expected next.
            if (value != 0 && at < text.size() && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
        } else {
            for (int i = 0; i < token.digits; ++i, ++at) {
                if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
                value = value * 10 + (text[at] - '0');
            }
        }
        values[static_cast<int>(token.field)] = value;
    }
    if (at != text.size()) return std::nullopt;
    auto value = [&](Field f) { return values[static_cast<int>(f)]; };
    if (date_) {
        const int year = value(Field::Year), month = value(Field::Month), day = value(Field::Day);
        // The years the system writes and reads both.
        if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
            return std::nullopt;
        return DaysFromDate(core::Date{year, month, day});
    }
    int hour = 0;
    if (value(Field::Hour12) >= 0) {
        hour = value(Field::Hour12);
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 counts as 0 before the half is added: 12 AM gives 0, 12 PM gives 12 and 3 PM gives
        // 15.
        hour = hour % 12 + (half == 1 ? 12 : 0);
    } else {
        hour = value(Field::Hour24);
        // A designator beside a 24-hour hour must agree with it: 15 with the morning's is refused.
        if (hour > 23 || (half >= 0 && half != (hour >= 12 ? 1 : 0))) return std::nullopt;
    }
    const int minute = value(Field::Minute);
    const int second = std::max(value(Field::Second), 0);
    if (minute > 59 || second > 59) return std::nullopt;
    return hour * 3600 + minute * 60 + second;
}

// Packs a short text into two words, with its length in the last byte. "10:20:30" fills the first
// word, and the second holds only the length 8, so it is not 0. A second word of 0 sends Find to
// long_. The probe only views the text, which must outlive it.
StampCache::PartTable::Probe StampCache::PartTable::Locate(std::string_view text) const {
    Probe probe;
    probe.text = text;
    if (!Inline(text)) return probe;
    char bytes[16] = {};
    std::memcpy(bytes, text.data(), text.size());
    bytes[15] = static_cast<char>(text.size());
    std::memcpy(probe.key, bytes, sizeof bytes);
    probe.tableSize = slots_.size();
    probe.index = slots_.empty() ? 0 : Index(probe.key);
    return probe;
}

// Both halves of the key mixed into every bit of the index.
std::size_t StampCache::PartTable::Index(const std::uint64_t key[2]) const {
    std::uint64_t h = key[0] ^ (key[1] * 0x9E3779B97F4A7C15ull);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    // The mask works as a remainder only while the number of slots is a power of two, which Grow
    // keeps.
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

void StampCache::PartTable::Prefetch(const Probe& probe) const {
#if defined(__GNUC__)
    // Only a hint to the processor: an index made for another table size is skipped here, and Find
    // works it out anew.
    if (probe.key[1] != 0 && probe.tableSize == slots_.size() && !slots_.empty()) __builtin_prefetch(&slots_[probe.index]);
#else
    (void)probe;
#endif
}

// The pointer points into the table and holds only until that table next grows.
const std::int64_t* StampCache::PartTable::Find(const Probe& probe) const {
    if (probe.key[1] == 0) {
        const auto it = long_.find(probe.text);
        return it == long_.end() ? nullptr : &it->second;
    }
    if (slots_.empty()) return nullptr;
    // A table grown since the probe was made has the text elsewhere.
    const std::size_t start = probe.tableSize == slots_.size() ? probe.index : Index(probe.key);
    // Steps to the next slot, round the end, until the text or an empty slot turns up. Insert
    // keeps a third of the slots free, so the search ends.
    for (std::size_t i = start;; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.key[0] == probe.key[0] && slot.key[1] == probe.key[1]) return &slot.value;
        if (slot.key[1] == 0) return nullptr;  // an empty slot: the length byte of a text is never 0
    }
}

// A text already there keeps its old value, and the reference returned is to that one. Learn
// relies on this to notice a contradiction.
std::int64_t& StampCache::PartTable::Insert(std::string_view text, std::int64_t value) {
    if (!Inline(text)) return long_.try_emplace(std::string(text), value).first->second;
    // Grows before the slot is located, so that the index fits the new size. An empty table grows
    // at once; one of 1024 slots takes 682 texts and grows for the 683rd.
    if ((used_ + 1) * 3 > slots_.size() * 2) Grow();
    const Probe probe = Locate(text);
    for (std::size_t i = probe.index;; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (slot.key[0] == probe.key[0] && slot.key[1] == probe.key[1]) return slot.value;
        if (slot.key[1] == 0) {
            slot.key[0] = probe.key[0];
            slot.key[1] = probe.key[1];
            slot.value = value;
            ++used_;
            return slot.value;
        }
    }
}

void StampCache::PartTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.key[1] == 0) continue;
        // The keys are all different, so the first free slot will do without comparing. Every
        // index is worked out anew, since the mask has changed.
        std::size_t i = Index(slot.key);
        while (slots_[i].key[1] != 0) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
}

StampCache::StampCache(StampReader& reader) : reader_(reader), shape_(reader.Shape()) {}

// The date and the time of a stamp of the formats' shape, cut at the blank that joins them.
std::optional<StampCache::Parts> StampCache::Split(std::string_view stamp) const {
    if (!shape_) return std::nullopt;
    std::size_t join = std::string_view::npos;
    int blanks = 0;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (stamp[i] != ' ') continue;
        // With no blank in the date and one in the time, "12/13/2026 10:20:30 AM" is cut at its
        // first blank; any count of blanks other than two is refused.
        if (blanks == shape_->dateBlanks) join = i;
        ++blanks;
    }
    if (blanks != shape_->dateBlanks + shape_->timeBlanks + 1) return std::nullopt;
    return Parts{stamp.substr(0, join), stamp.substr(join + 1)};
}

std::optional<Civil> StampCache::Read(std::string_view stamp) {
    const auto parts = Split(stamp);
    // Without parts the probe is made of an empty text and never used: the stamp is then read
    // whole.
    return Read(stamp, parts, times_.Locate(parts ? parts->time : std::string_view()));
}

void StampCache::Read(const std::string_view* stamps, std::optional<Civil>* at, std::size_t count) {
    // The look-up of each stamp is fetched a few stamps ahead of its read: enough to overlap the
    // waits, few enough for the processor to keep them all under way.
    constexpr std::size_t kBatch = 128, kAhead = 12;
    std::optional<Parts> parts[kBatch];
    PartTable::Probe times[kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
        const std::size_t n = std::min(kBatch, count - first);
        // The first pass cuts and hashes the batch and fetches the first 12 slots; in the second,
        // reading stamp i fetches that of stamp i + 12, so each is asked for once. A table that
        // grows in between does no harm, as Find checks the size.
        for (std::size_t i = 0; i < n; ++i) {
            parts[i] = Split(stamps[first + i]);
            times[i] = times_.Locate(parts[i] ? parts[i]->time : std::string_view());
            if (i < kAhead) times_.Prefetch(times[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) times_.Prefetch(times[i + kAhead]);
            at[first + i] = Read(stamps[first + i], parts[i], times[i]);
        }
    }
}

// Tries the cheapest source first: the parts known, then the pictures, then the whole stamps kept,
// and last the system.
std::optional<Civil> StampCache::Read(std::string_view stamp, const std::optional<Parts>& parts,
                                      const PartTable::Probe& timeProbe) {
    if (stamp.empty()) return std::nullopt;  // no stamp at all: nothing for the system to read
    if (!parts) return ReadWhole(stamp);
    const std::string_view date = parts->date;
    const std::string_view time = parts->time;
    // Stamps in a row often share their date, so the last one is compared before the table is
    // searched.
    const std::int64_t* day = date == lastDate_ ? &lastDay_ : days_.Find(date);
    const std::int64_t* second = times_.Find(timeProbe);
    // A part not seen yet, written exactly in a trusted picture, is read here. (Each table grows
    // only when its own part is new, so the other's pointer stays good.)
    if (!day || !second) {
        const Pictures& pictures = Trusted();
        if (!day && pictures.date)
            if (const auto read = pictures.date->Read(date)) day = &days_.Insert(date, *read);
        if (!second && pictures.time)
            if (const auto read = pictures.time->Read(time)) second = &times_.Insert(time, *read);
    }
    if (day && second && *day != kUntrusted && *second != kUntrusted) {
        if (day != &lastDay_) {
            lastDate_.assign(date);
            lastDay_ = *day;
        }
        return StartOf(*day) + *second;
    }
    // Reached when a part is still unknown or marked. Stamps the system could not read are kept
    // here too, so they are not put to it again.
    if (const auto known = whole_.find(stamp); known != whole_.end()) return known->second;
    if ((day && *day == kUntrusted) || (second && *second == kUntrusted)) return ReadWhole(stamp);
    return Learn(stamp, date, time);
}

const StampCache::Pictures& StampCache::Trusted() {
    // The check runs once, at the first part not found in the tables, as it costs up to 18 system
    // reads.
    if (!pictures_) pictures_ = Check();
    return *pictures_;
}

// The system reads the clock's own texts of telling moments; a picture is trusted only when it
// reads every one of them as the system does.
StampCache::Pictures StampCache::Check() {
    if (!shape_) return {};
    const std::optional<ClockFormats> formats = reader_.Formats();
    if (!formats) return {};
    Pictures pictures{PartPicture::OfDate(formats->date), PartPicture::OfTime(formats->time, formats->am, formats->pm)};
    if (!pictures.date && !pictures.time) return {};
    // Days whose day and month read two ways or not, single digits, a year's last and first
    // day, a leap day; times at midnight and noon, either side of both, single digits.
    const core::Date days[] = {{2026, 12, 13}, {2026, 3, 4}, {2026, 11, 5}, {2027, 1, 1},
                               {1999, 12, 31}, {2000, 2, 29}, {2031, 10, 9}};
    const int times[] = {0,
                         1,
                         1 * 3600 + 2 * 60 + 3,
                         9 * 3600 + 8 * 60 + 7,
                         10 * 3600 + 20 * 60 + 30,
                         11 * 3600 + 59 * 60 + 59,
                         12 * 3600,
                         12 * 3600 + 1,
                         13 * 3600 + 4 * 60 + 5,
                         22 * 3600 + 10 * 60 + 9,
                         23 * 3600 + 59 * 60 + 59};
    auto check = [&](Civil at) {
        // One sample that cannot be cut or that the system cannot read drops both pictures;
        // otherwise each stands or falls by itself.
        const std::string text = reader_.ClockText(at);
        const std::optional<Parts> parts = Split(text);
        const std::optional<Civil> system = SystemRead(text);
        if (!parts || !system) {
            pictures = {};
            return;
        }
        const std::int64_t day = DayOf(*system);
        if (pictures.date && pictures.date->Read(parts->date) != day) pictures.date.reset();
        // Compared with what the system read, not with `at`: a format without seconds loses them
        // in the text. A picture that refuses the text gives nullopt, which differs from any
        // number, so it is dropped too.
        if (pictures.time && pictures.time->Read(parts->time) != *system - StartOf(day)) pictures.time.reset();
    };
    for (const core::Date& day : days) check(StartOf(day) + 10 * 3600 + 20 * 60 + 30);
    for (int time : times) check(StartOf(core::Date{2026, 12, 13}) + time);
    return pictures;
}

// A stamp with a part not seen yet: the system reads it, and the parts learn its answer.
std::optional<Civil> StampCache::Learn(std::string_view stamp, std::string_view date, std::string_view time) {
    const std::optional<Civil> at = SystemRead(stamp);
    if (!at) {
        // The failure is kept for the whole stamp only, as it does not tell which part was to
        // blame.
        whole_.emplace(std::string(stamp), at);
        return at;
    }
    const std::int64_t day = DayOf(*at);
    const std::int64_t second = *at - StartOf(day);
    std::int64_t& knownDay = days_.Insert(date, day);
    std::int64_t& knownSecond = times_.Insert(time, second);
    // At least one part is new and agrees by itself, so a difference comes from the part known
    // before. If a time known as 36000 now reads as 36001, neither part can be read alone, and
    // both are marked.
    if (knownDay != day || knownSecond != second) {
        knownDay = kUntrusted;
        knownSecond = kUntrusted;
        // Read looks at this copy before the table, so it must carry the mark as well.
        if (date == lastDate_) lastDay_ = kUntrusted;
        whole_.emplace(std::string(stamp), at);
    }
    return at;
}

// Failures are remembered like answers, so a stamp that comes again is not put to the system
// twice.
std::optional<Civil> StampCache::ReadWhole(std::string_view stamp) {
    if (const auto known = whole_.find(stamp); known != whole_.end()) return known->second;
    const std::optional<Civil> at = SystemRead(stamp);
    whole_.emplace(std::string(stamp), at);
    return at;
}

std::optional<Civil> StampCache::SystemRead(std::string_view stamp) {
    // Counts each reading asked of the system, those of the check included.
    ++systemReads_;
    return reader_.Read(stamp);
}

std::string FormatsKey(const core::Regional& regional) {
    // The 13th cannot be a month, so the text shows the order of day and month. Settings that
    // write this date alike in both forms give the same key; the time's format plays no part in
    // it.
    return regional.FormatDate({2026, 12, 13}, core::DateForm::Short) + "\n" +
           regional.FormatDate({2026, 12, 13}, core::DateForm::YearMonth);
}

}  // namespace report
