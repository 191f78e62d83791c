// Where the caret of the long-text box may stand: between the characters a reader sees, so that a
// surrogate pair, a letter with its marks, an emoji sequence, a flag and CR LF each move, go and
// wrap as one; and what Backspace takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/toolkit/TextLayout.h"
#include "platform/win32/toolkit/Utf16Positions.h"

namespace {

struct StopsCase {
    const char16_t* text;
    std::vector<int> stops;  // every place a caret may stand, in order
};

const StopsCase kStops[] = {
    {u"", {0}},
    {u"ab", {0, 1, 2}},
    {u"a\U0001F600b", {0, 1, 3, 4}},                                      // a pair
    {u"\U0002000Bx", {0, 2, 3}},                                          // a CJK character beyond the BMP
    {u"e\u0301\u0302x", {0, 3, 4}},                                       // a letter and two marks
    {u"\u0301a", {0, 1, 2}},                                              // a mark with no letter stands alone
    {u"a\r\nb", {0, 1, 3, 4}},                                            // CR LF is one
    {u"\r\u0301", {0, 1, 2}},                                             // no mark joins a line break
    {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", {0, 8}},              // a family joined by ZWJ
    {u"a\u200D\U0001F469", {0, 2, 4}},                                    // ZWJ after a letter joins nothing
    {u"\U0001F44D\U0001F3FD!", {0, 4, 5}},                                // an emoji and its skin tone
    {u"\u2764\uFE0F", {0, 2}},                                            // a variation selector
    {u"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {0, 4, 8}},             // two flags, letters in pairs
    {u"\U0001F1EB\U0001F1F7\U0001F1E9", {0, 4, 6}},                       // a letter left over
    {u"\u0915\u093F\u0916", {0, 2, 3}},                                   // Devanagari: a consonant and its vowel sign
    {u"\uD55C\uAE00", {0, 1, 2}},                                         // Hangul syllables
    {u"\xD83D" u"a", {0, 1, 2}},                                          // a lone high half
    {u"a\xDE00", {0, 1, 2}},                                              // a lone low half
};

TEST(CaretStops, FallBetweenTheCharactersAReaderSees) {
    for (const StopsCase& c : kStops) {
        const std::u16string_view text = c.text;
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        std::vector<int> stops;
        for (int i = 0; i <= static_cast<int>(text.size()); ++i)
            if (win32::IsCaretStop(text, i)) stops.push_back(i);
        EXPECT_EQ(stops, c.stops);
        // Right and Left (and Delete, which takes what Right steps over) walk the same stops.
        std::vector<int> forward{0}, backward{static_cast<int>(text.size())};
        while (forward.back() < static_cast<int>(text.size())) forward.push_back(win32::NextCaretStop(text, forward.back()));
        while (backward.back() > 0) backward.push_back(win32::PreviousCaretStop(text, backward.back()));
        EXPECT_EQ(forward, c.stops);
        EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), c.stops);
    }
}

TEST(CaretStops, FromInsideACharacterGoToItsEnds) {
    const std::u16string_view text = u"xe\u0301\u0302y";
    EXPECT_EQ(win32::NextCaretStop(text, 2), 4);
    EXPECT_EQ(win32::PreviousCaretStop(text, 3), 1);
    EXPECT_EQ(win32::NextCaretStop(text, 99), 5) << "clamped";
    EXPECT_EQ(win32::PreviousCaretStop(text, -3), 0);
}

struct BackspaceCase {
    const char16_t* text;
    int caret;
    int takesFrom;
};

// Backspace takes one code point, as the system's edit box does: a mistyped accent goes without
// its letter, a pair and CR LF go whole.
TEST(CaretStops, BackspaceTakesOneCodePoint) {
    const BackspaceCase cases[] = {
        {u"ab", 2, 1},
        {u"a\U0001F600", 3, 1},
        {u"e\u0301", 2, 1},
        {u"a\r\n", 3, 1},
        {u"\U0001F468\u200D\U0001F469", 5, 3},
        {u"\xDE00", 1, 0},
        {u"ab", 0, 0},
    };
    for (const BackspaceCase& c : cases)
        EXPECT_EQ(win32::PreviousCodePoint(c.text, c.caret), c.takesFrom) << testing::PrintToString(std::u16string(c.text));
}

// A run of flag letters far longer than any text holds is laid out in time linear in its length
// (each stop looks back a bounded way), its first 32 flags still paired.
TEST(CaretStops, ALongRunOfFlagLettersStaysLinear) {
    std::u16string flags;
    for (int i = 0; i < 200000; ++i) flags += u"\U0001F1EB";
    win32::TextLayout layout([](std::u16string_view, int) { return 1; });
    layout.SetWidth(40);
    layout.SetText(flags);
    EXPECT_GT(layout.LineCount(), 1000);
    for (int i = 0; i <= 128; i += 2) EXPECT_EQ(win32::IsCaretStop(flags, i), i % 4 == 0) << "at " << i;
}

// One pixel a character: a letter's marks add no width, and a click never puts the caret between
// a letter and its mark.
TEST(CaretStops, ALayoutMeasuresAndHitsWholeCharacters) {
    win32::TextLayout layout([](std::u16string_view, int) { return 1; });
    layout.SetWidth(100);
    layout.SetText(u"ae\u0301b\U0001F600c");
    EXPECT_EQ(layout.XOf(1), 1);
    EXPECT_EQ(layout.XOf(3), 2) << "e and its mark: one pixel";
    EXPECT_EQ(layout.XOf(6), 4) << "the pair: one pixel";
    EXPECT_EQ(layout.OffsetAt(0, 2), 3) << "past e with its mark, never between them";
    EXPECT_EQ(layout.OffsetAt(0, 4), 6);
    EXPECT_EQ(layout.Advance(2, 0), 0) << "inside a character";
}

}  // namespace
