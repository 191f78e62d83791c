/*
 * Answers a stamp by adding two remembered numbers, the start of its day and its second within
 * that day. Split cuts the text, each part is looked up in its own PartTable, and Read adds the
 * results. When a part is missing, Learn sends the whole stamp to the reader and takes both
 * numbers from its answer. Stamps that cannot be cut, cannot be read or hold a distrusted part are
 * kept whole in whole_.
 */
#include "report/StampReader.h"

#include <algorithm>
#include <cstring>

namespace report {

// An empty text, or one of 16 bytes or more, leaves the key at zero, which sends Find to the map.
// For "08:15:00", key[0] holds the eight characters and key[1] only the length 8, in its last
// byte.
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
    // The mask at the end needs a table that is not empty and whose size is a power of two; Grow
    // keeps to that with 1024 and doublings.
    std::uint64_t h = key[0] ^ (key[1] * 0x9E3779B97F4A7C15ull);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

void StampCache::PartTable::Prefetch(const Probe& probe) const {
#if defined(__GNUC__)
    if (probe.key[1] != 0 && probe.tableSize == slots_.size() && !slots_.empty()) __builtin_prefetch(&slots_[probe.index]);
#else
    (void)probe;
#endif
}

const std::int64_t* StampCache::PartTable::Find(const Probe& probe) const {
    if (probe.key[1] == 0) {
        const auto it = long_.find(probe.text);
        return it == long_.end() ? nullptr : &it->second;
    }
    if (slots_.empty()) return nullptr;
    // A table grown since the probe was made has the text elsewhere.
    const std::size_t start = probe.tableSize == slots_.size() ? probe.index : Index(probe.key);
    // Walks on from the start slot, wrapping at the end. It ends because Insert keeps a third of
    // the slots empty and no slot is ever emptied again.
    for (std::size_t i = start;; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.key[0] == probe.key[0] && slot.key[1] == probe.key[1]) return &slot.value;
        if (slot.key[1] == 0) return nullptr;  // an empty slot: the length byte of a text is never 0
    }
}

std::int64_t& StampCache::PartTable::Insert(std::string_view text, std::int64_t value) {
    if (!Inline(text)) return long_.try_emplace(std::string(text), value).first->second;
    // Grows before the table is over two thirds full: with 1024 slots, 682 texts fit, and the next
    // gives 683 * 3 = 2049 > 2048. The text is located only afterwards, since its index depends on
    // the size.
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
        // The old keys are all different, so each one takes the first free slot without a
        // comparison, and used_ stays as it is.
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
        // With no blank in the date and one in the time, "12/13/2026 8:15:00 PM" has the 0 + 1 + 1
        // blanks required and is cut at the first. The parts are views into the stamp, which must
        // outlive them.
        if (blanks == shape_->dateBlanks) join = i;
        ++blanks;
    }
    if (blanks != shape_->dateBlanks + shape_->timeBlanks + 1) return std::nullopt;
    return Parts{stamp.substr(0, join), stamp.substr(join + 1)};
}

std::optional<Civil> StampCache::Read(std::string_view stamp) {
    const auto parts = Split(stamp);
    return Read(stamp, parts, times_.Locate(parts ? parts->time : std::string_view()));
}

void StampCache::Read(const std::string_view* stamps, std::optional<Civil>* at, std::size_t count) {
    // The look-up of each stamp is fetched a few stamps ahead of its read: enough to overlap the
    // waits, few enough for the processor to keep them all under way.
    constexpr std::size_t kBatch = 128, kAhead = 12;
    // Learn may grow times_ in the middle of a batch. The probes made before then stay usable,
    // because Find compares their table size and works out the index anew.
    std::optional<Parts> parts[kBatch];
    PartTable::Probe times[kBatch];
    for (std::size_t first = 0; first < count; first += kBatch) {
        const std::size_t n = std::min(kBatch, count - first);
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

std::optional<Civil> StampCache::Read(std::string_view stamp, const std::optional<Parts>& parts,
                                      const PartTable::Probe& timeProbe) {
    if (stamp.empty()) return std::nullopt;  // no stamp at all: nothing for the system to read
    if (!parts) return ReadWhole(stamp);
    const std::string_view date = parts->date;
    const std::string_view time = parts->time;
    const std::int64_t* day = date == lastDate_ ? &lastDay_ : days_.Find(date);
    const std::int64_t* second = times_.Find(timeProbe);
    if (day && second && *day != kUntrusted && *second != kUntrusted) {
        // The day is copied, not pointed to, so it survives a growth of days_.
        if (day != &lastDay_) {
            lastDate_.assign(date);
            lastDay_ = *day;
        }
        return StartOf(*day) + *second;
    }
    if (const auto known = whole_.find(stamp); known != whole_.end()) return known->second;
    if ((day && *day == kUntrusted) || (second && *second == kUntrusted)) return ReadWhole(stamp);
    return Learn(stamp, date, time);
}

// A stamp with a part not seen yet: the system reads it, and the parts learn its answer.
std::optional<Civil> StampCache::Learn(std::string_view stamp, std::string_view date, std::string_view time) {
    // A failure does not tell which part was at fault, so neither part learns from it.
    const std::optional<Civil> at = SystemRead(stamp);
    if (!at) {
        whole_.emplace(std::string(stamp), at);
        return at;
    }
    const std::int64_t day = DayOf(*at);
    const std::int64_t second = *at - StartOf(day);
    std::int64_t& knownDay = days_.Insert(date, day);
    std::int64_t& knownSecond = times_.Insert(time, second);
    // Insert keeps a number already there, so a difference means that an earlier stamp gave this
    // part another answer. Which part is to blame is unknown, so both are distrusted, and so is
    // the copy in lastDay_, which Read consults before the table.
    if (knownDay != day || knownSecond != second) {
        knownDay = kUntrusted;
        knownSecond = kUntrusted;
        if (date == lastDate_) lastDay_ = kUntrusted;
        whole_.emplace(std::string(stamp), at);
    }
    return at;
}

std::optional<Civil> StampCache::ReadWhole(std::string_view stamp) {
    if (const auto known = whole_.find(stamp); known != whole_.end()) return known->second;
    const std::optional<Civil> at = SystemRead(stamp);
    whole_.emplace(std::string(stamp), at);
    return at;
}

std::optional<Civil> StampCache::SystemRead(std::string_view stamp) {
    ++systemReads_;
    return reader_.Read(stamp);
}

std::string FormatsKey(const core::Regional& regional) {
    return regional.FormatDate({2026, 12, 13}, core::DateForm::Short) + "\n" +
           regional.FormatDate({2026, 12, 13}, core::DateForm::YearMonth);
}

}  // namespace report
