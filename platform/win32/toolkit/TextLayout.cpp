/*
 * Keeps a text cut into display lines as an ascending list of line-start offsets and answers
 * caret, hit and word questions from it. LayFrom does the breaking: Relayout runs it over the
 * whole text, Replace only from a little above the edit until new and old starts coincide. XOf and
 * OffsetAt add up Advance along one line, so they agree with the widths the breaking used. A
 * changed measure makes both the starts and the ASCII table stale, and Relayout renews them
 * together.
 */
#include "platform/win32/toolkit/TextLayout.h"

#include <algorithm>

#include "platform/win32/toolkit/Utf16Positions.h"

namespace win32 {

namespace {

// A no-break space is not blank here, so lines do not break after it and word moves pass over it.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
// Below this, a unit after a printable ASCII character cannot join it into one character.
constexpr char16_t kFirstMark = 0x0300;

// Lines above an edit that it may change: a shorter first word may move up a line.
constexpr int kLinesBackOnEdit = 2;

}  // namespace

// An unchanged width returns early, so a change of the measure alone needs Relayout.
void TextLayout::SetWidth(int pixels) {
    const int width = std::max(1, pixels);
    if (width == width_) return;
    width_ = width;
    Relayout();
}

// Each advance is asked at x 0 and reused at any x. A tab's depends on x, so it stays out of the
// table.
void TextLayout::MeasureAscii() {
    for (char16_t c = u' '; c < 127; ++c) ascii_[c] = measure_(std::u16string_view(&c, 1), 0);
    measured_ = true;
}

// The list restarts with the single entry 0, so an empty text still has one line.
void TextLayout::Relayout() {
    MeasureAscii();
    starts_.assign(1, 0);
    LayFrom(0, starts_, [](int) { return false; });
}

void TextLayout::SetText(std::u16string text) {
    text_ = std::move(text);
    Relayout();
}

// Lines up to `from` keep their starts, `fresh` takes the newly laid ones, and old starts from
// `resync` on return shifted by `delta`. With starts 0, 10, 20, 30, 40 and two units inserted at
// 25, `from` is 0; if the new layout reaches 32 (old 30 plus 2), `fresh` is 10, 20 and `after` is
// 32, 42.
void TextLayout::Replace(int start, int end, const std::u16string& with) {
    // Before the first layout the ASCII table is all zero, and lines of zero advances would not
    // wrap.
    if (!measured_) Relayout();
    start = std::clamp(start, 0, Length());
    end = std::clamp(end, start, Length());
    const int from = std::max(0, LineOf(start) - kLinesBackOnEdit);
    const int delta = static_cast<int>(with.size()) - (end - start);
    const int editEnd = start + static_cast<int>(with.size());
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), with);

    // From a line start on, the lines depend only on the text after it: past the edit, the first
    // new line that starts where an old one did (moved by the edit) brings back all that follow.
    std::vector<int> fresh;
    // Stays past the last entry when no start matches, so that no old line is kept.
    std::size_t resync = starts_.size();
    LayFrom(starts_[static_cast<std::size_t>(from)], fresh, [&](int p) {
        if (p < editEnd) return false;
        const auto old = std::lower_bound(starts_.begin(), starts_.end(), p - delta);
        if (old == starts_.end() || *old != p - delta) return false;
        resync = static_cast<std::size_t>(old - starts_.begin());
        return true;
    });
    // Copied before the resize below cuts these entries off.
    std::vector<int> after(starts_.begin() + static_cast<std::ptrdiff_t>(resync), starts_.end());
    for (int& s : after) s += delta;
    starts_.resize(static_cast<std::size_t>(from) + 1);
    starts_.insert(starts_.end(), fresh.begin(), fresh.end());
    starts_.insert(starts_.end(), after.begin(), after.end());
}

int TextLayout::ParagraphEnd(int from) const {
    const std::size_t at = text_.find(u"\r\n", static_cast<std::size_t>(from));
    return at == std::u16string::npos ? Length() : static_cast<int>(at);
}

int TextLayout::Advance(int offset, int x) const {
    const auto at = static_cast<std::size_t>(offset);
    const char16_t c = text_[at];
    // A letter followed by a mark such as U+0301 misses this shortcut and is measured together
    // with it.
    if (c >= u' ' && c < 127 && (at + 1 >= text_.size() || text_[at + 1] < kFirstMark)) return ascii_[c];
    if (!IsCaretStop(text_, offset)) return 0;
    const int end = NextCaretStop(text_, offset);
    return measure_(std::u16string_view(text_).substr(at, static_cast<std::size_t>(end - offset)), x);
}

// With width 50 and 10 per character, "aaa bbb" overflows at the second b (50 + 10); breakAt is 4,
// so the new line starts there and the scan goes back to add up the first b again from x 0.
void TextLayout::LayFrom(int from, std::vector<int>& out, const std::function<bool(int)>& stopAt) const {
    int pos = from;
    for (;;) {
        const int end = ParagraphEnd(pos);
        int lineStart = pos, x = 0, breakAt = -1;
        for (int i = pos; i < end;) {
            const char16_t c = text_[static_cast<std::size_t>(i)];
            const int w = Advance(i, x);
            if (IsBlank(c)) {  // blanks never break a line: they stay at its end
                x += w;
                breakAt = ++i;
                continue;
            }
            // Units inside a character have advance 0 and follow its first one. The first unit of
            // a line is taken even when too wide, or the scan would not move on.
            if (w == 0 || x + w <= width_ || i == lineStart) {
                x += w;
                ++i;
                continue;
            }
            int next = breakAt > lineStart ? breakAt : i;
            if (!IsCaretStop(text_, next)) {  // a character stays whole
                const int back = PreviousCaretStop(text_, next);
                next = back > lineStart ? back : NextCaretStop(text_, next);
            }
            if (stopAt(next)) return;
            out.push_back(next);
            lineStart = i = next;
            x = 0;
            breakAt = -1;
        }
        // A text ending in "\r\n" does not stop here but gets an empty last line: "a\r\n" has the
        // starts 0 and 3.
        if (end >= Length()) return;
        pos = end + 2;
        if (stopAt(pos)) return;
        out.push_back(pos);
    }
}

int TextLayout::LineEnd(int line) const {
    const int start = LineStart(line);
    if (line + 1 >= LineCount()) return Length();
    const int next = LineStart(line + 1);
    if (next - 2 >= start && text_[static_cast<std::size_t>(next) - 2] == u'\r' &&
        text_[static_cast<std::size_t>(next) - 1] == u'\n')
        return next - 2;
    return next;
}

int TextLayout::LineOf(int offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

int TextLayout::XOf(int offset) const {
    offset = std::clamp(offset, 0, Length());
    int x = 0;
    for (int i = LineStart(LineOf(offset)); i < offset; ++i) x += Advance(i, x);
    return x;
}

int TextLayout::OffsetAt(int line, int x) const {
    line = std::clamp(line, 0, LineCount() - 1);
    const int start = LineStart(line);
    int end = LineEnd(line);
    // Past the end of a wrapped line the caret stays on it, before its last character.
    if (line + 1 < LineCount() && end == LineStart(line + 1) && end > start) {
        end = std::max(start, PreviousCaretStop(text_, end));
    }
    int at = 0;
    for (int i = start; i < end; ++i) {
        const int w = Advance(i, at);
        if (w == 0) continue;
        // The left half of a character yields its own offset, the right half the next one: with an
        // advance of 10, x 4 gives i and x 5 goes on.
        if (x < at + (w + 1) / 2) return i;
        at += w;
    }
    return end;
}

// In "one  two\r\n" the stops from 0 are 5, 8 and 10: blanks go with the word before them, and the
// break is a step of its own.
int TextLayout::NextWord(int offset) const {
    int i = std::clamp(offset, 0, Length());
    if (i < Length() && text_[static_cast<std::size_t>(i)] == u'\r' && text_.compare(static_cast<std::size_t>(i), 2, u"\r\n") == 0)
        return i + 2;
    while (i < Length() && !IsBlank(text_[static_cast<std::size_t>(i)]) && text_[static_cast<std::size_t>(i)] != u'\r') ++i;
    while (i < Length() && IsBlank(text_[static_cast<std::size_t>(i)])) ++i;
    return i;
}

// Skips blanks first, then the word before them. Blanks that open a paragraph end the move at its
// start, since '\n' stops both loops.
int TextLayout::PreviousWord(int offset) const {
    int i = std::clamp(offset, 0, Length());
    if (i >= 2 && text_.compare(static_cast<std::size_t>(i) - 2, 2, u"\r\n") == 0) return i - 2;
    while (i > 0 && IsBlank(text_[static_cast<std::size_t>(i) - 1])) --i;
    while (i > 0 && !IsBlank(text_[static_cast<std::size_t>(i) - 1]) && text_[static_cast<std::size_t>(i) - 1] != u'\n') --i;
    return i;
}

// Takes the run of units that are all blank or all non-blank like the one at the offset, so a
// click on blanks selects the blanks. On a line break or at the text's end the result is empty.
std::pair<int, int> TextLayout::WordAt(int offset) const {
    const int at = std::clamp(offset, 0, Length());
    auto same = [&](int i) {
        const char16_t c = text_[static_cast<std::size_t>(i)];
        if (c == u'\r' || c == u'\n') return false;
        return at < Length() && IsBlank(c) == IsBlank(text_[static_cast<std::size_t>(at)]);
    };
    if (at >= Length() || !same(at)) return {at, at};
    int begin = at, end = at;
    while (begin > 0 && same(begin - 1)) --begin;
    while (end < Length() && same(end)) ++end;
    return {begin, end};
}

}  // namespace win32
