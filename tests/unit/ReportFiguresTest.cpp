// The report's figures: the periods of each view, a session's recorded length laid from its
// beginning and split where periods end, the running session, the names of the periods, the
// total and the average, and the chart's axis.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "doubles/Doubles.h"
#include "doubles/RegionalFormats.h"
#include "report/Figures.h"

namespace {

using report::Civil;
using report::View;

// Adds plain seconds onto the start of the day with no range check, so At(2026, 12, 13, 10) is
// that midnight plus 36000, and lengths in seconds can be added straight to the result.
Civil At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return report::StartOf(core::Date{y, mo, d}) + h * 3600 + mi * 60 + s;
}

// A board of sessions given by their moments and lengths, read as the report reads it, and its
// figures on a day-first regional format.
struct Report {
    // Members are initialised in the order they are declared, and the reader is built from
    // regional.formats and the cache from the reader, so these three must stay in this order.
    doubles::FakeRegional regional;
    doubles::RegionalStampReader reader{regional.formats};
    report::StampCache stamps{reader};
    // The recorded sessions as one string, fields joined by " // ": a beginning, an end and a
    // length for each finished session.
    std::string hb;
    // Stays empty unless Running fills it; Of hands it to ReadBoard beside the string, to complete
    // a beginning that has no end or length yet.
    std::optional<report::RunningSession> running;
    report::PeriodRules rules;

    // Appends the three fields of a finished session with an end stamp that agrees with the
    // length. A test that needs them to disagree, or to be unreadable, writes the fields itself
    // through Add.
    Report& Session(Civil begin, std::int64_t seconds) {
        Add(doubles::ClockTextAt(regional.formats, begin));
        Add(doubles::ClockTextAt(regional.formats, begin + seconds));
        Add(report::DurationText(seconds));
        return *this;
    }
    // Puts the beginning alone in the string and keeps the end so far and the length so far in
    // running. Call it last: a field added afterwards would follow the lone beginning as if it
    // were its end.
    Report& Running(Civil begin, std::int64_t seconds) {
        Add(doubles::ClockTextAt(regional.formats, begin));
        running = report::RunningSession{doubles::ClockTextAt(regional.formats, begin + seconds),
                                         report::DurationText(seconds)};
        return *this;
    }
    // Writes the separator before every field but the first, so the string neither begins nor ends
    // with one. It does not look at the text, which lets tests record damaged fields.
    Report& Add(const std::string& field) {
        hb += (hb.empty() ? "" : " // ") + field;
        return *this;
    }
    // Reads the board again from the string on each call, so a test can change rules, running or
    // the sessions between two calls and compare the figures. The stamp cache is kept across those
    // calls.
    report::Figures Of(View view, Civil now) {
        const report::Board board = report::ReadBoard(hb, stamps, running);
        return report::ComputeFigures(board, view, now, rules, regional);
    }
};

// The row of a period by its name, or a row named "absent".
report::Row RowNamed(const report::Figures& f, const std::string& name) {
    // A plain search that takes the first match; period names differ within one view, so one match
    // is enough.
    for (const report::Row& row : f.rows)
        if (row.period == name) return row;
    // The -1 for seconds matches no length a test expects, so a missing period shows up as a
    // failed comparison instead of a read past the end of the rows.
    return {"absent", -1, "", -1, 0, ""};
}

// A fixed moment keeps the results independent of the day the tests run. Being a Sunday, it is the
// last day of a week from Monday but the first of a week from Sunday, which the week tests rely
// on.
const Civil kNow = At(2026, 12, 13, 10, 0, 0);  // a Sunday

TEST(ReportPeriods, EachViewCoversItsRangeWithoutGapsEndingWithNow) {
    struct Case {
        // firstDayOfWeek counts from Monday as 0, so 5 is Saturday and 6 is Sunday. It matters for
        // the week rows; the other rows leave it at 0.
        View view;
        int firstDayOfWeek;
        std::size_t count;
        core::Date first, last;  // of the whole range
    };
    // The week rows can be checked by hand: the week from Monday that holds 13 December starts on
    // the 7th, and 25 weeks, or 175 days, earlier is 15 June, which makes 26 weeks with the
    // current one.
    const Case cases[] = {
        {View::Day, 0, 31, {2026, 11, 13}, {2026, 12, 13}},
        {View::Week, 0, 26, {2026, 6, 15}, {2026, 12, 13}},   // weeks from Monday
        {View::Week, 6, 26, {2026, 6, 21}, {2026, 12, 19}},   // weeks from Sunday
        {View::Week, 5, 26, {2026, 6, 20}, {2026, 12, 18}},   // weeks from Saturday
        {View::Month, 0, 12, {2026, 1, 1}, {2026, 12, 31}},
        {View::Year, 0, 4, {2023, 1, 1}, {2026, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        // The rules are the first day of the week and then of the month, here the 1st. The last
        // argument is the first year wanted, so the year view runs from 2023 to 2026 and has four
        // periods.
        const auto periods = report::Periods(c.view, kNow, {c.firstDayOfWeek, 1}, 2023);
        ASSERT_EQ(periods.size(), c.count);
        EXPECT_EQ(periods.front().first, c.first);
        EXPECT_EQ(periods.back().last, c.last);
        // Now must lie in the last period, with the start included and the end excluded; a moment
        // exactly at the end belongs to the next period.
        EXPECT_LE(periods.back().start, kNow);
        EXPECT_LT(kNow, periods.back().end);
        for (std::size_t i = 0; i < periods.size(); ++i) {
            EXPECT_EQ(periods[i].start, report::StartOf(periods[i].first));
            // last is the final day inside the period while end is the midnight after it, hence
            // the extra day of seconds.
            EXPECT_EQ(periods[i].end, report::StartOf(periods[i].last) + report::kDaySeconds);
            if (i > 0) {
                // An end equal to the next start means no second is lost or counted twice between
                // neighbours. The first period has no neighbour before it, so it is skipped.
                EXPECT_EQ(periods[i].start, periods[i - 1].end);
            }
        }
    }
}

// A month runs from its first day to the day before that day of the next month; a month shorter
// than the first day starts its period on its last day.
TEST(ReportPeriods, MonthsFollowTheirFirstDayThroughShortMonthsAndLeapYears) {
    struct Case {
        core::Date day;
        int firstDay;
        core::Date first, last;
    };
    // With a first day of 31, February 2027 has 28 days and so starts its period on the 28th; the
    // 27th therefore still belongs to the period from 31 January. Most rows come in pairs around
    // such an edge, the last day of one period and the first of the next.
    const Case cases[] = {
        {{2026, 12, 13}, 1, {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 12, 14}, 15, {2026, 11, 15}, {2026, 12, 14}},
        {{2026, 12, 15}, 15, {2026, 12, 15}, {2027, 1, 14}},
        {{2027, 2, 27}, 31, {2027, 1, 31}, {2027, 2, 27}},
        {{2027, 2, 28}, 31, {2027, 2, 28}, {2027, 3, 30}},
        {{2027, 3, 30}, 31, {2027, 2, 28}, {2027, 3, 30}},
        {{2027, 3, 31}, 31, {2027, 3, 31}, {2027, 4, 29}},
        {{2027, 4, 30}, 31, {2027, 4, 30}, {2027, 5, 30}},
        {{2028, 2, 28}, 31, {2028, 1, 31}, {2028, 2, 28}},  // a leap year: February has its 29th
        {{2028, 2, 29}, 31, {2028, 2, 29}, {2028, 3, 30}},
        {{2028, 2, 29}, 30, {2028, 2, 29}, {2028, 3, 29}},
        {{2027, 1, 29}, 30, {2026, 12, 30}, {2027, 1, 29}},
        {{2027, 1, 30}, 30, {2027, 1, 30}, {2027, 2, 27}},
        {{2026, 12, 31}, 31, {2026, 12, 31}, {2027, 1, 30}},
        {{2027, 1, 1}, 31, {2026, 12, 31}, {2027, 1, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day.year) + "-" + std::to_string(c.day.month) + "-" + std::to_string(c.day.day) +
                     " from " + std::to_string(c.firstDay));
        // MonthPeriodOf takes a day number, not a date, so the day is converted first.
        const report::Period p = report::MonthPeriodOf(report::DaysFromDate(c.day), c.firstDay);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.last, c.last);
    }
}

TEST(ReportFigures, ASessionAcrossMidnightIsSplitThereAndItsPartsAddUpToItsLength) {
    Report r;
    // Runs from 23:30 on the 12th to 00:30 on the 13th, which leaves 1800 seconds on each side of
    // midnight.
    r.Session(At(2026, 12, 12, 23, 30), 3600);
    const report::Figures f = r.Of(View::Day, kNow);
    ASSERT_EQ(f.rows.size(), 31u);
    EXPECT_EQ(f.rows[0].period, "13/12/2026");  // newest first
    EXPECT_EQ(f.rows[0].seconds, 1800);
    EXPECT_EQ(f.rows[0].time, "0 H 30 min. 0 s.");
    // The one session counts once in each day it touches, here and in the row below, so the
    // session counts of the rows may add up to more than the number of sessions, unlike their
    // seconds.
    EXPECT_EQ(f.rows[0].sessions, 1);
    EXPECT_EQ(f.rows[1].period, "12/12/2026");
    EXPECT_EQ(f.rows[1].seconds, 1800);
    EXPECT_EQ(f.rows[1].sessions, 1);
    EXPECT_EQ(f.rows[2].time, "0 H 0 min. 0 s.");
    EXPECT_EQ(f.total, 3600);
    EXPECT_EQ(f.totalTime, "1 H 0 min. 0 s.");
    // The total is divided by all 31 periods, including those without any session: 116.13 rounds
    // to 116.
    EXPECT_EQ(f.average, 116);  // 3600 / 31, to the nearest second
    EXPECT_FALSE(f.empty);
    // The chart's bars: the same periods, oldest first, the last one now's.
    ASSERT_EQ(f.bars.size(), 31u);
    EXPECT_EQ(f.bars.front().period, "13/11/2026");
    EXPECT_EQ(f.bars.back().period, "13/12/2026");
    EXPECT_EQ(f.bars.back().seconds, 1800);
    EXPECT_TRUE(f.bars.back().current);
    // Index 29 is the bar just before the last, so yesterday's; it must not carry the mark of the
    // current period.
    EXPECT_FALSE(f.bars[29].current);
}

// The recorded length is the truth, not the end stamp: a session whose clock was set back
// during it still counts its length from its beginning.
TEST(ReportFigures, TheRecordedLengthCountsNotTheEndStamp) {
    Report r;
    // The end stamp lies nearly three hours before the beginning, yet the length of 30 seconds is
    // what counts.
    r.Add("13/12/2026 08:00:00").Add("13/12/2026 05:00:30").Add("0 H 0 min. 30 s.");
    // Both stamps are the same moment but the length is five hours: laid from 20:00, four hours
    // reach midnight on the 12th and the fifth falls on the 13th, which gives 3630 seconds there
    // with the 30 above.
    r.Add("12/12/2026 20:00:00").Add("12/12/2026 20:00:00").Add("5 H 0 min. 0 s.");
    const report::Figures f = r.Of(View::Day, kNow);
    EXPECT_EQ(f.rows[0].seconds, 30 + 3600);
    EXPECT_EQ(f.rows[1].seconds, 4 * 3600);
}

TEST(ReportFigures, WeeksStartOnTheRegionalFirstDay) {
    struct Case {
        int firstDayOfWeek;
        const char* current;   // the week holding Sunday 13/12/2026
        std::int64_t currentSeconds;
        const char* before;
        std::int64_t beforeSeconds;
    };
    // Saturday 12/12 an hour; Sunday 13/12 two; Monday 7/12 four.
    const Case cases[] = {
        {0, "07/12/2026", 7 * 3600, "30/11/2026", 0},
        {6, "13/12/2026", 2 * 3600, "06/12/2026", 5 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDayOfWeek);
        Report r;
        r.rules.firstDayOfWeek = c.firstDayOfWeek;
        // From Monday, all three sessions share the week of the 7th: 4 + 1 + 2 = 7 hours. From
        // Sunday, the 13th opens a new week with its 2 hours, and the other 5 fall in the week
        // from the 6th.
        r.Session(At(2026, 12, 7, 9), 4 * 3600).Session(At(2026, 12, 12, 9), 3600).Session(At(2026, 12, 13, 7), 2 * 3600);
        const report::Figures f = r.Of(View::Week, kNow);
        ASSERT_EQ(f.rows.size(), 26u);
        EXPECT_EQ(f.rows[0].period, c.current);
        EXPECT_EQ(f.rows[0].seconds, c.currentSeconds);
        EXPECT_EQ(f.rows[1].period, c.before);
        EXPECT_EQ(f.rows[1].seconds, c.beforeSeconds);
        EXPECT_TRUE(f.bars.back().current);
    }
}

TEST(ReportFigures, ASessionAcrossTheMonthsFirstDayIsSplitThere) {
    Report r;
    // The first session runs from 23:00 on 30 November to 01:00 on 1 December, an hour in each
    // month; December adds the half hour of the 13th and so counts two sessions.
    r.Session(At(2026, 11, 30, 23), 2 * 3600).Session(At(2026, 12, 13, 8), 1800);
    const report::Figures f = r.Of(View::Month, kNow);
    ASSERT_EQ(f.rows.size(), 12u);
    EXPECT_EQ(f.rows[0].period, "December 2026");
    EXPECT_EQ(f.rows[0].seconds, 3600 + 1800);
    EXPECT_EQ(f.rows[0].sessions, 2);
    EXPECT_EQ(f.rows[1].period, "November 2026");
    EXPECT_EQ(f.rows[1].seconds, 3600);
    EXPECT_EQ(f.rows[1].sessions, 1);
    EXPECT_EQ(f.rows[11].period, "January 2026");
}

// From the 31st, in a leap year: January's period ends on 28 February and February's starts on
// the 29th; the months are named by their first and last days.
TEST(ReportFigures, AMonthFromThe31stThroughALeapFebruary) {
    Report r;
    r.rules.firstDayOfMonth = 31;
    // Two hours from 23:00 on 28 February 2028 cross into the 29th, where the period from the 31st
    // begins that year, so each period gets one hour.
    r.Session(At(2028, 2, 28, 23), 2 * 3600);
    const report::Figures f = r.Of(View::Month, At(2028, 3, 5, 12));
    ASSERT_EQ(f.rows.size(), 12u);
    EXPECT_EQ(f.rows[0].period, "29/02/2028 - 30/03/2028");
    EXPECT_EQ(f.rows[0].seconds, 3600);
    EXPECT_EQ(f.rows[1].period, "31/01/2028 - 28/02/2028");
    EXPECT_EQ(f.rows[1].seconds, 3600);
    EXPECT_EQ(f.rows[2].period, "31/12/2027 - 30/01/2028");
    EXPECT_EQ(f.rows[11].period, "31/03/2027 - 29/04/2027");
    // And in a common year the 28th starts February's period.
    Report common;
    common.rules.firstDayOfMonth = 31;
    common.Session(At(2027, 2, 27, 23), 2 * 3600);
    const report::Figures g = common.Of(View::Month, At(2027, 3, 5, 12));
    EXPECT_EQ(g.rows[0].period, "28/02/2027 - 30/03/2027");
    EXPECT_EQ(g.rows[0].seconds, 3600);
    EXPECT_EQ(g.rows[1].period, "31/01/2027 - 27/02/2027");
    EXPECT_EQ(g.rows[1].seconds, 3600);
}

TEST(ReportFigures, LeapDaysHaveTheirRowAndYearsSplitAtNewYear) {
    Report r;
    // The sessions are deliberately out of order, 2028 before 2027 before 2025: the year view must
    // begin at the earliest year, not at that of the first record. The middle one gives 1800
    // seconds to each side of New Year.
    r.Session(At(2028, 2, 28, 23), 2 * 3600).Session(At(2027, 12, 31, 23, 30), 3600).Session(At(2025, 6, 1, 10), 600);
    const report::Figures days = r.Of(View::Day, At(2028, 3, 1, 12));
    EXPECT_EQ(RowNamed(days, "29/02/2028").seconds, 3600);
    EXPECT_EQ(RowNamed(days, "28/02/2028").seconds, 3600);
    EXPECT_EQ(days.rows[0].period, "01/03/2028");
    EXPECT_EQ(days.rows[1].period, "29/02/2028");

    const report::Figures years = r.Of(View::Year, At(2028, 3, 1, 12));
    ASSERT_EQ(years.rows.size(), 4u);  // every year from the first session's, empty ones too
    EXPECT_EQ(years.rows[0].period, "2028");
    // The half hour after New Year and the two hours of February, 9000 seconds, from two sessions.
    EXPECT_EQ(years.rows[0].seconds, 1800 + 2 * 3600);
    EXPECT_EQ(years.rows[0].sessions, 2);
    EXPECT_EQ(years.rows[1].period, "2027");
    EXPECT_EQ(years.rows[1].seconds, 1800);
    EXPECT_EQ(years.rows[2].period, "2026");
    EXPECT_EQ(years.rows[2].seconds, 0);
    EXPECT_EQ(years.rows[3].period, "2025");
    EXPECT_EQ(years.rows[3].seconds, 600);
    EXPECT_EQ(years.total, 2 * 3600 + 3600 + 600);
}

TEST(ReportFigures, TheRunningSessionCountsWithItsLengthSoFar) {
    Report r;
    // The running session started at 09:30 and has lasted 1800 seconds, which brings it exactly to
    // kNow.
    r.Session(At(2026, 12, 13, 7), 600).Running(At(2026, 12, 13, 9, 30), 1800);
    const report::Figures f = r.Of(View::Day, kNow);
    EXPECT_EQ(f.rows[0].seconds, 600 + 1800);
    EXPECT_EQ(f.rows[0].sessions, 2);
    EXPECT_EQ(f.unread, 0);
    // A beginning alone while no session runs has no length: it is unread.
    r.running.reset();
    const report::Figures g = r.Of(View::Day, kNow);
    EXPECT_EQ(g.rows[0].seconds, 600);
    EXPECT_EQ(g.unread, 1);
}

TEST(ReportFigures, UnreadRecordsAreLeftOutAndCounted) {
    Report r;
    r.Session(At(2026, 12, 13, 7), 600);
    // Good stamps but a length that is not in the recorded form; without a length there is nothing
    // to lay.
    r.Add("13/12/2026 08:00:00").Add("13/12/2026 08:10:00").Add("ten minutes");
    // A good length but a beginning that cannot be read, so there is no moment to lay it from.
    // Neither this nor the record before may disturb the good one or be counted as a session.
    r.Add("the 13th at eight").Add("13/12/2026 08:10:00").Add("0 H 10 min. 0 s.");
    const report::Figures f = r.Of(View::Day, kNow);
    EXPECT_EQ(f.rows[0].seconds, 600);
    EXPECT_EQ(f.rows[0].sessions, 1);
    EXPECT_EQ(f.unread, 2);
}

TEST(ReportFigures, SessionsOfNoTimeCountInTheirDayAndTimeOutsideTheRangeIsLeftOut) {
    Report r;
    r.Session(At(2026, 12, 13, 7), 0);                // a connection without statistics
    r.Session(At(2026, 11, 12, 23), 2 * 3600);        // half before the 31 days
    r.Session(At(2026, 10, 1, 10), 3600);             // long before
    r.Session(At(2026, 12, 13, 23, 30), 3600);        // later today, into tomorrow
    const report::Figures f = r.Of(View::Day, kNow);
    // Half of the late session falls before midnight. It counts although it begins after kNow,
    // because the range ends with the whole of today and not with the present moment.
    EXPECT_EQ(f.rows[0].seconds, 1800);
    // The session of no length and the late one; a length of zero adds no time but still counts as
    // a session.
    EXPECT_EQ(f.rows[0].sessions, 2);
    EXPECT_EQ(f.rows[30].period, "13/11/2026");
    // The 31 days begin at midnight on 13 November, so of the session from 23:00 on the 12th just
    // its second hour is kept.
    EXPECT_EQ(f.rows[30].seconds, 3600);
    EXPECT_EQ(f.total, 1800 + 3600);
}

TEST(ReportFigures, AnEmptyBoardGivesEveryPeriodAtZero) {
    Report r;
    // Every view must divide the total by its number of periods and still give zeros, so none may
    // come back without periods on an empty board.
    for (View view : {View::Day, View::Week, View::Month, View::Year}) {
        const report::Figures f = r.Of(view, kNow);
        EXPECT_TRUE(f.empty);
        EXPECT_EQ(f.total, 0);
        EXPECT_EQ(f.averageTime, "0 H 0 min. 0 s.");
        for (const report::Row& row : f.rows) EXPECT_EQ(row.time, "0 H 0 min. 0 s.");
    }
    const report::Figures years = r.Of(View::Year, kNow);
    // With no session to give an earliest year, the year view falls back on the year of now alone.
    ASSERT_EQ(years.rows.size(), 1u);
    EXPECT_EQ(years.rows[0].period, "2026");
}

// Every view lays every session's length whole, wherever its periods end: the total of the year
// view is the sum of the lengths, and each view's total is what falls within its range.
TEST(ReportFigures, EachViewsPartsAddUpToTheLengthsWithinItsRange) {
    Report r;
    // A fixed seed, with the remainder taken directly from the engine's output, gives the same
    // sessions with every standard library; the library's distributions are not bound to agree
    // with each other.
    std::mt19937 random(20261213);
    std::vector<std::pair<Civil, std::int64_t>> sessions;
    Civil t = At(2024, 1, 1);
    // A turn moves on by less than two days and then by a length under ten hours, so stopping
    // three days early keeps every session ended before kNow. The whole-length check at the end
    // depends on that.
    while (t < kNow - 3 * 86400) {
        t += static_cast<Civil>(random() % (2 * 86400));
        const auto length = static_cast<std::int64_t>(random() % (10 * 3600));
        r.Session(t, length);
        sessions.emplace_back(t, length);
        // Moving past the session before the next gap keeps sessions from overlapping.
        t += length;
    }
    for (int firstDay : {1, 15, 31}) {
        r.rules.firstDayOfMonth = firstDay;
        for (View view : {View::Day, View::Week, View::Month, View::Year}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(view)) + " from " + std::to_string(firstDay));
            const report::Figures f = r.Of(view, kNow);
            // The year 2024 matches the board's earliest session, which starts less than two days
            // after 1 January 2024, so these periods are the ones the figures use.
            const auto periods = report::Periods(view, kNow, r.rules, 2024);
            std::int64_t within = 0;
            // The expected total is worked out without the splitting code: each session's overlap
            // with the whole range, later start to earlier end. It comes out negative for a
            // session outside the range, hence the floor at 0.
            for (const auto& [begin, length] : sessions)
                within += std::max<std::int64_t>(0, std::min(begin + length, periods.back().end) -
                                                        std::max(begin, periods.front().start));
            EXPECT_EQ(f.total, within);
            std::int64_t rows = 0;
            for (const report::Row& row : f.rows) rows += row.seconds;
            // Compares the sum of the split parts with the total, so a part lost or doubled at an
            // edge between periods shows even if the total is right.
            EXPECT_EQ(rows, f.total);
        }
    }
    std::int64_t all = 0;
    for (const auto& s : sessions) all += s.second;
    // The year view reaches back to the first session and past the last one, so nothing is cut off
    // and the total is the plain sum of the lengths.
    EXPECT_EQ(r.Of(View::Year, kNow).total, all);
}

TEST(ReportFigures, PeriodsAreNamedInTheUsersFormats) {
    doubles::FakeRegional us;
    us.formats = {"M/d/yyyy", "MMMM, yyyy", "h:mm:ss tt", "AM", "PM", 6};
    const report::Period december = report::MonthPeriodOf(report::DaysFromDate({2026, 12, 13}), 1);
    const report::Period from15 = report::MonthPeriodOf(report::DaysFromDate({2026, 12, 13}), 15);
    // The name depends on the view as well as the period: the same December is named by its first
    // day as a day, by month and year as a month, and by its year alone as a year.
    EXPECT_EQ(report::PeriodName(View::Day, december, us), "12/1/2026");
    EXPECT_EQ(report::PeriodName(View::Month, december, us), "December, 2026");
    // A month that does not start on the 1st would be misleading under a single month's name, so
    // it is given as its first and last days.
    EXPECT_EQ(report::PeriodName(View::Month, from15, us), "11/15/2026 - 12/14/2026");
    EXPECT_EQ(report::PeriodName(View::Year, december, us), "2026");
}

TEST(ReportAxis, StepsAreRoundInSecondsMinutesOrHours) {
    // For each largest value: the step in seconds, the number of steps, and the label at the top
    // of the axis.
    struct Case {
        std::int64_t max;
        std::int64_t step;
        int steps;
        const char* top;
    };
    // A largest value of 0 still gets one step of an hour, so the axis has a height. Ten hours and
    // one second shows the rounding up: five steps of 2 h would stop a second short, so the step
    // becomes 5 h and three of them reach 15 h.
    const Case cases[] = {
        {0, 3600, 1, "1 h"},
        {1, 1, 1, "1 s"},
        {45, 10, 5, "50 s"},
        {100, 20, 5, "100 s"},
        {150, 60, 3, "3 min"},
        {59 * 60, 1200, 3, "60 min"},
        {100 * 60, 1200, 5, "100 min"},
        {101 * 60, 3600, 2, "2 h"},
        {5 * 3600, 3600, 5, "5 h"},
        {7 * 3600, 2 * 3600, 4, "8 h"},
        {10 * 3600 + 1, 5 * 3600, 3, "15 h"},
        {240 * 3600, 50 * 3600, 5, "250 h"},
        {1000 * 3600, 200 * 3600, 5, "1000 h"},
    };
    for (const Case& c : cases) {
        // The 5 is the most steps wanted; no row of the table has more.
        const report::Axis axis = report::NiceAxis(c.max, 5);
        EXPECT_EQ(axis.step, c.step) << c.max;
        EXPECT_EQ(axis.steps, c.steps) << c.max;
        EXPECT_GE(axis.step * axis.steps, c.max);
        // The unit follows the step and not the value: 3600 seconds in steps of 1200 is "60 min",
        // not "1 h".
        EXPECT_EQ(report::AxisLabel(axis.step * axis.steps, axis.step), c.top) << c.max;
    }
    // Zero is written without a unit.
    EXPECT_EQ(report::AxisLabel(0, 3600), "0");
    // At the largest value just the number of steps is checked; multiplying it by the step, as the
    // loop does, could overflow.
    const report::Axis huge = report::NiceAxis(INT64_MAX, 5);
    EXPECT_GE(huge.steps, 1);
}

}  // namespace
