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

TEST(PlanCharges, EachSessionsPartIsRoundedAndCostedInItsPeriod) {
    Sessions board;
    board.Add(At(2026, 12, 13, 23, 59, 30), 61)  // 30 s on the 13th, 31 s on the 14th
        .Add(At(2026, 12, 14, 10), 90)
        .Add(At(2026, 12, 14, 23), 30 * 60);  // in the free hours
    // The days come oldest first and end with that of now, so the last two are the 13th and the
    // 14th.
    const std::vector<report::Period> days = report::Periods(report::View::Day, At(2026, 12, 14, 12), {}, 0);
    report::Plan plan;
    // The rate is per hour: 6 / 60 = 0.1 for each minute.
    plan.rate = 6;  // 0.1 a minute
    plan.rounding = report::Rounding::UpToMinute;
    plan.free = kNights;

    // The results line up with the periods passed in, one charged time and one cost for each day,
    // so the same index serves for both.
    const report::Charges c = report::ChargesOf(board.Board(), days, plan);
    const std::size_t d13 = days.size() - 2, d14 = days.size() - 1;
    // On the 13th the 30 s before midnight are free; on the 14th the 31 s after are free too.
    EXPECT_EQ(c.charged[d13], 0);
    // Just the 90 seconds from 10:00 are left: the 31 seconds after midnight and the half hour
    // from 23:00 both lie in the free hours.
    EXPECT_EQ(c.charged[d14], 90);
    EXPECT_DOUBLE_EQ(c.cost[d13], 0.0);
    // Compared as doubles within a few units of the last place, since tenths have no exact binary
    // form.
    EXPECT_DOUBLE_EQ(c.cost[d14], 0.2);  // 90 s billed as 2 minutes

    // Taking away the free hours while keeping the rate and rounding brings the parts around
    // midnight into the charge.
    plan.free.reset();
    const report::Charges all = report::ChargesOf(board.Board(), days, plan);
    EXPECT_EQ(all.charged[d13], 30);
    // The charged time stays unrounded, 1921 seconds; rounding goes into the cost alone, as the
    // next check shows.
    EXPECT_EQ(all.charged[d14], 31 + 90 + 30 * 60);
    EXPECT_DOUBLE_EQ(all.cost[d14], 0.1 + 0.2 + 3.0);  // 31 s, 90 s and 30 min, each rounded up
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
    // Builds the use by hand, with a period from the 1st and a given time used, so the forecast is
    // tested apart from the reading of sessions.
    auto use = [](Civil now, std::int64_t used) {
        report::PeriodUse u;
        u.period = report::MonthPeriodOf(report::DayOf(now), 1);
        u.used = used;
        return u;
    };
    // Day 1: no pace yet; 31 days left, today included.
    report::Outlook o = report::OutlookOf(use(At(2026, 12, 1, 12), 2 * kHour), plan.allowance, At(2026, 12, 1, 12));
    // Half a day is too little to judge a rate of use by, so on the first day pace is false and no
    // date is forecast.
    EXPECT_FALSE(o.pace);
    EXPECT_EQ(o.left, 38 * kHour);
    // Whole division of seconds: 136800 / 31 gives 4412, with the fraction dropped.
    EXPECT_EQ(o.perDay, 38 * kHour / 31);
    // Renewal is the day after the period's last day, so the first day of the next period.
    EXPECT_EQ(o.renewal, (core::Date{2027, 1, 1}));

    // 10 days elapsed, 20 h used: 2 h a day reaches 40 h after 20 days, on the 21st.
    o = report::OutlookOf(use(At(2026, 12, 11), 20 * kHour), plan.allowance, At(2026, 12, 11));
    ASSERT_TRUE(o.pace);
    ASSERT_TRUE(o.usedUpOn.has_value());
    EXPECT_EQ(*o.usedUpOn, (core::Date{2026, 12, 21}));
    // Today counts among the days left: the 11th to the 31st are 21 days.
    EXPECT_EQ(o.perDay, 20 * kHour / 21);

    // 10 h in 10 days lasts the month.
    o = report::OutlookOf(use(At(2026, 12, 11), 10 * kHour), plan.allowance, At(2026, 12, 11));
    EXPECT_TRUE(o.pace);
    EXPECT_FALSE(o.usedUpOn.has_value());

    // Used up: nothing left, no daily use.
    o = report::OutlookOf(use(At(2026, 12, 20), 41 * kHour), plan.allowance, At(2026, 12, 20));
    // 41 hours used of 40 leaves 0, not minus one hour.
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.perDay, 0);
    ASSERT_TRUE(o.usedUpOn.has_value());
    // The same linear pace now points to the past: 40 of the 41 hours used in 19 days take about
    // 18.5 days, which falls on the 19th.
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
    // The period from 14 December to 13 January, with 27 h 30 min used, is shared by most of the
    // checks that follow.
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 20)), 14);
    use.used = 27 * kHour + 30 * 60;
    const Civil now = At(2026, 12, 20, 12);

    // The plan still has its default allowance of none here, so the time used leaves no trace in
    // the tip.
    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, false, regional), "Quorvel");
    plan.allowance = 40 * kHour;
    plan.firstDay = 14;
    // After 6.5 days the pace is about 4.2 hours a day, so 40 hours last about 9.5 days from the
    // 14th, to the 23rd. The 12 h 30 min left over 25 days, today included, make 30 minutes a day.
    EXPECT_EQ(report::TipText("Quorvel", plan, use, now, false, regional),
              "Quorvel\n12 h 30 min left of 40 h until 14/01/2027\nAt this pace, used up on 23/12/2026\n"
              "About 30 min a day keeps you within it");
    // The flag changes the wording to French; the amounts and dates stay as the regional format
    // gives them.
    const std::string french = report::TipText("Quorvel", plan, use, now, true, regional);
    EXPECT_EQ(french,
              "Quorvel\n12 h 30 min restant sur 40 h jusqu'au 14/01/2027\nÀ ce rythme, épuisé le 23/12/2026\n"
              "Environ 30 min par jour pour y tenir");

    // The first day of the period has no pace line.
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 14)), 14);
    // On the first day 31 days remain, so 750 minutes come to 24 a day, the fraction dropped.
    EXPECT_EQ(report::TipText("Quorvel", plan, use, At(2026, 12, 14, 20), false, regional),
              "Quorvel\n12 h 30 min left of 40 h until 14/01/2027\nAbout 24 min a day keeps you within it");
}

TEST(PlanTip, LinesFromTheLastAreLeftOutToFitWhatTheSystemShows) {
    doubles::FakeRegional regional;
    // Long dates and a very large allowance make the lines as long as they are likely to get, so
    // that the full tip would not fit.
    regional.formats.shortDate = "dddd d MMMM yyyy";  // a long date, as some users choose
    report::Plan plan;
    plan.allowance = 99999 * kHour + 59 * 60;
    report::PeriodUse use;
    use.period = report::MonthPeriodOf(report::DayOf(At(2026, 12, 20)), 1);
    use.used = 1000 * kHour;
    for (bool french : {false, true}) {
        const std::string tip = report::TipText("Quorvel", plan, use, At(2026, 12, 20, 12), french, regional);
        std::size_t units = 0;
        // Counts the bytes that begin a character in UTF-8 and skips continuation bytes, which
        // have the form 10xxxxxx. An accented letter such as "À" takes two bytes but counts once.
        for (unsigned char c : tip) units += (c & 0xC0) != 0x80;
        EXPECT_LE(units, report::kTipLimit) << tip;
        // rfind from position 0 can match nowhere but at the very start, so the title must survive
        // the shortening and be followed by a line break.
        EXPECT_EQ(tip.rfind("Quorvel\n", 0), 0u) << tip;
    }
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
    plan.rate = 1.25;
    plan.currency = "€";
    plan.rounding = report::Rounding::UpToMinute;
    plan.free = kNights;
    report::WritePlan(store, plan);
    // The stored rate has a decimal point, not the user's separator, so the value survives a
    // change of regional format.
    EXPECT_EQ(core::Read(store, core::setting::kPlanRate, ""), "1.25");
    EXPECT_EQ(core::Read(store, core::setting::kPlanFreeFrom, ""), "22:00");
    // The "$" passed in is the currency to use when none is stored; the stored euro sign must win
    // over it.
    EXPECT_EQ(report::ReadPlan(store, "$"), plan);

    // A large rate has to be written out in plain digits: an exponent such as "1e3" is refused on
    // reading, as the next test shows.
    plan.rate = 1e9;
    report::WritePlan(store, plan);
    EXPECT_EQ(report::ReadPlan(store, "$").rate, 1e9);
}

TEST(PlanStore, ADamagedValueReadsAsNoPlanForThatFieldAlone) {
    using namespace core::setting;
    // Besides values out of range, the rows hold a trailing space, a number too long for the type,
    // a decimal comma, "nan", a lone point and minutes of one digit: text that a lenient parser
    // might partly accept.
    struct Case {
        core::SettingKey key;
        const char* text;
    } cases[] = {
        {kPlanAllowance, "-60"}, {kPlanAllowance, "2400 "}, {kPlanAllowance, "99999999999999999999"},
        {kPlanAllowance, "6000000"}, {kPlanFirstDay, "0"}, {kPlanFirstDay, "32"}, {kPlanFirstDay, "x"},
        {kPlanRate, "1,25"}, {kPlanRate, "-1"}, {kPlanRate, "1e3"}, {kPlanRate, "nan"}, {kPlanRate, "."},
        {kPlanRounding, "2"}, {kPlanFreeFrom, "24:00"}, {kPlanFreeFrom, "22:5"}, {kPlanFreeTo, "8"},
    };
    for (const Case& c : cases) {
        doubles::MemorySettings store;
        report::Plan plan;
        // Each of these values differs from its fallback, so a field wrongly reset along with the
        // damaged one would be noticed.
        plan.allowance = 40 * kHour;
        plan.firstDay = 14;
        plan.rate = 2;
        plan.rounding = report::Rounding::UpToMinute;
        plan.free = kNights;
        report::WritePlan(store, plan);
        // Replaces one value after the whole plan has been written, so the store has a single
        // damaged field.
        core::Write(store, c.key, c.text);
        const report::Plan read = report::ReadPlan(store, "$");
        const std::string key = c.key.key;
        auto is = [&](const core::SettingKey& k) { return key == k.key; };
        // Here and below, the damaged field must read as its fallback and each other field as it
        // was written.
        EXPECT_EQ(read.allowance, is(kPlanAllowance) ? 0 : plan.allowance) << key << " " << c.text;
        EXPECT_EQ(read.firstDay, is(kPlanFirstDay) ? 1 : plan.firstDay) << key << " " << c.text;
        EXPECT_EQ(read.rate, is(kPlanRate) ? 0 : plan.rate) << key << " " << c.text;
        EXPECT_EQ(read.rounding, is(kPlanRounding) ? report::Rounding::None : plan.rounding) << key << " " << c.text;
        // The free hours are stored under two keys but make one span, so damage to either end
        // removes the whole span.
        EXPECT_EQ(read.free.has_value(), !is(kPlanFreeFrom) && !is(kPlanFreeTo)) << key << " " << c.text;
    }
    doubles::MemorySettings empty;
    // An empty store gives the same fallbacks, with the currency taken from the argument.
    EXPECT_EQ(report::ReadPlan(empty, "$"), (report::Plan{0, 1, 0, "$", report::Rounding::None, std::nullopt}));
}

TEST(PlanNumbers, DecimalsInTheUsersFormatAndTimesOfDay) {
    // Digits may be missing on one side of the separator but not on both, and a sign, a space or a
    // value above 1000000000 is refused. The last row has a separator of two bytes; its literal is
    // split before the 5 because a hex escape would otherwise take that digit in.
    struct Dec {
        const char* text;
        const char* sep;
        std::optional<double> value;
    } decs[] = {
        {"1.25", ".", 1.25}, {"1,25", ",", 1.25}, {"1,25", ".", std::nullopt}, {",5", ",", 0.5},
        {"3,", ",", 3.0}, {"0", ".", 0.0}, {"", ".", std::nullopt}, {",", ",", std::nullopt},
        {"1,2,3", ",", std::nullopt}, {"-1", ".", std::nullopt}, {" 1", ".", std::nullopt},
        {"1 000", ".", std::nullopt}, {"1000000001", ".", std::nullopt}, {"2\xC2\xA0" "5", "\xC2\xA0", 2.5},
    };
    // Exact comparison works because each expected value, such as 1.25 or 2.5, has an exact binary
    // form.
    for (const Dec& d : decs) EXPECT_EQ(report::ReadDecimal(d.text, d.sep), d.value) << d.text;

    // The hour may have one or two digits but the minutes need exactly two: "8:05" is 8 * 60 + 5 =
    // 485, while "7:5" is refused. Midnight is "00:00" and never "24:00".
    struct Tod {
        const char* text;
        std::optional<int> minutes;
    } tods[] = {{"22:00", 1320}, {"8:05", 485}, {"08:05", 485}, {"00:00", 0}, {"23:59", 1439},
                {"24:00", std::nullopt}, {"7:60", std::nullopt}, {"7:5", std::nullopt}, {"123:00", std::nullopt},
                {":30", std::nullopt}, {"", std::nullopt}, {"ab:cd", std::nullopt}};
    for (const Tod& t : tods) EXPECT_EQ(report::ReadTimeOfDay(t.text), t.minutes) << t.text;
    // Written with two digits for the hour, so "8:05" comes back as "08:05".
    EXPECT_EQ(report::TimeOfDayText(485), "08:05");
}

}  // namespace
