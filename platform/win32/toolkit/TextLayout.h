// The text and its lines of the long-text box (TextView): word wrap in time linear in the text,
// and an edit that lays out again only the lines it changes. Portable, so that the rules are
// unit-tested natively; the window measures and draws.
//
// A paragraph ends at "\r\n". Within one, a line breaks after the last blank that fits, or
// inside a word longer than the line; blanks at a break stay at the end of their line. Offsets
// are UTF-16 units, as the window's messages count them. A character as a reader sees it (a
// surrogate pair, a letter with its marks, an emoji sequence) is measured, wrapped and stepped
// over whole: its first unit carries its advance, the others none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

class TextLayout {
public:
    // The advance of a character (one or more UTF-16 units), in pixels; a tab's is the room to
    // the next stop, from x.
    using Measure = std::function<int(std::u16string_view character, int x)>;

    // The measure is first asked at the first layout, not here: its owner may still be in making.
    explicit TextLayout(Measure measure) : measure_(std::move(measure)) {}

    const std::u16string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }

    // The width lines wrap at (at least one unit goes on every line).
    void SetWidth(int pixels);
    int Width() const { return width_; }
    // Lays everything out again: after a change of the width or of the measure.
    void Relayout();

    void SetText(std::u16string text);
    // Replaces [start, end) with `with`, offsets clamped into the text.
    void Replace(int start, int end, const std::u16string& with);

    int LineCount() const { return static_cast<int>(starts_.size()); }
    int LineStart(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    // The end of a line's drawn text: before the "\r\n" that ends its paragraph.
    int LineEnd(int line) const;
    // The line an offset is on: at a wrap, the line it begins.
    int LineOf(int offset) const;
    // The advance of the character starting at `offset` at x; 0 inside one.
    int Advance(int offset, int x) const;
    // The x of an offset within its line, from the line's start.
    int XOf(int offset) const;
    // The offset nearest to x on a line.
    int OffsetAt(int line, int x) const;

    // Word moves, as Ctrl+Left and Ctrl+Right make them: to the start of the previous or the
    // next word; a line break counts as a word.
    int PreviousWord(int offset) const;
    int NextWord(int offset) const;
    // The word around an offset, as a double click selects it.
    std::pair<int, int> WordAt(int offset) const;

private:
    // The end of the paragraph holding `from` (the offset of its "\r\n", or the text's end).
    int ParagraphEnd(int from) const;
    // Lays out from the line start `from`, appending line starts to `out`, until the text's end,
    // or until a line starts at `stopAt(start)`.
    void LayFrom(int from, std::vector<int>& out, const std::function<bool(int)>& stopAt) const;
    void MeasureAscii();

    Measure measure_;
    // The advances of the printable ASCII characters, asked once per layout: the HB text is
    // made of them, and a call through the measure for each of millions costs a tenth of a second.
    int ascii_[128] = {};
    bool measured_ = false;
    std::u16string text_;
    std::vector<int> starts_{0};
    int width_ = 1;
};

}  // namespace win32
