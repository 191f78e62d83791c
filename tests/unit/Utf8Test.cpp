// The one reading of UTF-8: where a sequence is whole, at the edges of each length's range, and
// the same characters read backwards as forwards, also in malformed text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/win32/toolkit/Utf16Positions.h"
#include "ui/Utf8.h"

namespace {

struct SequenceCase {
    const char* bytes;
    std::size_t length;  // of the sequence at 0; 0 malformed
    int utf16Units;      // the whole text, each malformed byte one U+FFFD
};

const SequenceCase kSequences[] = {
    {"A", 1, 1},
    {"\x7F", 1, 1},
    {"\xC2\x80", 2, 1},              // U+0080, the first of two bytes
    {"\xDF\xBF", 2, 1},              // U+07FF
    {"\xC0\x80", 0, 2},              // overlong
    {"\xC1\xBF", 0, 2},              // overlong
    {"\xE0\xA0\x80", 3, 1},          // U+0800, the first of three bytes
    {"\xE0\x9F\xBF", 0, 3},          // overlong
    {"\xED\x9F\xBF", 3, 1},          // U+D7FF
    {"\xED\xA0\x80", 0, 3},          // a surrogate
    {"\xEF\xBF\xBF", 3, 1},          // U+FFFF
    {"\xF0\x90\x80\x80", 4, 2},      // U+10000, the first of four bytes
    {"\xF0\x8F\xBF\xBF", 0, 4},      // overlong
    {"\xF0\x9F\x98\x80", 4, 2},      // U+1F600
    {"\xF4\x8F\xBF\xBF", 4, 2},      // U+10FFFF, the last code point
    {"\xF4\x90\x80\x80", 0, 4},      // above U+10FFFF
    {"\xF5\x80\x80\x80", 0, 4},      // no such lead
    {"\xF8\x88\x80\x80\x80", 0, 5},  // five bytes are no UTF-8
    {"\x80", 0, 1},                  // a stray continuation byte
    {"\xE2\x82", 0, 2},              // cut off
    {"\xE2\x82" "A", 0, 3},          // cut off by another character
    {"\xF0\x9F\x98" "A", 0, 4},
};

TEST(Utf8, EachLengthIsWholeWithinItsRangeAndMalformedOutsideIt) {
    for (const SequenceCase& c : kSequences) {
        const std::string s = c.bytes;
        EXPECT_EQ(ui::Utf8SequenceLength(s, 0), c.length) << testing::PrintToString(s);
        EXPECT_EQ(ui::Utf8CharLength(s, 0), c.length == 0 ? 1u : c.length) << testing::PrintToString(s);
        EXPECT_EQ(ui::IsUtf8(s), c.length == s.size()) << testing::PrintToString(s);
        EXPECT_EQ(win32::Utf16Units(s, static_cast<int>(s.size())), c.utf16Units) << testing::PrintToString(s);
        EXPECT_EQ(ui::Utf16Units(s), c.utf16Units) << testing::PrintToString(s);
        EXPECT_EQ(ui::Utf16Units("ab" + s + "c", 2), 2u) << testing::PrintToString(s);  // the first two bytes
    }
    EXPECT_EQ(ui::Utf8SequenceLength("A", 1), 0u);
    EXPECT_EQ(ui::Utf8CharLength("A", 1), 0u);
    EXPECT_TRUE(ui::IsUtf8(""));
}

// Read backwards from every place where the forward reading puts a character's start, the
// character before is the one the forward reading made.
TEST(Utf8, ReadingBackFromAnyCharacterStartFindsTheCharacterBefore) {
    const std::string pieces[] = {"/", " ", "a", "\x80", "\xC3", "\xA9", "\xE2", "\x82", "\xAC", "\xF0", "\x9F",
                                  "\x98", "\xED", "\xA0", "\xF4", "\x90", "\xC3\xA9", "\xF0\x9F\x98\x80"};
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        const auto length = random() % 16;
        for (std::uint32_t k = 0; k < length; ++k) s += pieces[random() % std::size(pieces)];
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < s.size(); i += ui::Utf8CharLength(s, i)) starts.push_back(i);
        starts.push_back(s.size());
        for (std::size_t k = 1; k < starts.size(); ++k) {
            ASSERT_EQ(ui::Utf8CharStart(s, 0, starts[k]), starts[k - 1])
                << testing::PrintToString(s) << " at " << starts[k];
            ASSERT_EQ(ui::Utf8CharStart(s, starts[k - 1], starts[k]), starts[k - 1]) << testing::PrintToString(s);
        }
        ASSERT_EQ(ui::Utf8CharStart(s, 0, 0), 0u);
    }
}

}  // namespace
