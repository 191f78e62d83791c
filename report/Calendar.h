// Plain calendar arithmetic on local civil time, the time the clock shows: no time zones. A
// moment is its count of seconds since 1970-01-01 00:00 on the wall clock, every day 86,400 s
// long. A change of the clock for daylight saving is not seen here: a stamp is taken as the
// clock wrote it, and a session's time is its recorded length laid from its beginning, so across
// such a change a session may end an hour off its end stamp while its parts still add up to its
// length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Regional.h"

namespace report {

using Civil = std::int64_t;  // seconds since 1970-01-01 00:00, local civil time
inline constexpr std::int64_t kDaySeconds = 86400;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Days since 1970-01-01 (negative before), for any day of the proleptic Gregorian calendar.
std::int64_t DaysFromDate(const core::Date& date);
core::Date DateFromDays(std::int64_t days);
// 0 Monday, 1 Tuesday, ... 6 Sunday, as the regional first day of the week counts.
int Weekday(std::int64_t days);

// The day a moment falls on, and the moment a day starts.
inline std::int64_t DayOf(Civil t) { return t >= 0 ? t / kDaySeconds : -((-t + kDaySeconds - 1) / kDaySeconds); }
inline Civil StartOf(std::int64_t days) { return days * kDaySeconds; }
inline Civil StartOf(const core::Date& date) { return StartOf(DaysFromDate(date)); }

// The moment of the system's date number (days since 1899-12-30, the fraction the time of day;
// before that day the fraction still counts forward from midnight), to the nearest second;
// nullopt outside the years 100..9999 the system's dates cover, or for a number that is none.
std::optional<Civil> FromOleDate(double date);

// ISO 8601 local time without a zone, 2026-12-12T23:30:00.
std::string IsoText(Civil t);

}  // namespace report
