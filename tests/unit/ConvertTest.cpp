// Numbers held as text: the user's separator, 15 (or 7) significant digits, the classic
// runtime's exponent form, and a parse that accepts exactly what the conversion writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/Convert.h"
#include "doubles/Doubles.h"
#include "ui/Controls.h"

namespace {

using core::NumToText;
using core::SingleToText;
using core::TextToNum;

// These two locales differ just in the decimal separator they are given, so a result that varies
// between them shows where the separator was applied.
const doubles::FakeRegional kEnglish(".");
const doubles::FakeRegional kFrench(",");

// A value with the text expected under kEnglish and under kFrench. The single-precision test uses
// it too: a float widens to double exactly, so casting back gives the same float.
struct NumCase {
    double value;
    const char* english;
    const char* french;
};

// Expected texts as the classic OLE runtime writes them (VarBstrFromR8), except that the
// exponent form takes the user's separator as well.
TEST(NumToText, WritesFifteenSignificantDigitsInTheUsersLocale) {
    // The rows sit on the edges of the plain form. 999999999999999 still fits 15 digits and stays
    // plain, while 1e15 needs a sixteenth and takes the exponent. At the small end 0.0001 stays
    // plain and 0.00001 becomes 1E-05. Minus zero loses its sign.
    const NumCase cases[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0, "1", "1"},
        {-1.0, "-1", "-1"},
        {3725.5, "3725.5", "3725,5"},
        {-2.5, "-2.5", "-2,5"},
        {86400.0, "86400", "86400"},
        {12345678.9, "12345678.9", "12345678,9"},
        {0.1 + 0.2, "0.3", "0,3"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3, "0.666666666666667", "0,666666666666667"},
        {-1.0 / 3, "-0.333333333333333", "-0,333333333333333"},
        {99999.99999999999, "100000", "100000"},  // rounding carries into a new digit
        {123456789012345.0, "123456789012345", "123456789012345"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {1e15, "1E+15", "1E+15"},
        {1e16, "1E+16", "1E+16"},
        {-1e16, "-1E+16", "-1E+16"},
        {1234567890123456789.0, "1.23456789012346E+18", "1,23456789012346E+18"},
        {1e300, "1E+300", "1E+300"},
        {0.0001, "0.0001", "0,0001"},
        {0.00012, "0.00012", "0,00012"},
        {0.00001, "1E-05", "1E-05"},
        {1.5e-7, "1.5E-07", "1,5E-07"},
        {1e-15, "1E-15", "1E-15"},
    };
    for (const NumCase& c : cases) {
        EXPECT_EQ(NumToText(c.value, kEnglish), c.english) << c.english;
        EXPECT_EQ(NumToText(c.value, kFrench), c.french) << c.french;
    }
}

TEST(SingleToText, WritesSevenSignificantDigits) {
    // The same edges with 7 digits: 9999999 stays plain and 10000000 turns to 1E+07. 12345678 has
    // one digit too many, so it is rounded to 1.234568 before the exponent is added.
    const NumCase cases[] = {
        {0.0f, "0", "0"},
        {840.0f, "840", "840"},
        {-150.5f, "-150.5", "-150,5"},
        {0.1f, "0.1", "0,1"},
        {1234567.0f, "1234567", "1234567"},
        {9999999.0f, "9999999", "9999999"},
        {10000000.0f, "1E+07", "1E+07"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {16777216.0f, "1.677722E+07", "1,677722E+07"},
        {1e-5f, "1E-05", "1E-05"},
    };
    for (const NumCase& c : cases) {
        EXPECT_EQ(SingleToText(static_cast<float>(c.value), kEnglish), c.english) << c.english;
        EXPECT_EQ(SingleToText(static_cast<float>(c.value), kFrench), c.french) << c.french;
    }
    EXPECT_EQ(SingleToText(-0.0f, kEnglish), "0");
}

TEST(NumToText, ValuesThatAreNoNumberGiveTextsThatReadBackAsNoNumber) {
    // Neither infinity nor NaN may come back as a usable number: the text written for each has to
    // be non-empty and has to make TextToNum throw.
    const double odd[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (double v : odd) {
        const std::string text = NumToText(v, kEnglish);
        EXPECT_FALSE(text.empty());
        EXPECT_THROW(TextToNum(text, kEnglish), ui::Error) << text;
    }
    EXPECT_EQ(NumToText(std::numeric_limits<double>::infinity(), kEnglish), "1.#INF");
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(TextToNum, ReadsBlanksSignDigitsSeparatorFractionAndExponent) {
    // Digits may be missing on one side of the separator, as in ".5" and "5.". A value too small
    // for a double, 1E-400, reads as 0 and is no error, and a zero mantissa gives 0 however large
    // its exponent.
    const ParseCase english[] = {
        {"12", 12},        {" 12 ", 12},    {"\t7", 7},         {"+3", 3},          {"-2.5", -2.5},
        {"3725.5", 3725.5}, {".5", 0.5},     {"5.", 5},          {"007", 7},         {"1E+16", 1e16},
        {"1e16", 1e16},    {"1.5e3", 1500}, {"-1.5E-07", -1.5e-7}, {"0.0001", 0.0001}, {"1E-400", 0},
        {"0E+999999", 0},  {"4294967295", 4294967295.0},
    };
    // EXPECT_EQ compares the doubles exactly, with no tolerance, so a parse that is off by the
    // last bit fails.
    for (const ParseCase& c : english) EXPECT_EQ(TextToNum(c.text, kEnglish), c.value) << c.text;

    const ParseCase french[] = {
        {"3725,5", 3725.5}, {"-0,25", -0.25}, {" 12,5 ", 12.5}, {"1,5E-07", 1.5e-7}, {",5", 0.5}, {"1E+16", 1e16},
    };
    for (const ParseCase& c : french) EXPECT_EQ(TextToNum(c.text, kFrench), c.value) << c.text;
}

TEST(TextToNum, MinusZeroReadsAsPlainZero) {
    // The sign bit is tested directly because -0.0 == 0.0 is true, and a plain comparison would
    // let a minus zero through.
    EXPECT_FALSE(std::signbit(TextToNum("-0", kEnglish)));
    EXPECT_FALSE(std::signbit(TextToNum("-0.000", kEnglish)));
}

TEST(TextToNum, AnythingElseIsAnError) {
    // Blanks are accepted around a number but not inside it, and grouping separators, hexadecimal
    // and non-ASCII digits are refused. 1E400 is too large and throws, unlike 1E-400, which reads
    // as 0. "1.#INF" is the very text NumToText writes for infinity.
    const char* english[] = {"",   " ",   "abc",  "12,5", "1.2.3", "-",    "+",      ".",      "1E",     "1E+",
                             "E5", "1 2", "12a",  "0x10", "--1",   "+-1",  "1.#INF", "1E400",  "12 .5",  "1e5.5",
                             "١٢",  "1,000", "5%", "$5"};
    for (const char* t : english) EXPECT_THROW(TextToNum(t, kEnglish), ui::Error) << '"' << t << '"';

    // The point is no second choice under a comma locale: "3725.5" throws here although kEnglish
    // reads it.
    const char* french[] = {"12.5", "3725.5", "1,2,3", "1 000,5", ""};
    for (const char* t : french) EXPECT_THROW(TextToNum(t, kFrench), ui::Error) << '"' << t << '"';
}

TEST(TextToNum, NumOr0CountsWhatDoesNotConvertAs0) {
    EXPECT_EQ(core::NumOr0("3725,5", kFrench), 3725.5);
    // The whole text has to convert. Under the wrong locale the result is 0, not the 3725 that
    // stands before the comma.
    EXPECT_EQ(core::NumOr0("3725,5", kEnglish), 0);
    EXPECT_EQ(core::NumOr0("", kEnglish), 0);
    EXPECT_EQ(core::NumOr0("abc", kFrench), 0);
}

// Any number of at most 15 significant digits comes back exactly, in both locales, over a wide
// range of magnitudes.
TEST(NumToText, ReadsBackAsTheSameNumber) {
    // A fixed seed repeats the same sequence on the next run, so a failure can be reproduced.
    std::mt19937_64 random(20260213);
    // The upper bound is the largest 15-digit integer. A double preserves any decimal of up to 15
    // significant digits within its range, which is why exact equality can be asked for below. One
    // more digit would break that.
    std::uniform_int_distribution<long long> mantissa(1, 999999999999999LL);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const std::string decimal = std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
        double value = 0;
        // from_chars ignores the locale and gives the nearest double, so the expected value does
        // not depend on the conversions under test.
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
        if (i % 2) value = -value;
        for (const auto* regional : {&kEnglish, &kFrench}) {
            const std::string text = NumToText(value, *regional);
            // ASSERT leaves the test at the first mismatch, where EXPECT could report up to 40000
            // of them.
            ASSERT_EQ(TextToNum(text, *regional), value) << decimal << " wrote " << text;
        }
    }
}

// Every double, even one that needs more than 15 digits, settles after one trip: the text read
// back writes the same text again.
TEST(NumToText, TextIsStableOverATrip) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 20000; ++i) {
        // ldexp multiplies by a power of two, which keeps the random fraction bits. Most such
        // values need more than 15 digits, so the number itself may change on the trip, and the
        // texts are compared instead.
        const double value = std::ldexp(unit(random), exponent(random));
        const std::string text = NumToText(value, kFrench);
        ASSERT_EQ(NumToText(TextToNum(text, kFrench), kFrench), text);
    }
    // Seven digits are enough for this float: the text reads back as the double nearest 1234.567,
    // and narrowing that gives the original float again.
    const float place = 1234.567f;
    EXPECT_EQ(static_cast<float>(TextToNum(SingleToText(place, kFrench), kFrench)), place);
}

TEST(NumToText, ASeparatorOfSeveralBytesOrNoneStillReadsBack) {
    const doubles::FakeRegional arabic("\xD9\xAB");  // U+066B ARABIC DECIMAL SEPARATOR
    // The literal is split before the 5 because a hex escape takes in every hex digit that
    // follows: "\xAB5" would be read as a single escape.
    EXPECT_EQ(NumToText(2.5, arabic), "2\xD9\xAB" "5");
    EXPECT_EQ(TextToNum("2\xD9\xAB" "5", arabic), 2.5);
    EXPECT_THROW(TextToNum("2\xD9", arabic), ui::Error);  // half a separator

    const doubles::FakeRegional none("");  // a damaged locale falls back to "."
    EXPECT_EQ(NumToText(2.5, none), "2.5");
    EXPECT_EQ(TextToNum("2.5", none), 2.5);
}

TEST(BoolText, TrueAndFalseReadInAnyCase) {
    EXPECT_EQ(core::BoolToText(true), "True");
    EXPECT_EQ(core::BoolToText(false), "False");
    for (const char* t : {"True", "TRUE", "true", "tRuE"}) EXPECT_TRUE(core::TextToBool(t)) << t;
    for (const char* t : {"False", "FALSE", "false"}) EXPECT_FALSE(core::TextToBool(t)) << t;
    // Letter case is ignored, but nothing else is: blanks are not trimmed as they are for numbers,
    // digits do not stand for a truth value, and a longer or shortened word throws.
    for (const char* t : {"", "yes", "1", "-1", "0", " True", "Truex", "Fals"})
        EXPECT_THROW(core::TextToBool(t), ui::Error) << '"' << t << '"';
}

// Two times added part by part carry once: the total's count and Times Work's sum alike.
TEST(CarrySixties, EachPartCarriesOnceMinutesFirst) {
    struct Case {
        core::TimeParts sum, carried;
    };
    // The damaged base can be followed by hand: 130 minutes give one hour and leave 70, the 70
    // seconds give one minute and leave 10, and the resulting 71 minutes give a second hour and
    // leave 11. Seconds carry a single time, so 125 leaves 65, which is still above 59. Replacing
    // the carry with a full division would change that row.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{0, 59, 59}, {0, 59, 59}},
        {{0, 60, 0}, {1, 0, 0}},
        {{0, 0, 60}, {0, 1, 0}},
        {{0, 59, 60}, {1, 0, 0}},        // the seconds' minute makes an hour
        {{5, 118, 118}, {6, 59, 58}},    // the most two times below 60 can give
        {{0, 130, 70}, {2, 11, 10}},     // a damaged base: each part carried once only
        {{0, 0, 125}, {0, 1, 65}},
        {{1e15, 60, 60}, {1e15 + 1, 1, 0}},
    };
    for (const Case& c : cases) {
        const core::TimeParts t = core::CarrySixties(c.sum);
        // The parts are streamed one by one so that a failure shows both the sum that went in and
        // the time that came out.
        EXPECT_EQ(t, c.carried) << c.sum.hours << ":" << c.sum.minutes << ":" << c.sum.seconds << " gave " << t.hours
                                << ":" << t.minutes << ":" << t.seconds;
    }
}

}  // namespace
