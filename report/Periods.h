// The periods of the report's views, and a session laid over them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Regional.h"
#include "report/Calendar.h"

namespace report {

enum class View { Day, Week, Month, Year };

// Where weeks and months begin.
struct PeriodRules {
    int firstDayOfWeek = 0;   // 0 Monday .. 6 Sunday, as core::Regional::FirstDayOfWeek
    int firstDayOfMonth = 1;  // 1..31; a month shorter than that starts its period on its last day
    bool billing = false;     // the months are a plan's billing periods, named by their first and last days
};

struct Period {
    core::Date first, last;  // its first and last day
    Civil start = 0, end = 0;  // end excluded: the next period's start
};

// The month period that holds `day`: from day `firstDayOfMonth` of its month (the month's last
// day when the month is shorter) to the day before that day of the next month. With 31, January's
// period runs to 27 February (28 in a leap year), February's from 28 February (29) to 30 March.
Period MonthPeriodOf(std::int64_t day, int firstDayOfMonth);
// The week that holds `day`, from the first day of the week.
Period WeekOf(std::int64_t day, int firstDayOfWeek);

// A view's periods, oldest first, the last the one that holds `now`: the last 31 days, 26 weeks
// or 12 months, or every year from `firstYear` to now's (now's alone when `firstYear` is later).
std::vector<Period> Periods(View view, Civil now, const PeriodRules& rules, int firstYear);

// Lays a session's time, `seconds` from `start`, over periods that follow one another (each
// starting where the one before ends), and calls part(index, seconds) for each period it has
// time in; the parts add up to the time that falls within them. A session of no time has its
// part, of 0 s, in the period that holds its start.
template <class Part>
void LayOver(const std::vector<Period>& periods, Civil start, std::int64_t seconds, Part&& part) {
    if (periods.empty() || seconds < 0) return;
    const Civil end = start + seconds;
    // The first period that ends after the start.
    auto it = std::upper_bound(periods.begin(), periods.end(), start,
                               [](Civil t, const Period& p) { return t < p.end; });
    if (seconds == 0) {
        if (it != periods.end() && it->start <= start) part(static_cast<std::size_t>(it - periods.begin()), 0);
        return;
    }
    for (; it != periods.end() && it->start < end; ++it) {
        const std::int64_t inside = std::min(end, it->end) - std::max(start, it->start);
        if (inside > 0) part(static_cast<std::size_t>(it - periods.begin()), inside);
    }
}

}  // namespace report
