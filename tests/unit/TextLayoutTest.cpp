// The long-text box's lines: word wrap as an edit control makes it, and edits that lay out again
// only what they change, giving the same lines as a layout from scratch.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/win32/toolkit/TextLayout.h"
#include "platform/win32/toolkit/Utf16Positions.h"

namespace {

using win32::TextLayout;

// Every character one pixel wide, however many units it takes; a tab to the next multiple of four.
TextLayout Monospaced(int width) {
    TextLayout layout([](std::u16string_view c, int x) { return c == u"\t" ? 4 - x % 4 : 1; });
    layout.SetWidth(width);
    return layout;
}

std::vector<std::u16string> Lines(const TextLayout& layout) {
    std::vector<std::u16string> lines;
    for (int i = 0; i < layout.LineCount(); ++i)
        lines.push_back(layout.Text().substr(static_cast<std::size_t>(layout.LineStart(i)),
                                             static_cast<std::size_t>(layout.LineEnd(i) - layout.LineStart(i))));
    return lines;
}

struct WrapCase {
    const char16_t* text;
    int width;
    std::vector<std::u16string> lines;
};

TEST(TextLayout, WrapsAfterTheLastBlankThatFitsOrInsideALongWord) {
    const WrapCase cases[] = {
        {u"", 10, {u""}},
        {u"abc def ghi", 7, {u"abc def ", u"ghi"}},
        {u"abc def ghi", 6, {u"abc ", u"def ", u"ghi"}},
        {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},                  // a word longer than the line
        {u"ab    cd", 3, {u"ab    ", u"cd"}},                           // blanks stay at the end of their line
        {u"a // b\r\n\r\nc", 10, {u"a // b", u"", u"c"}},              // "\r\n" ends a paragraph
        {u"abc\r\n", 10, {u"abc", u""}},
        {u"a\tb", 4, {u"a\t", u"b"}},                                   // a tab runs to the next stop
        {u"x", 0, {u"x"}},                                              // a character goes on every line
        {u"a\U0001F600b", 2, {u"a\U0001F600", u"b"}},                   // a surrogate pair stays whole
        {u"ae\u0301\u0301b", 2, {u"ae\u0301\u0301", u"b"}},              // a letter keeps its marks
        {u"e\u0301\u0301\u0301", 1, {u"e\u0301\u0301\u0301"}},            // wider than the line, still whole
        {u"\U0001F468\u200D\U0001F469\U0001F600", 1, {u"\U0001F468\u200D\U0001F469", u"\U0001F600"}},
        {u"12/08/2004 21:03:10 // 12/08/2004 21:40:52", 20, {u"12/08/2004 21:03:10 ", u"// 12/08/2004 ", u"21:40:52"}},
    };
    for (const WrapCase& c : cases) {
        TextLayout layout = Monospaced(c.width);
        layout.SetText(c.text);
        EXPECT_EQ(Lines(layout), c.lines) << "width " << c.width;
    }
}

TEST(TextLayout, PlacesAndMovesTheCaretAsAnEditControlDoes) {
    TextLayout layout = Monospaced(6);
    layout.SetText(u"abc def ghi\r\nxy");
    // Lines: "abc " (0), "def " (4), "ghi" (8), "xy" (13).
    EXPECT_EQ(layout.LineOf(4), 1) << "at a wrap the caret begins the next line";
    EXPECT_EQ(layout.LineOf(11), 2) << "before the line break";
    EXPECT_EQ(layout.LineOf(13), 3);
    EXPECT_EQ(layout.XOf(6), 2);
    EXPECT_EQ(layout.OffsetAt(1, 2), 6);
    EXPECT_EQ(layout.OffsetAt(2, 100), 11) << "past the end of a paragraph's line: before its \\r\\n";
    EXPECT_EQ(layout.OffsetAt(0, 100), 3) << "past the end of a wrapped line: still on it";
    EXPECT_EQ(layout.NextWord(0), 4);
    EXPECT_EQ(layout.NextWord(8), 11);
    EXPECT_EQ(layout.NextWord(11), 13) << "the line break is a stop";
    EXPECT_EQ(layout.PreviousWord(13), 11);
    EXPECT_EQ(layout.PreviousWord(7), 4);
    EXPECT_EQ(layout.WordAt(5), (std::pair<int, int>{4, 7}));
}

// Random edits of a long one-paragraph text (the shape of the HB text), each compared with a
// layout made from scratch; no line starts inside a character.
TEST(TextLayout, AnEditGivesTheLinesOfALayoutFromScratch) {
    std::mt19937 random(16);
    std::u16string text;
    for (int i = 0; i < 100; ++i) text += u"13/12/2026 10:00:00 // 13/12/2026 10:00:01 // 0 H 0 min. 1 s. // ";
    // With characters of more than one unit, and marks that join the character before them.
    const std::u16string pieces[] = {u"", u" ", u"x", u"//", u"\r\n", u"word ", u"\t", u"longerwordthanaline",
                                     u"\U0001F600", u"e\u0301", u"\u0301", u"\u200D\U0001F469", u"\xD83D"};
    for (int width : {1, 9, 40}) {
        TextLayout edited = Monospaced(width);
        edited.SetText(text);
        for (int step = 0; step < 200; ++step) {
            const int start = static_cast<int>(random() % static_cast<unsigned>(edited.Length() + 1));
            const int end = std::min(edited.Length(), start + static_cast<int>(random() % 6));
            edited.Replace(start, end, pieces[random() % std::size(pieces)]);
            TextLayout fresh = Monospaced(width);
            fresh.SetText(edited.Text());
            ASSERT_EQ(Lines(edited), Lines(fresh)) << "width " << width << ", step " << step;
            for (int line = 0; line < edited.LineCount(); ++line)
                ASSERT_TRUE(win32::IsCaretStop(edited.Text(), edited.LineStart(line))) << "line " << line << ", step " << step;
        }
    }
}

}  // namespace
