// The plan: free hours, rounding, the billing period's use and cost, the forecast and the tray
// tip, the notices once per period across a restart, and the stored plan with damaged values.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsKeys.h"
#include "doubles/Doubles.h"
#include "doubles/RegionalFormats.h"
#include "report/Figures.h"
#include "report/Plan.h"

namespace {

using report::Civil;
using report::FreeHours;

// Moments are counts of seconds, so times of day are simply added. It sits in the unnamed
// namespace, as other test files may have a helper of the same name in the same program.
Civil At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return report::StartOf(core::Date{y, mo, d}) + h * 3600 + mi * 60 + s;
}

constexpr std::int64_t kHour = 3600;
// Times of day are minutes after midnight, so this is 1320 to 480; a beginning later than the end
// means the span crosses midnight. It frees 10 hours of each day and leaves 14 charged, the figure
// used in the longer rows below.
const FreeHours kNights{22 * 60, 8 * 60};  // 22:00 to 08:00, across midnight

// A board of sessions given by their moments and lengths, read as the report reads it.
struct Sessions {
    // Declared in the order they depend on each other: the reader uses the formats and the cache
    // uses the reader, and members are initialised from the top down.
    doubles::FakeRegional regional;
    doubles::RegionalStampReader reader{regional.formats};
    report::StampCache stamps{reader};
    std::string hb;

    // Appends beginning, end and length in the order ReadBoard expects, with the separator left
    // out before the very first field. It returns the object so that calls can be chained.
    Sessions& Add(Civil begin, std::int64_t seconds) {
        for (const std::string& field : {doubles::ClockTextAt(regional.formats, begin),
                                         doubles::ClockTextAt(regional.formats, begin + seconds),
                                         report::DurationText(seconds)})
            hb += (hb.empty() ? "" : " // ") + field;
        return *this;
    }
    // Reads the string anew at each call, with no running session; sessions added later appear in
    // the next board.
    report::Board Board() { return report::ReadBoard(hb, stamps, std::nullopt); }
};

TEST(PlanFreeHours, OnlyTheTimeOutsideTheSpanIsCharged) {
    // From 21:00 for 3 hours, the nights free all but the first hour. The span includes its
    // beginning and excludes its end: 08:00 to 22:00 is charged in full. A beginning equal to the
    // end means no free time at all, not a whole free day.
    struct Case {
        const char* what;
        Civil start;
        std::int64_t seconds;
        std::optional<FreeHours> free;
        std::int64_t charged;
    } cases[] = {
        {"no free hours", At(2026, 12, 1, 21), 3 * kHour, std::nullopt, 3 * kHour},
        {"a span of no length is none", At(2026, 12, 1, 21), 3 * kHour, FreeHours{600, 600}, 3 * kHour},
        {"into the night", At(2026, 12, 1, 21), 3 * kHour, kNights, kHour},
        {"across midnight, all free", At(2026, 12, 1, 23), 2 * kHour, kNights, 0},
        {"out of the night", At(2026, 12, 2, 7, 30), kHour, kNights, 30 * 60},
        {"the edges themselves", At(2026, 12, 2, 8), 14 * kHour, kNights, 14 * kHour},
        {"a whole week", At(2026, 12, 1), 7 * 24 * kHour, kNights, 7 * 14 * kHour},
        {"a span within the day", At(2026, 12, 1, 11, 30), 2 * kHour, FreeHours{12 * 60, 13 * 60}, kHour},
        {"a second before midnight", At(2026, 12, 1, 23, 59, 59), 2, FreeHours{0, 60}, 1},
        {"before 1970", At(1969, 12, 31, 21), 3 * kHour, kNights, kHour},
        {"months of connection", At(2026, 1, 1), 365 * 24 * kHour, kNights, 365 * 14 * kHour},
        {"no time", At(2026, 12, 1, 12), 0, kNights, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::ChargedSeconds(c.start, c.seconds, c.free), c.charged) << c.what;
}

TEST(PlanRounding, UpToTheNextWholeMinuteOrAsTheyAre) {
    // Zero stays zero under both rules, a whole minute is left as it is, and one second more goes
    // to the next: 61 becomes 120.
    struct Case {
        std::int64_t charged;
        std::int64_t none, upToMinute;
    } cases[] = {{0, 0, 0}, {1, 1, 60}, {59, 59, 60}, {60, 60, 60}, {61, 61, 120}, {3599, 3599, 3600}};
    for (const Case& c : cases) {
        EXPECT_EQ(report::Billed(c.charged, report::Rounding::None), c.none) << c.charged;
        EXPECT_EQ(report::Billed(c.charged, report::Rounding::UpToMinute), c.upToMinute) << c.charged;
    }
}

// A session is costed once, whole, in the period where it begins; its time is split where a
// period ends.
TEST(PlanCharges, EachSessionIsCostedOnceInThePeriodWhereItBegins) {
    Sessions board;
    board.Add(At(2026, 12, 13, 23, 59, 30), 61)  // 30 s on the 13th, 31 s on the 14th
        .Add(At(2026, 12, 14, 10), 90)
        .Add(At(2026, 12, 14, 23), 30 * 60);  // in the free hours
    const std::vector<report::Period> days = report::Periods(report::View::Day, At(2026, 12, 14, 12), {}, 0);
    report::Plan plan;
    plan.rate = {6, 0};  // 0.1 a minute
    plan.rounding = report::Rounding::UpToMinute;
    plan.free = kNights;

    const report::Charges c = report::ChargesOf(board.Board(), days, plan, 2);
    const std::size_t d13 = days.size() - 2, d14 = days.size() - 1;
    // On the 13th the 30 s before midnight are free; on the 14th the 31 s after are free too.
    EXPECT_EQ(c.charged[d13], 0);
    EXPECT_EQ(c.charged[d14], 90);
    EXPECT_EQ(c.cost[d13], 0);
    EXPECT_EQ(c.cost[d14], 20);  // 90 s billed as 2 minutes: 0.20

    plan.free.reset();
    const report::Charges all = report::ChargesOf(board.Board(), days, plan, 2);
    EXPECT_EQ(all.charged[d13], 30);
    EXPECT_EQ(all.charged[d14], 31 + 90 + 30 * 60);
    // The 61 s bill 2 minutes on the 13th, where they begin; not a minute on each day.
    EXPECT_EQ(all.cost[d13], 20);
    EXPECT_EQ(all.cost[d14], 20 + 300);
    // Three digits, as some currencies have.
    EXPECT_EQ(report::ChargesOf(board.Board(), days, plan, 3).cost[d14], 200 + 3000);
    // A session that begins before the first period has no cost in the view.
    const std::vector<report::Period> fromThe14th(days.end() - 1, days.end());
    EXPECT_EQ(report::ChargesOf(board.Board(), fromThe14th, plan, 2).cost[0], 320);
}

TEST(PlanCharges, ASessionsCostIsItsTimeLessTheFreeHoursRoundedThenTimesTheRate) {
    report::Plan plan;
    plan.rate = {15, 1};  // 1.50 an hour
    struct Case {
        const char* what;
        Civil begin;
        std::int64_t seconds;
        report::Rounding rounding;
        std::int64_t cents;
    } cases[] = {
        {"12 s: 0.005", At(2026, 12, 14, 10), 12, report::Rounding::None, 1},
        {"36 s: 0.015", At(2026, 12, 14, 10), 36, report::Rounding::None, 2},
        {"60 s: 0.025", At(2026, 12, 14, 10), 60, report::Rounding::None, 3},
        {"12 s billed a minute", At(2026, 12, 14, 10), 12, report::Rounding::UpToMinute, 3},
        {"2 min 30 s billed 3", At(2026, 12, 14, 10), 150, report::Rounding::UpToMinute, 8},
        {"30 s before and after the night, billed a minute once", At(2026, 12, 13, 21, 59, 30), 10 * kHour + 60,
         report::Rounding::UpToMinute, 3},
        {"all free", At(2026, 12, 13, 23), kHour, report::Rounding::UpToMinute, 0},
    };
    plan.free = kNights;
    for (const Case& c : cases) {
        plan.rounding = c.rounding;
        EXPECT_EQ(report::SessionCost(plan, c.begin, c.seconds, 2), c.cents) << c.what;
    }
    plan.rate = {};
    EXPECT_EQ(report::SessionCost(plan, At(2026, 12, 14, 10), kHour, 2), 0);
}

// The plan of a demanding user: from the 31st, 1.50 an hour, up to the whole minute, nights free.
// Every cost is a half cent before its rounding; each session is costed once, where it begins,
// and in every view the rows add up to the total line.
TEST(PlanCharges, EveryViewsRowsAddUpToItsTotalLine) {
    Sessions board;
    board.Add(At(2026, 10, 31, 9), 60)                 // 1 min: 0.025
        .Add(At(2026, 11, 29, 21, 59, 30), 10 * kHour + 60)  // 30 s each side of the night: 1 min
        .Add(At(2026, 12, 14, 10), 150)                // 3 min: 0.075
        .Add(At(2026, 12, 15, 10), 370);               // 7 min: 0.175
    report::Plan plan;
    plan.allowance = 100 * kHour;
    plan.firstDay = 31;
    plan.rate = {15, 1};
    plan.rounding = report::Rounding::UpToMinute;
    plan.free = kNights;
    plan.currency = "$";
    const report::PeriodRules rules{0, 31, true};
    const Civil now = At(2026, 12, 20, 12);
    const report::Figures month =
        report::ComputeFigures(board.Board(), report::View::Month, now, rules, board.regional, &plan);
    ASSERT_EQ(month.rows.size(), 12u);
    EXPECT_EQ(month.rows[0].period, "30/11/2026 - 30/12/2026");
    EXPECT_EQ(month.rows[0].time, "8 H 9 min. 10 s.");  // the night session's 8 h 0 min 30 s in it too
    EXPECT_EQ(month.rows[0].costText, "0.26 $");        // 0.08 + 0.18
    EXPECT_EQ(month.rows[1].period, "31/10/2026 - 29/11/2026");
    EXPECT_EQ(month.rows[1].time, "2 H 1 min. 30 s.");
    EXPECT_EQ(month.rows[1].costText, "0.06 $");  // 0.03 + 0.03: the night session where it begins
    EXPECT_EQ(month.rows[2].costText, "0.00 $");
    EXPECT_EQ(month.totalCostText, "0.32 $");

    struct Expected {
        report::View view;
        const char* total;
    } views[] = {
        {report::View::Day, "0.29 $"},  // from 20 November: the session of 31 October is out of view
        {report::View::Week, "0.32 $"},
        {report::View::Month, "0.32 $"},
        {report::View::Year, "0.32 $"},
    };
    for (const Expected& e : views) {
        const report::Figures f = report::ComputeFigures(board.Board(), e.view, now, rules, board.regional, &plan);
        std::int64_t rows = 0;
        for (const report::Row& row : f.rows) rows += row.cost;
        EXPECT_EQ(rows, f.totalCost) << static_cast<int>(e.view);
        EXPECT_EQ(f.totalCostText, e.total) << static_cast<int>(e.view);
    }
    // The night session's cost is all in the day it begins, though most of its time is the next's.
    const report::Figures days = report::ComputeFigures(board.Board(), report::View::Day, now, rules, board.regional, &plan);
    EXPECT_EQ(days.rows[21].period, "29/11/2026");
    EXPECT_EQ(days.rows[21].costText, "0.03 $");
    EXPECT_EQ(days.rows[20].period, "30/11/2026");
    EXPECT_EQ(days.rows[20].time, "8 H 0 min. 30 s.");
    EXPECT_EQ(days.rows[20].costText, "0.00 $");
}

TEST(PlanPeriodUse, TheBillingPeriodFollowsItsFirstDay) {
    // The pair for the 14th tests the edge: the last second of 13 December still belongs to the
    // period from 14 November, and the next day opens a new one.
    struct Case {
        int firstDay;
        Civil now;
        core::Date first, last;
    } cases[] = {
        {1, At(2026, 12, 14), {2026, 12, 1}, {2026, 12, 31}},
        {14, At(2026, 12, 14), {2026, 12, 14}, {2027, 1, 13}},
        {14, At(2026, 12, 13, 23, 59, 59), {2026, 11, 14}, {2026, 12, 13}},
        {31, At(2027, 2, 28, 12), {2027, 2, 28}, {2027, 3, 30}},
        {31, At(2027, 2, 27, 12), {2027, 1, 31}, {2027, 2, 27}},
        {31, At(2028, 2, 28, 12), {2028, 1, 31}, {2028, 2, 28}},  // leap year: the period from the 29th
        {30, At(2028, 2, 29, 12), {2028, 2, 29}, {2028, 3, 29}},
    };
    // An empty board is enough, because the billing period comes from the plan's first day and
    // now, not from the sessions.
    Sessions none;
    for (const Case& c : cases) {
        report::Plan plan;
        plan.firstDay = c.firstDay;
        const report::PeriodUse use = report::UseOf(none.Board(), c.now, plan);
        EXPECT_EQ(use.period.first, c.first) << c.firstDay;
        EXPECT_EQ(use.period.last, c.last) << c.firstDay;
    }
}

TEST(PlanPeriodUse, CountsTheSessionsTimeInThePeriodWithoutTheFreeHours) {
    Sessions board;
    board.Add(At(2026, 12, 13, 23), 2 * kHour)  // one hour before the period, one in it
        .Add(At(2026, 12, 14, 9), 90 * 60)
        .Add(At(2026, 12, 14, 22), kHour);  // free
    report::Plan plan;
    plan.firstDay = 14;
    // 3600 + 5400 + 3600 seconds: the hour after midnight on the 14th, the morning session and the
    // evening one, which ends exactly at now.
    EXPECT_EQ(report::UseOf(board.Board(), At(2026, 12, 14, 23), plan).used, kHour + 90 * 60 + kHour);
    plan.free = kNights;
    // The hour after midnight is free too, being before 08:00, so the 90 minutes of the morning
    // are all that remains.
    EXPECT_EQ(report::UseOf(board.Board(), At(2026, 12, 14, 23), plan).used, 90 * 60);
}

TEST(PlanOutlook, TheForecastIsLinearAndTheDailyUseKeepsWithin) {
    report::Plan plan;
    plan.firstDay = 1;
    plan.allowance = 40 * kHour;
    auto use = [](Civil now, std::int64_t used) {
        report::PeriodUse u;
        u.period = report::MonthPeriodOf(report::DayOf(now), 1);
        u.used = used;
        return u;
    };
    // Day 1: no pace yet; 31 days left, today included.
    report::Outlook o = report::OutlookOf(use(At(2026, 12, 1, 12), 2 * kHour), plan.allowance, At(2026, 12, 1, 12));
    EXPECT_FALSE(o.pace);
    EXPECT_EQ(o.left, 38 * kHour);
    EXPECT_EQ(o.perDay, 38 * kHour / 31);
    EXPECT_EQ(o.lastDay, (core::Date{2026, 12, 31}));

    // 10 days elapsed, 20 h used: 2 h a day reaches 40 h after 20 days, on the 21st.
    o = report::OutlookOf(use(At(2026, 12, 11), 20 * kHour), plan.allowance, At(2026, 12, 11));
    ASSERT_TRUE(o.pace);
    ASSERT_TRUE(o.usedUpOn.has_value());
    EXPECT_EQ(*o.usedUpOn, (core::Date{2026, 12, 21}));
    EXPECT_EQ(o.perDay, 20 * kHour / 21);

    // 10 h in 10 days lasts the month.
    o = report::OutlookOf(use(At(2026, 12, 11), 10 * kHour), plan.allowance, At(2026, 12, 11));
    EXPECT_TRUE(o.pace);
    EXPECT_FALSE(o.usedUpOn.has_value());

    // Used up: nothing left, no daily use.
    o = report::OutlookOf(use(At(2026, 12, 20), 41 * kHour), plan.allowance, At(2026, 12, 20));
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.perDay, 0);
    ASSERT_TRUE(o.usedUpOn.has_value());
    EXPECT_EQ(*o.usedUpOn, (core::Date{2026, 12, 19}));
}

TEST(PlanTip, HoursAndWholeMinutesAndLessThanAMinuteIsNotNone) {
    // Seconds beyond whole minutes are dropped, not rounded: 119 is "1 min" and 3659 is "1 h". A
    // time from 1 to 59 seconds reads "< 1 min" so that it does not look like nothing, and a
    // negative one reads as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 min"},  {-5, "0 min"},       {1, "< 1 min"},  {59, "< 1 min"}, {60, "1 min"},
        {119, "1 min"}, {3600, "1 h"},      {3659, "1 h"},   {3660, "1 h 1 min"}, {144000, "40 h"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(report::HoursText(seconds), text) << seconds;
}

TEST(PlanTip, TheTitleAloneWithoutAnAllowanceAndTheForecastWithOne) {
    doubles::FakeRegional regional;
    report::Plan plan;
    report::PeriodUse use;
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 20)), 14);
    use.used = 27 * kHour + 30 * 60;
    const Civil now = At(2026, 12, 20, 12);

    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, false, regional), "Quorvel");
    plan.allowance = 40 * kHour;
    plan.firstDay = 14;
    // Until the period's last day, the 13th, as the report names the period.
    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, false, regional),
              "Quorvel\n12 h 30 min left until 13/01/2027\nAt this pace, used up on 23/12/2026\nKeep to 30 min a day");
    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, true, regional),
              "Quorvel\nIl reste 12 h 30 min jusqu'au 13/01/2027\nÀ ce rythme, épuisé le 23/12/2026\n"
              "Au plus 30 min par jour");

    // The first day of the period has no pace line.
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 14)), 14);
    EXPECT_EQ(report::TipText("Quorvel", plan, use, At(2026, 12, 14, 20), false, regional),
              "Quorvel\n12 h 30 min left until 13/01/2027\nKeep to 24 min a day");
    // Used up: no daily line.
    use.used = 41 * kHour;
    EXPECT_EQ(report::TipText("Quorvel", plan, use, At(2026, 12, 14, 20), true, regional),
              "Quorvel\nIl reste 0 min jusqu'au 13/01/2027");
}

std::size_t Utf16Units(const std::string& utf8) {
    std::size_t units = 0;
    for (unsigned char c : utf8) units += ((c & 0xC0) != 0x80) + (c >= 0xF0);
    return units;
}

// The longest lines: the greatest allowance, every figure at its widest (99999 h 59 min), a short
// date of 15 characters, in both languages and with either forecast line. All of it fits.
TEST(PlanTip, TheWidestFiguresAndALongShortDateStillFitAllThreeLines) {
    doubles::FakeRegional regional;
    regional.formats.shortDate = "dd / MM / yyyy.";  // 15 characters
    report::Plan plan;
    plan.allowance = 99999 * kHour + 59 * 60;
    report::PeriodUse use;
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 1)), 1);
    struct Case {
        bool french;
        Civil now;
        std::int64_t used;
        const char* tip;
    } cases[] = {
        // The last day: all that is left is the day's.
        {false, At(2026, 12, 31, 0, 0, 1), 0,
         "Quorvel\n99999 h 59 min left until 31 / 12 / 2026.\nAt this pace, it lasts the period\n"
         "Keep to 99999 h 59 min a day"},
        {true, At(2026, 12, 31, 0, 0, 1), 0,
         "Quorvel\nIl reste 99999 h 59 min jusqu'au 31 / 12 / 2026.\nÀ ce rythme, il tient la période\n"
         "Au plus 99999 h 59 min par jour"},
        // The second day, with the most left that can still run out: two dates and the widest
        // daily use beside them. The French is the longest tip there is: 126 units.
        {false, At(2026, 12, 2, 0, 0, 1), 4000 * kHour,
         "Quorvel\n95999 h 59 min left until 31 / 12 / 2026.\nAt this pace, used up on 26 / 12 / 2026.\n"
         "Keep to 3199 h 59 min a day"},
        {true, At(2026, 12, 2, 0, 0, 1), 4000 * kHour,
         "Quorvel\nIl reste 95999 h 59 min jusqu'au 31 / 12 / 2026.\nÀ ce rythme, épuisé le 26 / 12 / 2026.\n"
         "Au plus 3199 h 59 min par jour"},
    };
    for (const Case& c : cases) {
        use.used = c.used;
        const std::string tip = report::TipText("Quorvel", plan, use, c.now, c.french, regional);
        EXPECT_EQ(tip, c.tip);
        EXPECT_LE(Utf16Units(tip), report::kTipLimit) << tip;
    }
}

// A short date longer than that may leave no room: then the dates are written as ISO 8601 does,
// all three lines kept; where it fits it stays.
TEST(PlanTip, ALongerShortDateIsWrittenAsIsoToKeepEveryLine) {
    doubles::FakeRegional regional;
    regional.formats.shortDate = "dd MMMM yyyy (dd/MM/yyyy)";  // 29 characters, as a user may set it
    report::Plan plan;
    plan.allowance = 99999 * kHour + 59 * 60;
    report::PeriodUse use;
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 1)), 1);
    use.used = 4000 * kHour;
    const Civil now = At(2026, 12, 2, 0, 0, 1);
    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, false, regional),
              "Quorvel\n95999 h 59 min left until 2026-12-31\nAt this pace, used up on 2026-12-26\n"
              "Keep to 3199 h 59 min a day");
    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, true, regional),
              "Quorvel\nIl reste 95999 h 59 min jusqu'au 2026-12-31\nÀ ce rythme, épuisé le 2026-12-26\n"
              "Au plus 3199 h 59 min par jour");
    // One date and short figures: the regional date fits and stays.
    plan.allowance = 40 * kHour;
    use.used = 32 * kHour;
    EXPECT_EQ(report::TipText("Quorvel", plan, use, At(2026, 12, 1, 12), false, regional),
              "Quorvel\n8 h left until 31 December 2026 (31/12/2026)\nKeep to 15 min a day");
}

TEST(PlanNotices, EachThresholdOncePerPeriodAlsoAcrossARestart) {
    report::PeriodUse use;
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 20)), 1);
    const std::int64_t allowance = 10 * kHour;
    report::NoticeState state;
    // Each call goes on from the state the one before left behind, since NoticeDue updates it; the
    // order of the checks below therefore matters.
    auto at = [&](std::int64_t used) {
        use.used = used;
        return report::NoticeDue(state, use, allowance);
    };
    // Of 10 hours, 7 are below the first threshold, 8 reach it exactly at 80 percent, and at 9 it
    // has already been told.
    EXPECT_EQ(at(7 * kHour), 0);
    EXPECT_EQ(at(8 * kHour), 80);
    EXPECT_EQ(at(9 * kHour), 0);

    // A restart reads the state back: 80 is not told again, 100 still is.
    state = report::ReadNoticeState(report::NoticeStateText(state));
    EXPECT_EQ(at(9 * kHour), 0);
    EXPECT_EQ(at(10 * kHour), 100);
    EXPECT_EQ(at(11 * kHour), 0);

    // A new period starts over; both thresholds passed at once tell 100 alone.
    use.period = report::MonthPeriodOf(report::DayOf(At(2027, 1, 2)), 1);
    // The state still belongs to December, so January opens both thresholds again. At 10 hours 100
    // is due, and the 80 passed with it is not told afterwards, as the repeated call shows.
    EXPECT_EQ(at(10 * kHour), 100);
    EXPECT_EQ(at(10 * kHour), 0);

    // No allowance: no notice.
    state = {};
    use.used = 50 * kHour;
    EXPECT_EQ(report::NoticeDue(state, use, 0), 0);
}

// A new allowance or first day: what was given carries over, less the levels the use is now
// below; then the next crossing tells its level.
TEST(PlanNotices, ANewPlanReArmsTheLevelsTheUseIsNowBelow) {
    const report::Period december = report::MonthPeriodOf(report::DayOf(At(2026, 12, 20)), 1);
    const report::Period fromThe15th = report::MonthPeriodOf(report::DayOf(At(2026, 12, 20)), 15);
    const std::int64_t dec1 = report::DayOf(december.start), dec15 = report::DayOf(fromThe15th.start);
    const std::int64_t nov1 = report::DayOf(report::MonthPeriodOf(report::DayOf(At(2026, 11, 20)), 1).start);
    struct Case {
        const char* what;
        report::NoticeState before;
        std::int64_t oldPeriodDay;
        report::Period period;  // the new plan's period now
        std::int64_t used, allowance;
        report::NoticeState after;
        int nextAt100;  // the notice due once the use reaches the new allowance
    } cases[] = {
        {"raised to 69 %: both again", {dec1, 100}, dec1, december, 69 * kHour, 100 * kHour, {dec1, 0}, 100},
        {"raised to 85 %: 100 again", {dec1, 100}, dec1, december, 85 * kHour, 100 * kHour, {dec1, 80}, 100},
        {"lowered, still past both", {dec1, 100}, dec1, december, 85 * kHour, 50 * kHour, {dec1, 100}, 0},
        {"lowered past 80, nothing given", {dec1, 0}, dec1, december, 45 * kHour, 50 * kHour, {dec1, 0}, 100},
        {"a new first day carries over", {dec1, 80}, dec1, fromThe15th, 9 * kHour, 10 * kHour, {dec15, 80}, 100},
        {"a new first day, the use below", {dec1, 100}, dec1, fromThe15th, 2 * kHour, 10 * kHour, {dec15, 0}, 100},
        {"notices of an older period stay", {nov1, 100}, dec1, december, 90 * kHour, 100 * kHour, {nov1, 100}, 100},
    };
    for (const Case& c : cases) {
        report::NoticeState state = c.before;
        report::PeriodUse use{c.period, c.used};
        report::FollowPlanChange(state, c.oldPeriodDay, use, c.allowance);
        EXPECT_EQ(state, c.after) << c.what;
        report::NoticeDue(state, use, c.allowance);  // whatever is due at this use
        use.used = c.allowance;
        EXPECT_EQ(report::NoticeDue(state, use, c.allowance), c.nextAt100) << c.what;
    }
}

TEST(PlanNotices, ADamagedStateIsNoNoticeGiven) {
    // The text must be two whole numbers with a colon between them. A missing part, trailing
    // characters, an exponent, a first number too large or a second one of 50 gives the default
    // state, never a half-read one.
    for (const char* text : {"", "abc", "20800:", ":80", "20800:50", "20800:80x", "1e5:80", "99999999999:80"})
        EXPECT_EQ(report::ReadNoticeState(text), report::NoticeState{}) << text;
    // A minus sign is accepted in the first number.
    EXPECT_EQ(report::ReadNoticeState("-3:100"), (report::NoticeState{-3, 100}));
    EXPECT_EQ(report::ReadNoticeState("20800:80"), (report::NoticeState{20800, 80}));
}

TEST(PlanStore, WrittenAndReadBack) {
    doubles::MemorySettings store;
    report::Plan plan;
    plan.allowance = 40 * kHour + 30 * 60;
    plan.firstDay = 31;
    plan.rate = {125, 2};
    plan.currency = "€";
    plan.rounding = report::Rounding::UpToMinute;
    plan.free = kNights;
    report::WritePlan(store, plan);
    EXPECT_EQ(core::Read(store, core::setting::kPlanRate, ""), "1.25");
    EXPECT_EQ(core::Read(store, core::setting::kPlanFreeFrom, ""), "22:00");
    EXPECT_EQ(report::ReadPlan(store, "$"), plan);

    plan.rate = {10005, 1};
    report::WritePlan(store, plan);
    EXPECT_EQ(core::Read(store, core::setting::kPlanRate, ""), "1000.5");
    EXPECT_EQ(report::ReadPlan(store, "$").rate, plan.rate);
    plan.rate = {};
    report::WritePlan(store, plan);
    EXPECT_EQ(core::Read(store, core::setting::kPlanRate, ""), "0");
    // A rate an earlier version stored, with more decimals than are kept, reads to nine.
    core::Write(store, core::setting::kPlanRate, "0.33333333333333331");
    EXPECT_EQ(report::ReadPlan(store, "$").rate, (report::Decimal{333333333, 9}));
}

TEST(PlanStore, ADamagedValueReadsAsNoPlanForThatFieldAlone) {
    using namespace core::setting;
    struct Case {
        core::SettingKey key;
        const char* text;
    } cases[] = {
        {kPlanAllowance, "-60"}, {kPlanAllowance, "2400 "}, {kPlanAllowance, "99999999999999999999"},
        {kPlanAllowance, "6000000"}, {kPlanFirstDay, "0"}, {kPlanFirstDay, "32"}, {kPlanFirstDay, "x"},
        {kPlanRate, "1,25"}, {kPlanRate, "-1"}, {kPlanRate, "1e3"}, {kPlanRate, "nan"}, {kPlanRate, "."},
        {kPlanRate, "1,000.5"}, {kPlanRate, "1000000001"},
        {kPlanRounding, "2"}, {kPlanFreeFrom, "24:00"}, {kPlanFreeFrom, "22:5"}, {kPlanFreeTo, "8"},
    };
    for (const Case& c : cases) {
        doubles::MemorySettings store;
        report::Plan plan;
        plan.allowance = 40 * kHour;
        plan.firstDay = 14;
        plan.rate = {2, 0};
        plan.rounding = report::Rounding::UpToMinute;
        plan.free = kNights;
        report::WritePlan(store, plan);
        core::Write(store, c.key, c.text);
        const report::Plan read = report::ReadPlan(store, "$");
        const std::string key = c.key.key;
        auto is = [&](const core::SettingKey& k) { return key == k.key; };
        EXPECT_EQ(read.allowance, is(kPlanAllowance) ? 0 : plan.allowance) << key << " " << c.text;
        EXPECT_EQ(read.firstDay, is(kPlanFirstDay) ? 1 : plan.firstDay) << key << " " << c.text;
        EXPECT_EQ(read.rate, is(kPlanRate) ? report::Decimal{} : plan.rate) << key << " " << c.text;
        EXPECT_EQ(read.rounding, is(kPlanRounding) ? report::Rounding::None : plan.rounding) << key << " " << c.text;
        EXPECT_EQ(read.free.has_value(), !is(kPlanFreeFrom) && !is(kPlanFreeTo)) << key << " " << c.text;
    }
    doubles::MemorySettings empty;
    EXPECT_EQ(report::ReadPlan(empty, "$"), (report::Plan{0, 1, {}, "$", report::Rounding::None, std::nullopt}));
}

TEST(PlanNumbers, TimesOfDay) {
    struct Tod {
        const char* text;
        std::optional<int> minutes;
    } tods[] = {{"22:00", 1320}, {"8:05", 485}, {"08:05", 485}, {"00:00", 0}, {"23:59", 1439},
                {"24:00", std::nullopt}, {"7:60", std::nullopt}, {"7:5", std::nullopt}, {"123:00", std::nullopt},
                {":30", std::nullopt}, {"", std::nullopt}, {"ab:cd", std::nullopt}};
    for (const Tod& t : tods) EXPECT_EQ(report::ReadTimeOfDay(t.text), t.minutes) << t.text;
    EXPECT_EQ(report::TimeOfDayText(485), "08:05");
}

}  // namespace
