// Money in exact decimals: the rate as the user types it (regional separator and grouping), as
// the store keeps it, and a cost rounded once to the currency's digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "report/Money.h"

namespace {

using report::Decimal;

constexpr const char* kNbsp = "\xC2\xA0";    // U+00A0
constexpr const char* kNnbsp = "\xE2\x80\xAF";  // U+202F, as French Windows groups digits

TEST(MoneyRate, ReadInTheUsersSeparatorAndGrouping) {
    struct Case {
        std::string text;
        const char* separator;
        const char* grouping;
        std::optional<Decimal> value;
    } cases[] = {
        {"1.25", ".", ",", Decimal{125, 2}},
        {"1,25", ",", kNbsp, Decimal{125, 2}},
        {"1.50", ".", ",", Decimal{15, 1}},  // kept without trailing zeros
        {",5", ",", kNbsp, Decimal{5, 1}},
        {"3,", ",", kNbsp, Decimal{3, 0}},
        {"0", ".", ",", Decimal{0, 0}},
        {"0.000", ".", ",", Decimal{0, 0}},
        {"007", ".", ",", Decimal{7, 0}},
        // Grouped as the region writes numbers, the no-break spaces as the system writes them.
        {"1 000,5", ",", " ", Decimal{10005, 1}},
        {std::string("1") + kNbsp + "000,5", ",", " ", Decimal{10005, 1}},
        {std::string("1") + kNnbsp + "000" + kNnbsp + "000,25", ",", kNnbsp, Decimal{100000025, 2}},
        {"1 000,5", ",", kNnbsp, Decimal{10005, 1}},  // a plain blank for a blank of any kind
        {"1,000.5", ".", ",", Decimal{10005, 1}},
        {"1.000,5", ",", ".", Decimal{10005, 1}},
        {std::string("1") + kNbsp + "000.5", ".", ",", Decimal{10005, 1}},
        {"1,000,000,000", ".", ",", Decimal{1'000'000'000, 0}},
        {std::string("1") + kNnbsp + "000" + kNnbsp + "000" + kNnbsp + "000", ",", kNnbsp, Decimal{1'000'000'000, 0}},
        // A mark out of place is no grouping: "1,50" in English is not 150.
        {"1,50", ".", ",", std::nullopt},
        {"1,0000", ".", ",", std::nullopt},
        {"1000,000", ".", ",", std::nullopt},
        {",100", ".", ",", std::nullopt},
        {"100,", ".", ",", std::nullopt},
        {"1,,000", ".", ",", std::nullopt},
        {"1.000,5", ".", ",", std::nullopt},      // the grouping mark after the separator
        {"1 000,5", ",", ".", std::nullopt},      // a blank where the region groups with a point
        {"1 000", ".", "", std::nullopt},         // no grouping at all: the store's own form
        {"1,25", ".", "", std::nullopt},
        // Not numbers.
        {"", ".", ",", std::nullopt},
        {",", ",", kNbsp, std::nullopt},
        {"1,2,3", ",", kNbsp, std::nullopt},
        {"-1", ".", ",", std::nullopt},
        {" 1", ".", ",", std::nullopt},
        {"1e3", ".", ",", std::nullopt},
        {"nan", ".", ",", std::nullopt},
        {std::string(70, '1'), ".", ",", std::nullopt},
        // The greatest rate, and past it.
        {"1000000000", ".", ",", Decimal{1'000'000'000, 0}},
        {"1000000000.000", ".", ",", Decimal{1'000'000'000, 0}},
        {"1000000000.001", ".", ",", std::nullopt},
        {"1000000001", ".", ",", std::nullopt},
        {"00000000000001", ".", ",", Decimal{1, 0}},
        // Nine decimals kept, the tenth rounds half away from zero.
        {"0.123456789", ".", ",", Decimal{123456789, 9}},
        {"0.1234567894", ".", ",", Decimal{123456789, 9}},
        {"0.1234567895", ".", ",", Decimal{12345679, 8}},
        {"999999999.9999999999", ".", ",", Decimal{1'000'000'000, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::ReadDecimal(c.text, c.separator, c.grouping), c.value)
            << c.text << " with " << c.separator << " and " << c.grouping;
}

TEST(MoneyRate, WrittenWithAPointForTheStoreAndTheSeparatorForTheUser) {
    struct Case {
        Decimal value;
        const char* stored;
        const char* shownFrench;
    } cases[] = {
        {{10005, 1}, "1000.5", "1000,5"},
        {{125, 2}, "1.25", "1,25"},
        {{5, 3}, "0.005", "0,005"},
        {{1'000'000'000, 0}, "1000000000", "1000000000"},
        {{123456789, 9}, "0.123456789", "0,123456789"},
        {{0, 0}, "0", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report::DecimalText(c.value), c.stored);
        EXPECT_EQ(report::DecimalText(c.value, ","), c.shownFrench);
        EXPECT_EQ(report::ReadDecimal(c.stored, "."), c.value) << c.stored;  // the store reads back what it wrote
    }
    EXPECT_EQ(report::GroupedText(1'000'000'000, kNnbsp), "1\xE2\x80\xAF" "000\xE2\x80\xAF" "000\xE2\x80\xAF" "000");
    EXPECT_EQ(report::GroupedText(1'000'000'000, ","), "1,000,000,000");
    EXPECT_EQ(report::GroupedText(1'000'000'000, ""), "1000000000");
    EXPECT_EQ(report::GroupedText(999, ","), "999");
    EXPECT_EQ(report::GroupedText(1000, ","), "1,000");
}

TEST(MoneyCost, RoundedOnceHalfAwayFromZeroToTheCurrencysDigits) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    const Decimal oneFifty{15, 1};
    struct Case {
        std::int64_t seconds;
        Decimal rate;
        int digits;
        std::int64_t units;
    } cases[] = {
        // 1.50 an hour is 0.0004166... a second: the half cents round up.
        {12, oneFifty, 2, 1},   // 0.005
        {36, oneFifty, 2, 2},   // 0.015
        {60, oneFifty, 2, 3},   // 0.025
        {11, oneFifty, 2, 0},   // 0.00458...
        {84, oneFifty, 2, 4},   // 0.035
        {3600, oneFifty, 2, 150},
        {12, oneFifty, 3, 5},    // three digits: 0.005 as it is
        {1800, {1, 0}, 0, 1},    // no digits: 0.5 rounds to 1
        {1799, {1, 0}, 0, 0},
        {0, oneFifty, 2, 0},
        {-5, oneFifty, 2, 0},
        {3600, {0, 0}, 2, 0},
        {1, {1, 9}, 2, 0},                              // 0.000000001 an hour
        {3600, {1, 9}, 9, 1},
        {359'999'940, {1'000'000'000, 0}, 2, 9'999'998'333'333'333},  // 99,999 h 59 min at the greatest rate
        {359'999'940, {1'000'000'000, 0}, 9, kMost},    // more than an int64 holds
        {kMost, {1'000'000'000, 0}, 2, kMost},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::CostOf(c.seconds, c.rate, c.digits), c.units)
            << c.seconds << " s at " << report::DecimalText(c.rate) << " to " << c.digits << " digits";
    EXPECT_EQ(report::AddCost(kMost - 1, 5), kMost);
    EXPECT_EQ(report::AddCost(2, 3), 5);
}

}  // namespace
