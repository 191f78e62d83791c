// The report's calendar and its reading of stamps: the clock's texts in several regional formats
// read back to their moments through the cache, every answer the parser's own, unreadable stamps
// left unread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "doubles/RegionalFormats.h"
#include "report/Calendar.h"
#include "report/StampReader.h"

namespace {

using report::Civil;
using report::kDaySeconds;

Civil At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return report::StartOf(core::Date{y, mo, d}) + h * 3600 + mi * 60 + s;
}

TEST(Calendar, DaysCountFromTheEpochBothWaysAndThroughLeapDays) {
    struct Case {
        core::Date date;
        std::int64_t days;
        int weekday;  // 0 Monday .. 6 Sunday
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0, 3},          {{1969, 12, 31}, -1, 2},      {{1899, 12, 30}, -25569, 5},
        {{2000, 2, 29}, 11016, 1},     {{2000, 3, 1}, 11017, 2},     {{2026, 12, 13}, 20800, 6},
        {{2026, 12, 7}, 20794, 0},     {{2028, 2, 29}, 21243, 1},    {{1900, 3, 1}, -25508, 3},
        {{100, 1, 1}, -683003, 4},     {{9999, 12, 31}, 2932896, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        EXPECT_EQ(report::DaysFromDate(c.date), c.days);
        EXPECT_EQ(report::DateFromDays(c.days), c.date);
        EXPECT_EQ(report::Weekday(c.days), c.weekday);
    }
    // Every day of four centuries goes there and back, one day after the other.
    std::int64_t previous = report::DaysFromDate({1899, 12, 31});
    for (std::int64_t day = previous + 1; day < report::DaysFromDate({2300, 1, 1}); ++day) {
        const core::Date d = report::DateFromDays(day);
        ASSERT_EQ(report::DaysFromDate(d), day);
        ASSERT_GE(d.day, 1);
        ASSERT_LE(d.day, report::DaysInMonth(d.year, d.month));
        previous = day;
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(report::IsLeapYear(2028));
    EXPECT_TRUE(report::IsLeapYear(2000));
    EXPECT_FALSE(report::IsLeapYear(1900));
    EXPECT_FALSE(report::IsLeapYear(2026));
    EXPECT_EQ(report::DaysInMonth(2026, 2), 28);
    EXPECT_EQ(report::DaysInMonth(2028, 2), 29);
    EXPECT_EQ(report::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(report::DaysInMonth(2026, 12), 31);
    EXPECT_EQ(report::DaysInMonth(2026, 13), 0);
}

TEST(Calendar, TheSystemsDateNumbersBecomeMomentsToTheNearestSecond) {
    struct Case {
        double date;
        std::optional<Civil> at;
    };
    const Case cases[] = {
        {0.0, At(1899, 12, 30)},
        {1.5, At(1899, 12, 31, 12)},
        {-1.25, At(1899, 12, 29, 6)},  // before 1899-12-30 the fraction still counts from midnight
        {-0.5, At(1899, 12, 30, 12)},
        {46369.0 + 10.0 / 24, At(2026, 12, 13, 10)},
        {46369.0 + (10 * 3600 + 0.4) / 86400, At(2026, 12, 13, 10)},
        {46369.0 + (86400 - 0.4) / 86400, At(2026, 12, 14)},  // rounds into the next day
        {2958465.0 + 86399.0 / 86400, At(9999, 12, 31, 23, 59, 59)},
        {-657434.0, At(100, 1, 1)},
        {2958466.0, std::nullopt},
        {-657435.0, std::nullopt},
        {std::nan(""), std::nullopt},
        {INFINITY, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(report::FromOleDate(c.date), c.at) << c.date;
}

TEST(Calendar, IsoTextIsLocalTimeWithoutAZone) {
    EXPECT_EQ(report::IsoText(At(2026, 12, 12, 23, 30)), "2026-12-12T23:30:00");
    EXPECT_EQ(report::IsoText(At(2028, 2, 29, 0, 0, 1)), "2028-02-29T00:00:01");
    EXPECT_EQ(report::IsoText(At(1899, 12, 29, 6)), "1899-12-29T06:00:00");
    EXPECT_EQ(report::IsoText(At(100, 1, 1)), "0100-01-01T00:00:00");
}

struct Locale {
    const char* name;
    doubles::RegionalFormats formats;
};

// Regional formats as the system writes them for a few locales (its pictures and designators).
std::vector<Locale> Locales() {
    return {
        {"day first, 24 h", {"dd/MM/yyyy", "MMMM yyyy", "HH:mm:ss", "AM", "PM", 0}},
        {"month first, 12 h", {"M/d/yyyy", "MMMM yyyy", "h:mm:ss tt", "AM", "PM", 6}},
        {"dotted day first", {"dd.MM.yyyy", "MMMM yyyy", "HH:mm:ss", "", "", 0}},
        {"two-digit year", {"dd/MM/yy", "MMMM yyyy", "HH:mm:ss", "", "", 0}},
        {"two-digit year, month first, 12 h", {"M/d/yy", "MMMM, yyyy", "hh:mm:ss tt", "AM", "PM", 6}},
        {"year first", {"yyyy/MM/dd", "yyyy/MM", "H:mm:ss", "", "", 6}},
        {"designator first", {"yyyy-MM-dd", "yyyy-MM", "tt h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84", 6}},
        {"blanks in the date", {"yyyy. MM. dd.", "yyyy. MMMM", "H:mm:ss", "de.", "du.", 0}},
        {"blank in the designators", {"dd/MM/yyyy", "MMMM yyyy", "hh:mm:ss tt", "a. m.", "p. m.", 6}},
    };
}

TEST(Stamps, TheClocksTextInEachFormatIsWrittenAsTheSystemWritesIt) {
    const Civil t = At(2026, 12, 13, 21, 5, 9);
    const char* expected[] = {
        "13/12/2026 21:05:09",
        "12/13/2026 9:05:09 PM",
        "13.12.2026 21:05:09",
        "13/12/26 21:05:09",
        "12/13/26 09:05:09 PM",
        "2026/12/13 21:05:09",
        "2026-12-13 \xEC\x98\xA4\xED\x9B\x84 9:05:09",
        "2026. 12. 13. 21:05:09",
        "13/12/2026 09:05:09 p. m.",
    };
    const auto locales = Locales();
    for (std::size_t i = 0; i < locales.size(); ++i)
        EXPECT_EQ(doubles::ClockTextAt(locales[i].formats, t), expected[i]) << locales[i].name;
}

TEST(Stamps, EachFormatsStampsReadBackToTheirMoments) {
    const Civil moments[] = {
        At(2026, 12, 13, 0, 0, 0),   At(2026, 12, 13, 0, 0, 1),   At(2026, 12, 13, 11, 59, 59),
        At(2026, 12, 13, 12, 0, 0),  At(2026, 12, 13, 12, 30, 0), At(2026, 12, 13, 23, 59, 59),
        At(2028, 2, 29, 13, 1, 2),   At(2027, 1, 1, 0, 30, 0),    At(1999, 12, 31, 23, 0, 0),
        At(2049, 6, 1, 8, 0, 0),     At(1950, 6, 1, 20, 0, 0),
    };
    for (const Locale& locale : Locales()) {
        SCOPED_TRACE(locale.name);
        doubles::RegionalStampReader reader(locale.formats);
        report::StampCache cache(reader);
        for (int pass = 0; pass < 2; ++pass) {  // the second pass from the cache
            for (Civil t : moments) {
                const std::string stamp = doubles::ClockTextAt(locale.formats, t);
                EXPECT_EQ(cache.Read(stamp), std::optional<Civil>(t)) << stamp;
            }
        }
    }
}

TEST(Stamps, WhatTheParserCannotReadIsUnreadNeverGuessed) {
    const char* unreadable[] = {
        "",
        "not a date",
        "32/12/2026 10:00:00",
        "13/13/2026 10:00:00",
        "29/02/2026 10:00:00",  // 2026 is not a leap year
        "13/12/2026 24:00:00",
        "13/12/2026 10:60:00",
        "13/12/2026 10:00:00 and more",
        "13/12/2026",
        "13/12/2026 ",
        " 13/12/2026 10:00:00",
        "13-12-2026 10:00:00",
        "13/12/2026 10:00:00 PM",
        "99/99/9999 99:99:99",
    };
    doubles::RegionalStampReader reader(Locales()[0].formats);
    report::StampCache cache(reader);
    // Known parts first, so that an unreadable stamp of known parts is not taken from them.
    ASSERT_TRUE(cache.Read("13/12/2026 10:00:00"));
    ASSERT_TRUE(cache.Read("12/12/2026 10:00:00"));
    for (const char* stamp : unreadable) {
        EXPECT_EQ(cache.Read(stamp), std::nullopt) << '"' << stamp << '"';
        const long reads = cache.SystemReads();
        EXPECT_EQ(cache.Read(stamp), std::nullopt) << '"' << stamp << '"';
        EXPECT_EQ(cache.SystemReads(), reads) << "an unreadable stamp goes to the system once: " << stamp;
    }
}

// A board's worth of stamps: the cache gives the parser's answer for each, and asks the parser
// about each date and each time about once, not about each stamp.
TEST(Stamps, TheCacheAnswersAsTheParserWithFarFewerReads) {
    for (const Locale& locale : Locales()) {
        SCOPED_TRACE(locale.name);
        doubles::RegionalStampReader cached(locale.formats), direct(locale.formats);
        report::StampCache cache(cached);
        std::mt19937 random(20261213);
        std::set<std::string> dates, times;
        const int stamps = 8000;
        for (int i = 0; i < stamps; ++i) {
            // Two years of sessions, about ten a day, at times that repeat by the minute.
            const Civil t = At(2025, 1, 1) + static_cast<Civil>(random() % (730 * 24 * 60)) * 60 +
                            (i % 7 == 0 ? static_cast<Civil>(random() % 60) : 0);
            const std::string stamp = doubles::ClockTextAt(locale.formats, t);
            ASSERT_EQ(cache.Read(stamp), direct.Read(stamp)) << stamp;
            dates.insert(doubles::FormatDate(report::DateFromDays(report::DayOf(t)), locale.formats.shortDate));
            times.insert(doubles::FormatTime(locale.formats, static_cast<int>(t % kDaySeconds)));
        }
        EXPECT_LE(cache.SystemReads(), static_cast<long>(dates.size() + times.size()));
        EXPECT_LT(cache.SystemReads(), stamps / 2);
    }
}

// A board written in other formats than the user's now: stamps of another shape are not cut
// but read whole, each answer the parser's.
TEST(Stamps, StampsOfAnotherShapeThanTheUsersFormatsAreReadWhole) {
    const doubles::RegionalFormats now = Locales()[0].formats;        // 13/12/2026 21:05:09
    const doubles::RegionalFormats before = Locales()[8].formats;     // 13/12/2026 09:05:09 p. m.
    doubles::RegionalStampReader cached(now), direct(now);
    cached.alsoReads = direct.alsoReads = {before};
    report::StampCache cache(cached);
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        const Civil t = At(2026, 1, 1) + static_cast<Civil>(random() % (60 * 24 * 4)) * 900;
        const std::string stamp = doubles::ClockTextAt(i % 2 ? now : before, t);
        ASSERT_EQ(cache.Read(stamp), direct.Read(stamp)) << stamp;
        ASSERT_EQ(cache.Read(stamp), std::optional<Civil>(t)) << stamp;
    }
}

// A parser that reads a date and a time each on its own is what the cache counts on; where one
// does not (here "24:00:00" is the next day's midnight), the parts it contradicts are no longer
// answered from, and every answer stays the parser's.
TEST(Stamps, PartsThatAStampContradictsAreNoLongerTrusted) {
    struct MidnightAs24 : doubles::RegionalStampReader {
        std::optional<Civil> Read(std::string_view text) override {
            const std::string_view late = " 24:00:00";
            if (text.size() > late.size() && text.substr(text.size() - late.size()) == late) {
                const auto day = RegionalStampReader::Read(std::string(text.substr(0, text.size() - late.size())) + " 00:00:00");
                return day ? std::optional<Civil>(*day + kDaySeconds) : std::nullopt;
            }
            return RegionalStampReader::Read(text);
        }
    };
    MidnightAs24 cached, direct;
    report::StampCache cache(cached);
    const char* stamps[] = {
        "13/12/2026 10:00:00", "14/12/2026 00:00:00", "13/12/2026 24:00:00", "13/12/2026 10:00:00",
        "13/12/2026 11:00:00", "14/12/2026 24:00:00", "12/12/2026 24:00:00", "14/12/2026 00:00:00",
    };
    for (const char* stamp : stamps) EXPECT_EQ(cache.Read(stamp), direct.Read(stamp)) << stamp;
    EXPECT_EQ(cache.Read("13/12/2026 24:00:00"), std::optional<Civil>(At(2026, 12, 14)));
}

}  // namespace
