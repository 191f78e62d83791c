// The ranges a UI Automation client walks the long-text box by: whole characters as the caret
// steps them, words as Ctrl+arrows step, wrapped lines with their break, paragraphs, the text;
// and ranges kept over edits that shorten the text.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/toolkit/TextLayout.h"
#include "platform/win32/toolkit/TextUnits.h"

namespace {

using win32::TextLayout;
using win32::TextSpan;
using win32::TextUnit;

// One pixel a character, however many units it takes.
TextLayout Laid(const std::u16string& text, int width = 1000) {
    TextLayout layout([](std::u16string_view, int) { return 1; });
    layout.SetWidth(width);
    layout.SetText(text);
    return layout;
}

std::u16string Of(const TextLayout& layout, TextSpan span) {
    return layout.Text().substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.end - span.start));
}

struct ExpandCase {
    const char16_t* text;
    int width;
    TextUnit unit;
    int at;
    const char16_t* unitText;
};

TEST(TextUnits, ExpandsToTheUnitAroundTheStart) {
    const ExpandCase cases[] = {
        // Characters as a reader sees them: a pair, a letter with its mark, CR LF.
        {u"a\U0001F600b", 1000, TextUnit::Character, 1, u"\U0001F600"},
        {u"a\U0001F600b", 1000, TextUnit::Character, 2, u"\U0001F600"},  // from inside the pair
        {u"e\u0301x", 1000, TextUnit::Character, 0, u"e\u0301"},
        {u"a\r\nb", 1000, TextUnit::Character, 1, u"\r\n"},
        {u"ab", 1000, TextUnit::Character, 2, u""},  // the text's end: nothing after it
        // Words with their blanks, as Ctrl+Right steps.
        {u"one two  three", 1000, TextUnit::Word, 0, u"one "},
        {u"one two  three", 1000, TextUnit::Word, 5, u"two  "},
        {u"one two  three", 1000, TextUnit::Word, 4, u"two  "},
        {u"one two  three", 1000, TextUnit::Word, 12, u"three"},
        {u"one two", 1000, TextUnit::Format, 5, u"two"},  // format: as a word
        // Lines as wrapped on the screen, the paragraph's break with the last.
        {u"abc def ghi\r\nxyz", 8, TextUnit::Line, 2, u"abc def "},
        {u"abc def ghi\r\nxyz", 8, TextUnit::Line, 8, u"ghi\r\n"},
        {u"abc def ghi\r\nxyz", 8, TextUnit::Line, 16, u"xyz"},  // the end: the last line
        {u"ab\r\n", 1000, TextUnit::Line, 4, u""},                // an empty last line
        // Paragraphs up to and with their "\r\n", whatever the wrap.
        {u"abc def ghi\r\nxyz", 8, TextUnit::Paragraph, 9, u"abc def ghi\r\n"},
        {u"abc def ghi\r\nxyz", 8, TextUnit::Paragraph, 13, u"xyz"},
        {u"abc def ghi\r\nxyz", 8, TextUnit::Paragraph, 16, u"xyz"},
        {u"p\r\nq\r\n", 1000, TextUnit::Paragraph, 1, u"p\r\n"},
        {u"one two", 1000, TextUnit::Page, 3, u"one two"},  // page: the whole text
        {u"one two", 1000, TextUnit::Document, 7, u"one two"},
        {u"", 1000, TextUnit::Line, 0, u""},
    };
    for (const auto& c : cases) {
        const TextLayout layout = Laid(c.text, c.width);
        EXPECT_EQ(Of(layout, win32::EnclosingUnit(layout, c.unit, {c.at, c.at})), c.unitText)
            << "unit " << static_cast<int>(c.unit) << " at " << c.at;
    }
}

struct MoveCase {
    const char16_t* text;
    TextUnit unit;
    TextSpan from;
    int count;
    int moved;
    TextSpan to;
};

TEST(TextUnits, MovesARangeByWholeUnitsAndSaysHowFar) {
    const MoveCase cases[] = {
        // An empty range (the caret) steps over boundaries and stays empty.
        {u"a\U0001F600b", TextUnit::Character, {0, 0}, 2, 2, {3, 3}},
        {u"a\U0001F600b", TextUnit::Character, {4, 4}, -1, -1, {3, 3}},
        {u"ab", TextUnit::Character, {1, 1}, 5, 1, {2, 2}},  // stops at the end
        {u"ab", TextUnit::Character, {1, 1}, -5, -1, {0, 0}},
        {u"one two three", TextUnit::Word, {0, 0}, 2, 2, {8, 8}},
        // A range with text becomes the unit reached, from the unit its start is in.
        {u"one two three", TextUnit::Word, {5, 6}, 1, 1, {8, 13}},
        {u"one two three", TextUnit::Word, {5, 6}, -1, -1, {0, 4}},
        {u"one two three", TextUnit::Word, {0, 4}, 9, 2, {8, 13}},  // never past the last word
        {u"e\u0301xy", TextUnit::Character, {0, 1}, 1, 1, {2, 3}},
        {u"p\r\nq\r\nr", TextUnit::Paragraph, {0, 3}, 1, 1, {3, 6}},
        {u"one two", TextUnit::Document, {0, 7}, 1, 0, {0, 7}},
        {u"one two", TextUnit::Word, {2, 2}, 0, 0, {2, 2}},
    };
    for (const auto& c : cases) {
        const TextLayout layout = Laid(c.text);
        TextSpan span = c.from;
        EXPECT_EQ(win32::MoveSpan(layout, c.unit, span, c.count), c.moved)
            << "unit " << static_cast<int>(c.unit) << " from " << c.from.start << "," << c.from.end << " by " << c.count;
        EXPECT_EQ(span, c.to) << "unit " << static_cast<int>(c.unit) << " from " << c.from.start << "," << c.from.end;
    }
}

TEST(TextUnits, MovesOneEndAndTakesTheOtherWhereItPasses) {
    const TextLayout layout = Laid(u"one two three");
    TextSpan span{4, 7};
    EXPECT_EQ(win32::MoveSpanEnd(layout, TextUnit::Word, span, false, 1), 1);
    EXPECT_EQ(span, (TextSpan{4, 8}));  // to the next word's start, over the blank
    EXPECT_EQ(win32::MoveSpanEnd(layout, TextUnit::Character, span, true, -2), -2);
    EXPECT_EQ(span, (TextSpan{2, 8}));
    // The end moved back before the start, as far as the text goes: both stand there.
    EXPECT_EQ(win32::MoveSpanEnd(layout, TextUnit::Word, span, false, -3), -2);
    EXPECT_EQ(span, (TextSpan{0, 0}));
    EXPECT_EQ(win32::MoveSpanEnd(layout, TextUnit::Document, span, true, 1), 1);
    EXPECT_EQ(span, (TextSpan{13, 13}));
}

TEST(TextUnits, AScreenReadersWalkOverTheWholeTextByCharacterEndsAtItsEnd) {
    // A reader reads on by Move(character, 1) after Expand: each character once, whole.
    const TextLayout layout = Laid(u"a\U0001F600e\u0301\r\nz");
    TextSpan span = win32::EnclosingUnit(layout, TextUnit::Character, {0, 0});
    std::u16string read = Of(layout, span);
    int steps = 0;
    while (win32::MoveSpan(layout, TextUnit::Character, span, 1) == 1 && steps++ < 100) read += u"|" + Of(layout, span);
    EXPECT_EQ(read, u"a|\U0001F600|e\u0301|\r\n|z");
}

TEST(TextUnits, ARangeKeptOverAnEditIsClampedIntoTheShorterText) {
    TextLayout layout = Laid(u"one two three");
    const TextSpan kept{8, 13};
    layout.Replace(3, 13, u"");
    EXPECT_EQ(win32::ClampSpan(layout, kept), (TextSpan{3, 3}));
    TextSpan span = kept;
    EXPECT_EQ(win32::MoveSpan(layout, TextUnit::Word, span, -1), -1);
    EXPECT_EQ(span, (TextSpan{0, 0}));
    EXPECT_EQ(win32::EnclosingUnit(layout, TextUnit::Line, {50, 60}), (TextSpan{0, 3}));
    EXPECT_EQ(win32::ClampSpan(layout, {-4, -2}), (TextSpan{0, 0}));
    EXPECT_EQ(win32::ClampSpan(layout, {2, 1}), (TextSpan{2, 2}));
}

TEST(TextUnits, FindsTextInsideTheRangeOnly) {
    const std::u16string text = u"abc abc abc";
    EXPECT_EQ(win32::FindInSpan(text, u"abc", {0, 11}, false), (TextSpan{0, 3}));
    EXPECT_EQ(win32::FindInSpan(text, u"abc", {0, 11}, true), (TextSpan{8, 11}));
    EXPECT_EQ(win32::FindInSpan(text, u"abc", {1, 10}, false), (TextSpan{4, 7}));
    EXPECT_EQ(win32::FindInSpan(text, u"abc", {1, 10}, true), (TextSpan{4, 7}));
    EXPECT_FALSE(win32::FindInSpan(text, u"abc", {5, 10}, false).has_value());
    EXPECT_FALSE(win32::FindInSpan(text, u"", {0, 11}, false).has_value());
    EXPECT_FALSE(win32::FindInSpan(text, u"abc", {9, 40}, false).has_value());
}

}  // namespace
