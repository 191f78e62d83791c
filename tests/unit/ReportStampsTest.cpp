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

// The user's own pictures read without the parser: exactly the texts the system writes in them,
// nothing else.
TEST(Stamps, APictureReadsExactlyTheTextsTheSystemWritesInIt) {
    struct Case {
        const char* picture;
        const char* am;
        const char* pm;
        const char* text;
        std::optional<std::int64_t> second;  // of the day; nullopt: left to the parser
    };
    const Case times[] = {
        {"h:mm:ss tt", "AM", "PM", "12:00:00 AM", 0},
        {"h:mm:ss tt", "AM", "PM", "12:00:00 PM", 43200},
        {"h:mm:ss tt", "AM", "PM", "1:02:03 AM", 3723},
        {"h:mm:ss tt", "AM", "PM", "1:02:03 PM", 46923},
        {"h:mm:ss tt", "AM", "PM", "11:59:59 PM", 86399},
        {"h:mm:ss tt", "AM", "PM", "10:20:30 AM", 37230},
        {"h:mm:ss tt", "AM", "PM", "01:02:03 AM", std::nullopt},  // the picture writes no leading zero
        {"h:mm:ss tt", "AM", "PM", "0:00:00 AM", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "13:00:00 PM", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "1:02:03 am", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "1:02:03AM", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "1:2:03 AM", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "1:02:03 AM ", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "1:02:60 AM", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "1:02:03", std::nullopt},
        {"h:mm:ss tt", "AM", "PM", "123:02:03 AM", std::nullopt},
        {"h:mm:ss t", "AM", "PM", "1:02:03 P", 46923},
        {"h:mm:ss t", "AM", "PM", "1:02:03 PM", std::nullopt},
        {"hh:mm:ss tt", "a. m.", "p. m.", "12:00:00 a. m.", 0},
        {"hh:mm:ss tt", "a. m.", "p. m.", "09:05:09 p. m.", 75909},
        {"hh:mm:ss tt", "a. m.", "p. m.", "9:05:09 p. m.", std::nullopt},
        {"HH:mm:ss", "", "", "00:00:00", 0},
        {"HH:mm:ss", "", "", "23:59:59", 86399},
        {"HH:mm:ss", "", "", "24:00:00", std::nullopt},
        {"HH:mm:ss", "", "", "9:05:00", std::nullopt},
        {"HH:mm:ss", "", "", "09:05", std::nullopt},
        {"HH:mm:ss", "", "", "\xEF\xBC\x90" "9:05:00", std::nullopt},  // a full-width digit
        {"H:mm:ss", "", "", "0:00:00", 0},
        {"H:mm:ss", "", "", "9:05:00", 32700},
        {"H:mm:ss", "", "", "09:05:00", std::nullopt},
        {"H:mm:ss", "", "", "00:00:00", std::nullopt},
        {"HH:mm:ss tt", "AM", "PM", "13:04:05 PM", 47045},
        {"HH:mm:ss tt", "AM", "PM", "13:04:05 AM", std::nullopt},  // the designator of the other half
        {"HH'h'mm'm'ss", "", "", "09h05m00", 32700},
        {"HH'h'mm'm'ss", "", "", "09:05:00", std::nullopt},
        {"HH.mm", "", "", "09.05", 32700},
        {"HH' o''clock' mm", "", "", "09 o'clock 05", 32700},
    };
    for (const Case& c : times) {
        SCOPED_TRACE(std::string(c.picture) + " \"" + c.text + "\"");
        const auto picture = report::PartPicture::OfTime(c.picture, c.am, c.pm);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Read(c.text), c.second);
    }
    // The designator first, in Korean.
    const auto korean = report::PartPicture::OfTime("tt h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84");
    ASSERT_TRUE(korean);
    EXPECT_EQ(korean->Read("\xEC\x98\xA4\xEC\xA0\x84 12:00:00"), std::optional<std::int64_t>(0));
    EXPECT_EQ(korean->Read("\xEC\x98\xA4\xED\x9B\x84 11:59:59"), std::optional<std::int64_t>(86399));
    EXPECT_EQ(korean->Read("\xEC\x98\xA4\xED\x9B\x84 1:02:03"), std::optional<std::int64_t>(46923));
    EXPECT_EQ(korean->Read("11:59:59"), std::nullopt);

    struct DateCase {
        const char* picture;
        const char* text;
        std::optional<core::Date> date;
    };
    const DateCase dates[] = {
        {"M/d/yyyy", "12/13/2026", core::Date{2026, 12, 13}},
        {"M/d/yyyy", "3/4/2026", core::Date{2026, 3, 4}},
        {"M/d/yyyy", "2/29/2028", core::Date{2028, 2, 29}},
        {"M/d/yyyy", "2/29/2026", std::nullopt},
        {"M/d/yyyy", "02/13/2026", std::nullopt},
        {"M/d/yyyy", "13/12/2026", std::nullopt},
        {"M/d/yyyy", "12/13/26", std::nullopt},
        {"M/d/yyyy", "0/1/2026", std::nullopt},
        {"M/d/yyyy", "12/13/1600", std::nullopt},
        {"M/d/yyyy", "12/13/20260", std::nullopt},
        {"dd/MM/yyyy", "13/12/2026", core::Date{2026, 12, 13}},
        {"dd/MM/yyyy", "04/03/2026", core::Date{2026, 3, 4}},
        {"dd/MM/yyyy", "4/3/2026", std::nullopt},
        {"dd/MM/yyyy", "31/04/2026", std::nullopt},
        {"dd.MM.yyyy", "13.12.2026", core::Date{2026, 12, 13}},
        {"dd.MM.yyyy", "13/12/2026", std::nullopt},
        {"yyyy. MM. dd.", "2026. 12. 13.", core::Date{2026, 12, 13}},
        {"yyyy. MM. dd.", "2026. 12. 13", std::nullopt},
        {"yyyy-MM-dd", "9999-12-31", core::Date{9999, 12, 31}},
        {"d'.'M'.'yyyy", "1.2.2027", core::Date{2027, 2, 1}},
    };
    for (const DateCase& c : dates) {
        SCOPED_TRACE(std::string(c.picture) + " \"" + c.text + "\"");
        const auto picture = report::PartPicture::OfDate(c.picture);
        ASSERT_TRUE(picture);
        const auto day = picture->Read(c.text);
        EXPECT_EQ(day ? std::optional<core::Date>(report::DateFromDays(*day)) : std::nullopt, c.date);
    }
}

TEST(Stamps, APictureThatCannotBeReadExactlyIsLeftToTheParser) {
    for (const char* date : {"dd/MM/yy", "d/M/y", "d MMMM yyyy", "dd-MMM-yyyy", "dddd d/M/yyyy", "gg yyyy/M/d",
                             "yyyy/M/d'", "dMyyyy", "d/M", "M/d/yyyy d", "d/M/yyyy x", ""})
        EXPECT_FALSE(report::PartPicture::OfDate(date)) << date;
    struct TimeCase {
        const char* picture;
        const char* am;
        const char* pm;
    };
    const TimeCase times[] = {
        {"h:mm:ss", "AM", "PM"},       // twelve hours without a designator
        {"h:mm:ss tt", "", ""},        // designators that cannot tell the halves apart
        {"h:mm:ss tt", "AM", "AM"},
        {"h:mm:ss tt", "A", "AM"},     // one the start of the other
        {"h:mm:ss t", "AM", "AP"},
        {"h:mm:ss tt", "", "PM"},
        {"h:mm:ss tt", "1AM", "2PM"},  // digits in a designator
        {"HH:ss", "", ""},             // no minutes
        {"mm:ss", "", ""},
        {"HH:mm:ss h", "", ""},
        {"Hmmss", "", ""},             // a number of free length against another
        {"H'0':mm", "", ""},
        {"hhh:mm:ss tt", "AM", "PM"},
        {"HH:mm:ss z", "", ""},
        {"HH:mm:ss 'open", "", ""},
    };
    for (const TimeCase& c : times) EXPECT_FALSE(report::PartPicture::OfTime(c.picture, c.am, c.pm)) << c.picture;
}

// A board's worth of stamps in each locale: every answer the parser's, and the parser asked only
// about the telling stamps where both pictures are read exactly (about each date where the date's
// picture has a two-digit year).
TEST(Stamps, TheCacheReadsTheUsersPicturesWithoutTheParser) {
    for (const Locale& locale : Locales()) {
        SCOPED_TRACE(locale.name);
        doubles::RegionalStampReader cached(locale.formats), direct(locale.formats);
        report::StampCache cache(cached);
        std::mt19937 random(20261213);
        std::set<std::string> dates;
        for (int i = 0; i < 20000; ++i) {
            const Civil t = At(2001, 1, 1) + static_cast<Civil>(random() % (30 * 365)) * kDaySeconds +
                            static_cast<Civil>(random() % kDaySeconds);
            const std::string stamp = doubles::ClockTextAt(locale.formats, t);
            ASSERT_EQ(cache.Read(stamp), direct.Read(stamp)) << stamp;
            ASSERT_EQ(cache.Read(stamp), std::optional<Civil>(t)) << stamp;
            dates.insert(doubles::FormatDate(report::DateFromDays(report::DayOf(t)), locale.formats.shortDate));
        }
        const bool twoDigitYear = locale.formats.shortDate.find("yyyy") == std::string::npos;
        EXPECT_LE(cache.SystemReads(), 18 + (twoDigitYear ? static_cast<long>(dates.size()) : 0));
    }
}

// Parsers that read a telling stamp otherwise than the picture would: that picture is not read
// by the cache, and every answer stays the parser's.
TEST(Stamps, APictureTheParserReadsOtherwiseIsNotTrusted) {
    // Reads "12:..:.. AM" as noon.
    struct MidnightAsNoon : doubles::RegionalStampReader {
        using RegionalStampReader::RegionalStampReader;
        std::optional<Civil> Read(std::string_view text) override {
            const auto at = RegionalStampReader::Read(text);
            const bool midnight = text.find(" 12:") != std::string_view::npos && text.find(" AM") != std::string_view::npos;
            return at && midnight ? std::optional<Civil>(*at + 12 * 3600) : at;
        }
    };
    // Names a picture of the date that is not the one its clock writes.
    struct NamesAnotherPicture : doubles::RegionalStampReader {
        using RegionalStampReader::RegionalStampReader;
        std::optional<report::ClockFormats> Formats() override {
            auto named = RegionalStampReader::Formats();
            named->date = "M/d/yyyy";
            return named;
        }
    };
    // Reads no afternoon at all.
    struct NoAfternoon : doubles::RegionalStampReader {
        using RegionalStampReader::RegionalStampReader;
        std::optional<Civil> Read(std::string_view text) override {
            const auto at = RegionalStampReader::Read(text);
            return at && (*at % kDaySeconds) >= 12 * 3600 ? std::nullopt : at;
        }
    };
    // Names no formats.
    struct NoFormats : doubles::RegionalStampReader {
        using RegionalStampReader::RegionalStampReader;
        std::optional<report::ClockFormats> Formats() override { return std::nullopt; }
    };
    const doubles::RegionalFormats us = Locales()[1].formats;    // 12/13/2026 9:05:09 PM
    const doubles::RegionalFormats day = Locales()[0].formats;   // 13/12/2026 21:05:09
    MidnightAsNoon noon(us), noonDirect(us);
    NamesAnotherPicture named(day), namedDirect(day);
    NoAfternoon morning(us), morningDirect(us);
    NoFormats none(us), noneDirect(us);
    struct Case {
        const char* name;
        doubles::RegionalStampReader& cached;
        doubles::RegionalStampReader& direct;
        doubles::RegionalFormats formats;
        bool dateAlone;  // the date's picture still read without the parser
    };
    const Case cases[] = {
        {"midnight read as noon", noon, noonDirect, us, true},
        {"another picture named", named, namedDirect, day, false},
        {"no afternoon read", morning, morningDirect, us, false},
        {"no formats named", none, noneDirect, us, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::StampCache cache(c.cached);
        std::mt19937 random(5);
        std::set<std::string> dates, times;
        for (int i = 0; i < 4000; ++i) {
            const Civil t = At(2026, 1, 1) + static_cast<Civil>(random() % 300) * kDaySeconds +
                            static_cast<Civil>(random() % 2000) * 43;
            const std::string stamp = doubles::ClockTextAt(c.formats, t);
            ASSERT_EQ(cache.Read(stamp), c.direct.Read(stamp)) << stamp;
            dates.insert(doubles::FormatDate(report::DateFromDays(report::DayOf(t)), c.formats.shortDate));
            times.insert(doubles::FormatTime(c.formats, static_cast<int>(t % kDaySeconds)));
        }
        // The untrusted picture's parts went to the parser, each about once.
        EXPECT_GE(cache.SystemReads(), static_cast<long>(c.dateAlone ? times.size() : dates.size()));
    }
    // The midnight the picture would read is the parser's noon.
    report::StampCache cache(noon);
    EXPECT_EQ(cache.Read("12/13/2026 12:30:00 AM"), std::optional<Civil>(At(2026, 12, 13, 12, 30)));
}

// Stamps of the user's shape in another picture (a board written before the formats changed)
// are not the picture's, so the parser reads them.
TEST(Stamps, StampsOfTheSameShapeInAnotherPictureGoToTheParser) {
    const doubles::RegionalFormats now = Locales()[0].formats;  // dd/MM/yyyy HH:mm:ss
    doubles::RegionalFormats before = now;
    before.shortDate = "d/M/yyyy";
    before.time = "H:mm:ss";
    doubles::RegionalStampReader cached(now), direct(now);
    report::StampCache cache(cached);
    ASSERT_EQ(cache.Read("13/12/2026 21:05:09"), std::optional<Civil>(At(2026, 12, 13, 21, 5, 9)));
    const long reads = cache.SystemReads();
    struct Case {
        const char* stamp;
        Civil at;
    };
    const Case cases[] = {
        {"5/3/2026 9:05:00", At(2026, 3, 5, 9, 5)},    // neither part in the picture
        {"05/03/2026 9:06:00", At(2026, 3, 5, 9, 6)},  // the time not
        {"5/4/2026 09:05:00", At(2026, 4, 5, 9, 5)},   // the date not
    };
    for (const Case& c : cases) {
        const long before = cache.SystemReads();
        EXPECT_EQ(cache.Read(c.stamp), std::optional<Civil>(c.at)) << c.stamp;
        EXPECT_EQ(cache.SystemReads(), before + 1) << c.stamp;
    }
    EXPECT_EQ(cache.SystemReads(), reads + 3);
    EXPECT_EQ(cache.Read("05/03/2026 09:05:00"), std::optional<Civil>(At(2026, 3, 5, 9, 5)));
    EXPECT_EQ(cache.SystemReads(), reads + 3);  // both parts known by now
}

}  // namespace
