// Ranges of the long-text box's text as UI Automation's clients walk them: by character (as the
// caret steps: a reader's whole character), word (as Ctrl+arrows step), line (as wrapped on the
// screen, its line break included), paragraph (up to and with its "\r\n") or the whole text.
// Portable, so that the rules are unit-tested natively; the provider hands them to clients.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win32/toolkit/TextLayout.h"

namespace win32 {

// In the order and with the values of UI Automation's TextUnit. A unit the box does not know
// answers as the next larger one it does: format as word, page as the whole text.
enum class TextUnit { Character = 0, Format = 1, Word = 2, Line = 3, Paragraph = 4, Page = 5, Document = 6 };

struct TextSpan {
    int start = 0;
    int end = 0;
    bool operator==(const TextSpan&) const = default;
};

// A span clamped into the text, its ends in order.
TextSpan ClampSpan(const TextLayout& layout, TextSpan span);

// The unit holding the span's start, from that unit's start to its end; at the text's end a
// character or a word is empty, a line or a paragraph is the last one.
TextSpan EnclosingUnit(const TextLayout& layout, TextUnit unit, TextSpan span);

// Moves `at` over up to `count` unit boundaries (backward where negative); the count moved.
int MoveOffset(const TextLayout& layout, TextUnit unit, int& at, int count);

// Moves a range by `count` units: an empty range stays empty at the boundary reached; a range
// with text becomes the whole unit reached, counted from the unit its start is in. The count moved.
int MoveSpan(const TextLayout& layout, TextUnit unit, TextSpan& span, int count);

// Moves one end by `count` units; where it passes the other, the other goes with it.
int MoveSpanEnd(const TextLayout& layout, TextUnit unit, TextSpan& span, bool start, int count);

// The first (or, backward, the last) place of `needle` inside `within` of `text`. Both texts
// as the caller folded them for a search that ignores case.
std::optional<TextSpan> FindInSpan(std::u16string_view text, std::u16string_view needle, TextSpan within, bool backward);

}  // namespace win32
