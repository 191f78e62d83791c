/*
 * Works out one view's figures in a single pass: the periods are made first, each read record is
 * laid over them, and the bars, totals and rows are then built from arrays that share the periods'
 * index. NiceAxis and AxisLabel stand apart and serve the chart's scale; a label comes out whole
 * when it is given a multiple of the step NiceAxis chose.
 */
#include "report/Figures.h"

#include <algorithm>
#include <climits>

namespace report {

std::string PeriodName(View view, const Period& period, const core::Regional& regional, bool billing) {
    switch (view) {
        case View::Day:
        case View::Week:
            return regional.FormatDate(period.first, core::DateForm::Short);
        case View::Month:
            if (period.first.day == 1 && !billing) return regional.FormatDate(period.first, core::DateForm::YearMonth);
            return regional.FormatDate(period.first, core::DateForm::Short) + " - " +
                   regional.FormatDate(period.last, core::DateForm::Short);
        case View::Year:
            return std::to_string(period.first.year);
    }
    return {};
}

Figures ComputeFigures(const Board& board, View view, Civil now, const PeriodRules& rules, const core::Regional& regional,
                       const Plan* plan) {
    Figures f;
    f.view = view;
    f.unread = board.Unread();

    // Left at INT_MAX when no record could be read, which makes Periods give now's year alone.
    int firstYear = INT_MAX;
    if (view == View::Year) {
        Civil first = INT64_MAX;
        for (const Record& r : board.Records())
            if (r.Read()) first = std::min(first, *r.BeginAt());
        if (first != INT64_MAX) firstYear = DateFromDays(DayOf(first)).year;
    }
    const std::vector<Period> periods = Periods(view, now, rules, firstYear);

    std::vector<std::int64_t> seconds(periods.size(), 0);
    std::vector<int> sessions(periods.size(), 0);
    for (const Record& r : board.Records()) {
        if (!r.Read()) continue;
        // A session that crosses a boundary counts in each period it touches: 3600 s from 23:30 in
        // the day view give 1800 s and one session to both days. The sessions of the rows may
        // therefore add up to more than the records.
        LayOver(periods, *r.BeginAt(), *r.Seconds(), [&](std::size_t i, std::int64_t s) {
            seconds[i] += s;
            ++sessions[i];
        });
    }

    f.bars.reserve(periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const bool current = periods[i].start <= now && now < periods[i].end;
        f.bars.push_back({PeriodName(view, periods[i], regional, rules.billing), seconds[i], current});
        f.total += seconds[i];
        if (sessions[i] > 0) f.empty = false;
    }
    Charges charges;
    f.hasCost = plan != nullptr && plan->HasRate();
    if (f.hasCost) {
        // The same range CostOf clamps to, so the costs and their formatted texts agree on the
        // digits.
        f.costDigits = std::clamp(regional.CurrencyDigits(), 0, 9);
        charges = ChargesOf(board, periods, *plan, f.costDigits);
        for (std::int64_t cost : charges.cost) f.totalCost = AddCost(f.totalCost, cost);
        f.totalCostText = regional.FormatCurrency({f.totalCost, f.costDigits}, plan->currency);
    }
    f.rows.reserve(periods.size());
    // Tested before it is lowered, so the unsigned index stops at 0 instead of wrapping.
    for (std::size_t i = periods.size(); i-- > 0;) {
        Row& row = f.rows.emplace_back();
        row.period = f.bars[i].period;
        row.seconds = seconds[i];
        row.time = DurationText(seconds[i]);
        row.sessions = sessions[i];
        if (f.hasCost) {
            row.cost = charges.cost[i];
            row.costText = regional.FormatCurrency({row.cost, f.costDigits}, plan->currency);
        }
    }
    const auto count = static_cast<std::int64_t>(periods.size());
    // Half the count added first rounds to the nearest: 10 s over 4 periods give (10 + 2) / 4 = 3.
    f.average = count > 0 ? (f.total + count / 2) / count : 0;
    f.totalTime = DurationText(f.total);
    f.averageTime = DurationText(f.average);
    return f;
}

Axis NiceAxis(std::int64_t maxSeconds, int maxSteps) {
    // 1, 2 and 5 of seconds and of minutes up to 20, then of hours without end.
    static constexpr std::int64_t kSmall[] = {1, 2, 5, 10, 20, 60, 120, 300, 600, 1200};
    maxSteps = std::max(maxSteps, 1);
    if (maxSeconds <= 0) return {};
    // Rounded up, so the top line reaches maxSeconds: for 5000 s and at most 5 steps, 600 needs 9
    // and 1200 needs 5, which gives lines up to 6000 s.
    auto steps = [&](std::int64_t step) { return maxSeconds / step + (maxSeconds % step != 0 ? 1 : 0); };
    for (std::int64_t step : kSmall)
        if (steps(step) <= maxSteps) return {step, static_cast<int>(steps(step))};
    std::int64_t step = 3600;
    for (std::int64_t power = 3600;; power *= 10) {
        for (std::int64_t m : {1, 2, 5}) {
            step = power * m;
            if (steps(step) <= maxSteps) return {step, static_cast<int>(steps(step))};
        }
        // Stops before the next power times 5 could overflow; the largest step tried is then
        // taken.
        if (power > LLONG_MAX / 100) return {step, static_cast<int>(steps(step))};
    }
}

std::string AxisLabel(std::int64_t seconds, std::int64_t step) {
    if (seconds == 0) return "0";
    // The largest unit that divides the step is used, so each line's label is a whole number.
    if (step % 3600 == 0) return std::to_string(seconds / 3600) + " h";
    if (step % 60 == 0) return std::to_string(seconds / 60) + " min";
    return std::to_string(seconds) + " s";
}

}  // namespace report
