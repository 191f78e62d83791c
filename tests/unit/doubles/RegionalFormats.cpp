/*
 * Turns dates and times into text by picture strings and reads such text back. Both directions
 * walk the picture through WalkPicture: writing appends a piece for each run or literal, while
 * reading moves one position through the text and must land exactly on its end. The reader tries
 * its own formats first, then the others in their order, so an ambiguous text takes the meaning of
 * the first format that fits.
 */
#include "doubles/RegionalFormats.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "report/Calendar.h"

namespace doubles {

namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The width is a minimum: 7 at width 2 gives "07", while 13 at width 1 stays "13".
std::string Number(long value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool IsPictureLetter(char c) {
    return std::string_view("dMyHhmst").find(c) != std::string_view::npos;
}

// Calls token(letter, count) for each run of a picture letter and literal(c) for each other
// character.
template <class Token, class Literal>
void WalkPicture(const std::string& picture, Token token, Literal literal) {
    // Both paths advance i, so the walk ends. "dd/M" gives token('d', 2), literal('/'), token('M',
    // 1).
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (!IsPictureLetter(c)) {
            literal(c);
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < picture.size() && picture[i + n] == c) ++n;
        token(c, n);
        i += n;
    }
}

// Reads 1..`most` digits at `at`.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t most, std::size_t* count = nullptr) {
    std::size_t n = 0;
    int value = 0;
    // Stopping at `most` leaves further digits for the next part of the picture. Callers ask for
    // four at most, so the int cannot overflow.
    while (n < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++n;
    }
    if (count) *count = n;
    if (n == 0) return std::nullopt;
    return value;
}

bool StartsWithFolded(std::string_view text, std::size_t at, const std::string& word) {
    // An empty designator never matches. The subtraction is unsigned and relies on `at` never
    // passing the end of the text.
    if (word.empty() || text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

std::optional<report::Civil> ReadIn(const RegionalFormats& formats, std::string_view text) {
    const std::string picture = formats.shortDate + " " + formats.time;
    // -1 marks a part not read yet, so a date part or hour missing from the picture is refused
    // below; missing minutes and seconds count as zero.
    int year = -1, month = -1, day = -1, hour = -1, minute = 0, second = 0;
    bool twelveHour = false;
    std::optional<bool> pm;
    std::size_t at = 0;
    bool ok = true;
    WalkPicture(
        picture,
        [&](char c, std::size_t) {
            // The walk cannot be stopped from a callback, so after the first failure the remaining
            // ones do nothing.
            if (!ok) return;
            if (c == 't') {
                if (StartsWithFolded(text, at, formats.am)) {
                    pm = false;
                    at += formats.am.size();
                } else if (StartsWithFolded(text, at, formats.pm)) {
                    pm = true;
                    at += formats.pm.size();
                } else {
                    ok = false;
                }
                return;
            }
            std::size_t digits = 0;
            const auto value = ReadDigits(text, at, c == 'y' ? 4 : 2, &digits);
            if (!value) {
                ok = false;
                return;
            }
            switch (c) {
                case 'd': day = *value; break;
                case 'M': month = *value; break;
                // The digits typed decide, not the value: "49" gives 2049 and "50" gives 1950, but
                // "0049" stays 49 and is refused below.
                case 'y': year = digits <= 2 ? (*value < 50 ? 2000 + *value : 1900 + *value) : *value; break;
                case 'H': hour = *value; break;
                case 'h': hour = *value; twelveHour = true; break;
                case 'm': minute = *value; break;
                case 's': second = *value; break;
                default: break;
            }
        },
        [&](char c) {
            if (ok && (at >= text.size() || text[at++] != c)) ok = false;
        });
    if (!ok || at != text.size()) return std::nullopt;
    // The month is checked before DaysInMonth is asked about it.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > report::DaysInMonth(year, month))
        return std::nullopt;
    if (twelveHour) {
        if (!pm || hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        hour = hour % 12 + (*pm ? 12 : 0);
    }
    if (hour < 0 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return report::StartOf(core::Date{year, month, day}) + hour * 3600 + minute * 60 + second;
}

}  // namespace

std::optional<report::Civil> RegionalStampReader::Read(std::string_view text) {
    // Counts calls, refused texts included, not the formats tried.
    ++reads;
    if (auto at = ReadIn(formats, text)) return at;
    for (const RegionalFormats& other : alsoReads)
        if (auto at = ReadIn(other, text)) return at;
    return std::nullopt;
}

std::optional<report::StampShape> RegionalStampReader::Shape() {
    auto blanks = [](const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ' ')); };
    // Samples at 01:00 and 13:00 bring out both designators. If their blanks differ, as with "AM"
    // and "P M", no single count describes the time and there is no shape.
    const int morning = blanks(FormatTime(formats, 3600));
    if (blanks(FormatTime(formats, 13 * 3600)) != morning) return std::nullopt;
    return report::StampShape{blanks(FormatDate({2026, 12, 13}, formats.shortDate)), morning};
}

std::optional<report::ClockFormats> RegionalStampReader::Formats() {
    return report::ClockFormats{formats.shortDate, formats.time, formats.am, formats.pm};
}

std::string FormatDate(const core::Date& date, const std::string& picture) {
    std::string text;
    WalkPicture(
        picture,
        [&](char c, std::size_t n) {
            // The month indexes kMonths, so it must be 1..12. Three or more letters write the full
            // name.
            if (c == 'd') text += Number(date.day, n);
            else if (c == 'M') text += n >= 3 ? kMonths[date.month - 1] : Number(date.month, n);
            else if (c == 'y') text += n <= 2 ? Number(date.year % 100, 2) : Number(date.year, 4);
        },
        [&](char c) { text += c; });
    return text;
}

std::string FormatTime(const RegionalFormats& formats, int secondOfDay) {
    // Expects 0..86399. With h, hours 0 and 12 both show as 12, and only the designator tells them
    // apart.
    const int hour = secondOfDay / 3600;
    std::string text;
    WalkPicture(
        formats.time,
        [&](char c, std::size_t n) {
            if (c == 'H') text += Number(hour, n);
            else if (c == 'h') text += Number(hour % 12 == 0 ? 12 : hour % 12, n);
            else if (c == 'm') text += Number(secondOfDay / 60 % 60, n);
            else if (c == 's') text += Number(secondOfDay % 60, n);
            else if (c == 't') text += hour < 12 ? formats.am : formats.pm;
        },
        [&](char c) { text += c; });
    return text;
}

std::string ClockTextAt(const RegionalFormats& formats, std::int64_t civil) {
    // Taking the day's start away leaves the second of the day that FormatTime expects.
    const std::int64_t day = report::DayOf(civil);
    return FormatDate(report::DateFromDays(day), formats.shortDate) + " " +
           FormatTime(formats, static_cast<int>(civil - report::StartOf(day)));
}

}  // namespace doubles
