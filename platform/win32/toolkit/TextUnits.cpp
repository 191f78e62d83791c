/*
 * Moves offsets and spans over a TextLayout by character, word, line, paragraph or whole document,
 * and searches text within a span. Next and Previous give the nearest boundary on either side,
 * UnitStart combines them to find the unit around an offset, and the public functions build on
 * these three. Incoming spans are clamped and units mapped by Known before a boundary is looked
 * up. Nothing is stored here, so results hold until the layout changes.
 */
#include "platform/win32/toolkit/TextUnits.h"

#include <algorithm>

#include "platform/win32/toolkit/Utf16Positions.h"

namespace win32 {

namespace {

// Format is treated as Word, and Page or a value out of range as Document, so the default branches
// below mean the whole text.
TextUnit Known(TextUnit unit) {
    if (unit == TextUnit::Format) return TextUnit::Word;
    if (unit == TextUnit::Page) return TextUnit::Document;
    if (unit < TextUnit::Character || unit > TextUnit::Document) return TextUnit::Document;
    return unit;
}

int ParagraphNext(std::u16string_view text, int at) {
    // From inside a "\r\n", the boundary is just after it.
    const std::size_t from = at > 0 && text[static_cast<std::size_t>(at) - 1] == u'\r' ? static_cast<std::size_t>(at) - 1
                                                                                    : static_cast<std::size_t>(at);
    const std::size_t p = text.find(u"\r\n", from);
    return p == std::u16string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(p) + 2;
}

// The search starts at `at` - 3 so that a break ending exactly at `at` is not found. In
// "ab\r\ncd", 5 gives 4, but 4 gives 0.
int ParagraphPrevious(std::u16string_view text, int at) {
    if (at < 3) return 0;
    const std::size_t p = text.rfind(u"\r\n", static_cast<std::size_t>(at) - 3);
    return p == std::u16string_view::npos ? 0 : static_cast<int>(p) + 2;
}

// The first boundary after `at` (the text's end at most).
int Next(const TextLayout& layout, TextUnit unit, int at) {
    const int length = layout.Length();
    if (at >= length) return length;
    switch (unit) {
    case TextUnit::Character: return NextCaretStop(layout.Text(), at);
    // NextWord can stay where it is, as on a '\r' without '\n'; at least one unit of progress
    // keeps the loops that call this finite.
    case TextUnit::Word: return std::max(at + 1, layout.NextWord(at));
    case TextUnit::Line: {
        const int line = layout.LineOf(at);
        return line + 1 < layout.LineCount() ? layout.LineStart(line + 1) : length;
    }
    case TextUnit::Paragraph: return ParagraphNext(layout.Text(), at);
    default: return length;
    }
}

// The last boundary before `at` (the text's start at least).
int Previous(const TextLayout& layout, TextUnit unit, int at) {
    if (at <= 0) return 0;
    switch (unit) {
    case TextUnit::Character: return PreviousCaretStop(layout.Text(), at);
    case TextUnit::Word: return std::min(at - 1, layout.PreviousWord(at));
    case TextUnit::Line: {
        const int line = layout.LineOf(at);
        // From inside a line the first step goes to that line's own start, and only from there to
        // the line above.
        if (layout.LineStart(line) < at) return layout.LineStart(line);
        return line > 0 ? layout.LineStart(line - 1) : 0;
    }
    case TextUnit::Paragraph: return ParagraphPrevious(layout.Text(), at);
    default: return 0;
    }
}

// The start of the unit that holds `at`.
int UnitStart(const TextLayout& layout, TextUnit unit, int at) {
    if (at <= 0 || unit == TextUnit::Document) return 0;
    if (unit == TextUnit::Line) return layout.LineStart(layout.LineOf(at));
    if (at >= layout.Length()) {
        const std::u16string_view text = layout.Text();
        // At the text's end no character or word starts, so the unit there is empty. A paragraph
        // is empty there only after a final "\r\n"; otherwise the last one holds the end.
        if (unit != TextUnit::Paragraph || text.ends_with(u"\r\n")) return layout.Length();
        return ParagraphPrevious(text, layout.Length());
    }
    // One step back and one forward tells whether `at` is itself a boundary. In "one two" by word,
    // 4 goes to 0 and forward to 4, so 4 is the start; 5 goes to 4 and forward to 7, so 4 is
    // again.
    const int before = Previous(layout, unit, at);
    return Next(layout, unit, before) <= at ? Next(layout, unit, before) : before;
}

}  // namespace

// A reversed span collapses onto its start: {7, 3} becomes {7, 7} in a text of 10.
TextSpan ClampSpan(const TextLayout& layout, TextSpan span) {
    const int start = std::clamp(span.start, 0, layout.Length());
    return {start, std::clamp(span.end, start, layout.Length())};
}

// Only the span's start chooses the unit; a span over several units shrinks to the first.
TextSpan EnclosingUnit(const TextLayout& layout, TextUnit unit, TextSpan span) {
    unit = Known(unit);
    span = ClampSpan(layout, span);
    if (unit == TextUnit::Document) return {0, layout.Length()};
    const int start = UnitStart(layout, unit, span.start);
    return {start, Next(layout, unit, start)};
}

// Returns the steps really made, negative when going back, and stops at either end of the text. In
// "one two", 5 moved by three words ends at 7 and returns 1.
int MoveOffset(const TextLayout& layout, TextUnit unit, int& at, int count) {
    unit = Known(unit);
    at = std::clamp(at, 0, layout.Length());
    int moved = 0;
    while (count > 0 && at < layout.Length()) {
        at = Next(layout, unit, at);
        --count;
        ++moved;
    }
    while (count < 0 && at > 0) {
        at = Previous(layout, unit, at);
        ++count;
        --moved;
    }
    return moved;
}

// An empty span moves like a caret and stays empty; one with text is first set to the start of its
// unit and ends up covering one whole unit. In "one two", {1, 2} moved by five words becomes {4,
// 7} and returns 1.
int MoveSpan(const TextLayout& layout, TextUnit unit, TextSpan& span, int count) {
    unit = Known(unit);
    span = ClampSpan(layout, span);
    if (count == 0) return 0;
    if (span.start == span.end) {
        const int moved = MoveOffset(layout, unit, span.start, count);
        span.end = span.start;
        return moved;
    }
    int at = UnitStart(layout, unit, span.start);
    int moved = 0;
    // A range with text lands on the start of a unit, never on the text's end, where none starts.
    while (count > 0 && Next(layout, unit, at) < layout.Length()) {
        at = Next(layout, unit, at);
        --count;
        ++moved;
    }
    if (count < 0) moved = MoveOffset(layout, unit, at, count);
    span = {at, Next(layout, unit, at)};
    return moved;
}

int MoveSpanEnd(const TextLayout& layout, TextUnit unit, TextSpan& span, bool start, int count) {
    span = ClampSpan(layout, span);
    int& end = start ? span.start : span.end;
    const int moved = MoveOffset(layout, unit, end, count);
    // An end that passes the other takes it along, leaving an empty span: moving the start of {2,
    // 5} to 7 gives {7, 7}.
    if (span.start > span.end) (start ? span.end : span.start) = end;
    return moved;
}

std::optional<TextSpan> FindInSpan(std::u16string_view text, std::u16string_view needle, TextSpan within, bool backward) {
    const int length = static_cast<int>(text.size());
    const int start = std::clamp(within.start, 0, length), end = std::clamp(within.end, start, length);
    if (needle.empty() || static_cast<int>(needle.size()) > end - start) return std::nullopt;
    // Searching the cut-out part keeps a match from reaching over the span's ends; its position is
    // then shifted back by `start`. For "ab" in "abab" within {1, 4}, the part "bab" matches at 1,
    // which gives {2, 4}.
    const std::u16string_view part = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    const std::size_t p = backward ? part.rfind(needle) : part.find(needle);
    if (p == std::u16string_view::npos) return std::nullopt;
    const int at = start + static_cast<int>(p);
    return TextSpan{at, at + static_cast<int>(needle.size())};
}

}  // namespace win32
