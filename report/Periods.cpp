/*
 * Builds the runs of days, weeks, months or years that a view shows. Periods finds the period
 * holding now, goes back to the oldest one and walks forward, so the list comes out in order with
 * each end equal to the next start, as LayOver needs. Periods are made by DaysFrom from two day
 * counts, the second excluded.
 */
#include "report/Periods.h"

namespace report {

namespace {

constexpr int kDays = 31;
constexpr int kWeeks = 26;
constexpr int kMonths = 12;

Period DaysFrom(std::int64_t firstDay, std::int64_t afterLastDay) {
    return {DateFromDays(firstDay), DateFromDays(afterLastDay - 1), StartOf(firstDay), StartOf(afterLastDay)};
}

// The first day of a month's period.
std::int64_t MonthStart(int year, int month, int firstDayOfMonth) {
    // The month must be 1 to 12 and the first day at least 1; callers clamp the latter beforehand.
    return DaysFromDate({year, month, std::min(firstDayOfMonth, DaysInMonth(year, month))});
}

void NextMonth(int& year, int& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

void PreviousMonth(int& year, int& month) {
    if (--month < 1) {
        month = 12;
        --year;
    }
}

// The month whose period holds `day`.
void MonthOf(std::int64_t day, int firstDayOfMonth, int& year, int& month) {
    const core::Date d = DateFromDays(day);
    year = d.year;
    month = d.month;
    // With first day 31, 15 February lies before February's start on the 28th (29th), so it
    // belongs to January's period.
    if (day < MonthStart(year, month, firstDayOfMonth)) PreviousMonth(year, month);
}

Period MonthPeriod(int year, int month, int firstDayOfMonth) {
    const std::int64_t first = MonthStart(year, month, firstDayOfMonth);
    // Changes the local copies only. The end is the next month's own shortened start, which leaves
    // neither gap nor overlap.
    NextMonth(year, month);
    return DaysFrom(first, MonthStart(year, month, firstDayOfMonth));
}

}  // namespace

Period MonthPeriodOf(std::int64_t day, int firstDayOfMonth) {
    firstDayOfMonth = std::clamp(firstDayOfMonth, 1, 31);
    int year = 0, month = 0;
    MonthOf(day, firstDayOfMonth, year, month);
    return MonthPeriod(year, month, firstDayOfMonth);
}

Period WeekOf(std::int64_t day, int firstDayOfWeek) {
    // Adding 7 keeps the remainder from going negative: for a Wednesday (2) in weeks from Sunday
    // (6), (2 - 6 + 7) % 7 = 3 days back.
    const std::int64_t first = day - (Weekday(day) - std::clamp(firstDayOfWeek, 0, 6) + 7) % 7;
    return DaysFrom(first, first + 7);
}

std::vector<Period> Periods(View view, Civil now, const PeriodRules& rules, int firstYear) {
    const std::int64_t today = DayOf(now);
    std::vector<Period> periods;
    switch (view) {
        case View::Day:
            for (std::int64_t day = today - (kDays - 1); day <= today; ++day) periods.push_back(DaysFrom(day, day + 1));
            break;
        case View::Week: {
            const std::int64_t first = DayOf(WeekOf(today, rules.firstDayOfWeek).start);
            for (std::int64_t week = first - 7 * (kWeeks - 1); week <= first; week += 7)
                periods.push_back(DaysFrom(week, week + 7));
            break;
        }
        case View::Month: {
            const int firstDay = std::clamp(rules.firstDayOfMonth, 1, 31);
            int year = 0, month = 0;
            MonthOf(today, firstDay, year, month);
            // Eleven steps back from the current month, so that the twelve steps forward end on
            // it.
            for (int i = 1; i < kMonths; ++i) PreviousMonth(year, month);
            for (int i = 0; i < kMonths; ++i, NextMonth(year, month)) periods.push_back(MonthPeriod(year, month, firstDay));
            break;
        }
        case View::Year: {
            const int thisYear = DateFromDays(today).year;
            // The smaller year is taken so that a firstYear later than now, such as INT_MAX, still
            // leaves one period.
            for (int year = std::min(firstYear, thisYear); year <= thisYear; ++year)
                periods.push_back(DaysFrom(DaysFromDate({year, 1, 1}), DaysFromDate({year + 1, 1, 1})));
            break;
        }
    }
    return periods;
}

}  // namespace report
