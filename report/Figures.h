// The figures of the usage report: for one view, the on-line time and the sessions of each
// period, newest first for the list and oldest first for the chart, with the total, the average
// and the records that could not be read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Regional.h"
#include "report/Board.h"
#include "report/Periods.h"
#include "report/Plan.h"

namespace report {

struct Row {
    std::string period;     // its name: a day, a week's first day, a month, a year
    std::int64_t seconds = 0;
    std::string time;       // the seconds as the board writes a length
    int sessions = 0;       // sessions with time in the period
    std::int64_t cost = 0;  // with a rate: what the sessions that begin in it cost, in units of the currency
    std::string costText;   // in the regional currency format with the plan's currency; empty without a rate
};

struct Bar {
    std::string period;
    std::int64_t seconds = 0;
    bool current = false;   // the period that holds now
};

struct Figures {
    View view = View::Day;
    std::vector<Row> rows;  // newest first, every period of the view
    std::vector<Bar> bars;  // oldest first, the same periods
    std::int64_t total = 0;
    std::int64_t average = 0;  // per period, to the nearest second
    std::string totalTime, averageTime;
    int unread = 0;         // records of the board left out
    bool empty = true;      // no session in any period of the view
    bool hasCost = false;   // the plan has a rate: the rows and the total have a cost
    std::int64_t totalCost = 0;  // the rows' costs added up
    int costDigits = 2;          // the currency's digits the costs are counted in
    std::string totalCostText;
};

// The name of a period in the user's formats: a day or a week as its (first) day in the short
// date format; a month from day 1 in the year-month format, any other, and every billing period,
// as its first and last days joined by " - "; a year as its number.
std::string PeriodName(View view, const Period& period, const core::Regional& regional, bool billing = false);

// The figures of a view of the board at `now` (the clock's moment). A session's time is its
// recorded length laid from its beginning; a record that could not be read counts only in
// `unread`. With a plan that has a rate, each period's cost too: the sum of the costs of the
// sessions that begin in it, each worked out once (SessionCost) in the currency's digits; the
// total's cost is the sum of the rows'.
Figures ComputeFigures(const Board& board, View view, Civil now, const PeriodRules& rules, const core::Regional& regional,
                       const Plan* plan = nullptr);

// The hours axis of a chart: round steps (1, 2 or 5 times a power of ten, in seconds, minutes or
// hours) of which at most `maxSteps` reach `maxSeconds`.
struct Axis {
    std::int64_t step = 3600;  // seconds between two lines
    int steps = 1;             // lines above 0; the top is step * steps
};
Axis NiceAxis(std::int64_t maxSeconds, int maxSteps);
// A line's label in the step's unit: "0", "30 s", "20 min", "2 h".
std::string AxisLabel(std::int64_t seconds, std::int64_t step);

}  // namespace report
