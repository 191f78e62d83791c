/*
 * Converts between day counts, dates, the system's date numbers and ISO text. DaysFromDate and
 * DateFromDays undo each other through the same 400-year eras and years that begin in March.
 * FromOleDate shifts a date number onto the same day count, and IsoText splits a moment into its
 * day and the second within it.
 */
#include "report/Calendar.h"

#include <cmath>
#include <cstdio>

namespace report {

namespace {

// The system's date numbers count days from 1899-12-30.
constexpr std::int64_t kOleEpochDays = -25569;
// 0100-01-01 and 9999-12-31 in the system's date numbers.
constexpr double kOleFirst = -657434.0;
// The day after 9999-12-31, itself excluded, so that times during that last day still pass.
constexpr double kOleLast = 2958466.0;

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Counted in eras of 400 years from 0000-03-01, so that the leap day ends each year.
std::int64_t DaysFromDate(const core::Date& date) {
    const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = (date.month + 9) % 12;
    // Months counted from March repeat in groups of five with 153 days: for 1 May, monthFromMarch
    // is 2 and (306 + 2) / 5 = 61, the days of March and April.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

core::Date DateFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days so that a leap year's last day stays in its year:
    // dayOfEra 1460 gives (1460 - 1) / 365 = 3, not 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int Weekday(std::int64_t days) {
    // 1970-01-01 was a Thursday.
    const std::int64_t w = (days + 3) % 7;
    // The remainder is negative for early days: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::optional<Civil> FromOleDate(double date) {
    if (!std::isfinite(date) || date < kOleFirst || date >= kOleLast) return std::nullopt;
    const double whole = std::trunc(date);
    // A fraction that rounds up to 86400 carries into the next day's midnight through the sum
    // below.
    const auto second = static_cast<std::int64_t>(std::llround(std::fabs(date - whole) * kDaySeconds));
    return (static_cast<std::int64_t>(whole) + kOleEpochDays) * kDaySeconds + second;
}

std::string IsoText(Civil t) {
    const std::int64_t day = DayOf(t);
    const std::int64_t second = t - StartOf(day);
    const core::Date d = DateFromDays(day);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day,
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

}  // namespace report
