// The long-text box: measuring, layout, scrolling, the caret and painting.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "platform/win32/toolkit/TextViewBox.h"

namespace win32::textview {

// Measures characters, wraps the text to the window's width, scrolls it and paints the lines in
// view. Measure gives the layout its advances and Paint spaces the drawn characters by the same
// numbers, so that line breaks, caret and drawing agree. SetFont empties the width caches without
// laying out, so a forced FitWidth has to follow once there is text. UpdateCaret turns an offset
// into pixels through first_, lineHeight_ and the left margin, and OffsetAtPoint goes the other
// way.
int TextView::Measure(char32_t c, int x) {
    // With stops every 64 pixels, a tab at x = 70 advances 64 - 6 = 58; right on a stop it
    // advances a full 64, so a tab has at least one pixel.
    if (c == U'\t') return tab_ - x % tab_;
    if (c < 0x10000) {
        int& w = widths_[c];
        // A zero is a valid cached width, as of a combining mark, so -1 marks what is not yet
        // measured. A failed call leaves 0, which is cached too.
        if (w < 0) {
            INT got = 0;
            ::GetCharWidth32W(measureDc_.get(), static_cast<UINT>(c), static_cast<UINT>(c), &got);
            w = std::max(0, got);
        }
        return w;
    }
    const auto known = wideWidths_.find(c);
    if (known != wideWidths_.end()) return known->second;
    // Splits the character into its surrogates: for U+1F600 the rest is 0xF600, whose upper bits
    // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
                             static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
    SIZE size{};
    ::GetTextExtentPoint32W(measureDc_.get(), pair, 2, &size);
    return wideWidths_[c] = size.cx;
}

void TextView::SetFont(HFONT font) {
    // The handle is kept but not owned: nothing here deletes it, and it must stay valid while the
    // box draws with it. Null stands for the system font, in Paint too.
    font_ = font;
    ::SelectObject(measureDc_.get(), font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(measureDc_.get(), &tm);
    // Both values are divisors, in VisibleLines and in Measure's remainder, so they are held at 1
    // or more.
    lineHeight_ = std::max<int>(1, tm.tmHeight);
    tab_ = std::max<int>(1, tm.tmAveCharWidth * kTabChars);
    // Widths hold for one font, so both caches start over.
    widths_.assign(0x10000, -1);
    wideWidths_.clear();
}

RECT TextView::FormatRect() const {
    RECT r{};
    ::GetClientRect(hwnd_, &r);
    r.left += marginLeft_;
    // Keeps the width at one pixel or more when the margins are wider than the window.
    r.right = std::max(r.left + 1, r.right - marginRight_);
    return r;
}

int TextView::VisibleLines() const {
    RECT r{};
    ::GetClientRect(hwnd_, &r);
    // Counts whole lines: 100 pixels at 16 a line give 6. At least 1, so that a page still moves
    // in a very low window.
    return std::max(1, static_cast<int>(r.bottom - r.top) / lineHeight_);
}

void TextView::FitWidth(bool always) {
    const RECT r = FormatRect();
    const int width = static_cast<int>(r.right - r.left);
    if (always || width != layout_.Width()) {
        if (width == layout_.Width())
            layout_.Relayout();
        else
            layout_.SetWidth(width);
    }
    // Runs even without a new layout, since a change of height alone alters the scroll range.
    Changed(false);
}

void TextView::Select(int anchor, int caret) {
    // The ends keep their roles: the caret is the one that moves and may lie before the anchor.
    // Nothing scrolls here; MoveCaret adds that.
    anchor_ = std::clamp(anchor, 0, layout_.Length());
    caret_ = std::clamp(caret, 0, layout_.Length());
    UpdateCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::MoveCaret(int to, bool extend) {
    Select(extend ? anchor_ : to, to);
    ScrollToCaret();
}

void TextView::ScrollTo(int line) {
    // The last position that leaves no empty space below: 100 lines with 6 visible give 94. A text
    // shorter than the window stays at 0.
    const int last = std::max(0, layout_.LineCount() - VisibleLines());
    line = std::clamp(line, 0, last);
    if (line != first_) {
        first_ = line;
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
    // Done even when the line stays the same, because the line count or the page size may have
    // changed.
    UpdateScrollBar();
    UpdateCaret();
}

void TextView::ScrollToCaret() {
    const int line = layout_.LineOf(caret_);
    if (line < first_)
        ScrollTo(line);
    else if (line >= first_ + VisibleLines())
        ScrollTo(line - VisibleLines() + 1);
}

void TextView::UpdateScrollBar() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL greys the bar instead of hiding it. A bar that came and went would
    // change the client width and with it the line breaks.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // The range is inclusive, and the bar stops a page before its end: for 100 lines and a page of
    // 6 that is 99 - 6 + 1 = 94, the same limit as in ScrollTo.
    si.nMax = std::max(0, layout_.LineCount() - 1);
    si.nPage = static_cast<UINT>(VisibleLines());
    si.nPos = first_;
    ::SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

void TextView::UpdateCaret() {
    if (!focused_) return;
    const int line = layout_.LineOf(caret_);
    const int y = (line - first_) * lineHeight_;
    // The extra line is the one cut off at the bottom edge. A caret out of view is moved away
    // rather than hidden, which leaves the system's count of hide and show calls alone.
    const bool shown = line >= first_ && line < first_ + VisibleLines() + 1;
    ::SetCaretPos(shown ? marginLeft_ + layout_.XOf(caret_) : -1000, shown ? y : -1000);
}

// After the text or the layout changed: scroll bar, caret and a repaint.
void TextView::Changed(bool notify) {
    // Looks idle, but pulls first_ back into range when the text has become shorter.
    ScrollTo(first_);
    UpdateScrollBar();
    UpdateCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    if (notify) Notify(EN_CHANGE);
}

void TextView::Notify(int code) {
    ::SendMessageW(::GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), code),
                   reinterpret_cast<LPARAM>(hwnd_));
}

// One UTF-16 unit, a surrogate pair or a line break, to either side.
int TextView::NextUnit(int at) const {
    const std::u16string& t = layout_.Text();
    if (at >= layout_.Length()) return at;
    // With a single unit left the comparison fails, so a lone "\r" at the end counts as one unit.
    if (t.compare(static_cast<std::size_t>(at), 2, u"\r\n") == 0) return at + 2;
    if (IsHigh(t[static_cast<std::size_t>(at)]) && at + 1 < layout_.Length() && IsLow(t[static_cast<std::size_t>(at) + 1]))
        return at + 2;
    return at + 1;
}

int TextView::PreviousUnit(int at) const {
    const std::u16string& t = layout_.Text();
    if (at <= 0) return 0;
    if (at >= 2 && t.compare(static_cast<std::size_t>(at) - 2, 2, u"\r\n") == 0) return at - 2;
    if (at >= 2 && IsLow(t[static_cast<std::size_t>(at) - 1]) && IsHigh(t[static_cast<std::size_t>(at) - 2])) return at - 2;
    return at - 1;
}

int TextView::OffsetAtPoint(int x, int y) const {
    const int line = first_ + (y < 0 ? -1 - (-y - 1) / lineHeight_ : y / lineHeight_);
    return layout_.OffsetAt(std::clamp(line, 0, layout_.LineCount() - 1), x - marginLeft_);
}

void TextView::Paint() {
    PAINTSTRUCT ps{};
    HDC screen = ::BeginPaint(hwnd_, &ps);
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const int w = std::max<int>(1, client.right), h = std::max<int>(1, client.bottom);
    unique_hdc dc(::CreateCompatibleDC(screen));
    unique_hbitmap bitmap(::CreateCompatibleBitmap(screen, w, h));
    if (!dc || !bitmap) {
        ::EndPaint(hwnd_, &ps);
        return;
    }
    // Declared after the DC and the bitmap, so it is destroyed before them; a bitmap still
    // selected into a DC cannot be deleted.
    scoped_select_object keepBitmap(dc.get(), bitmap.get());
    const bool enabled = ::IsWindowEnabled(hwnd_) != FALSE;
    const UINT colorMessage = enabled && !ReadOnly() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    ::SetTextColor(dc.get(), ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(dc.get(), ::GetSysColor(COLOR_WINDOW));
    // The parent may change the colours set above in this DC and return a background brush. The
    // grey of a disabled box is set afterwards and so wins over the parent's colour.
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(hwnd_), colorMessage,
                                                         reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(hwnd_)));
    if (brush == nullptr) brush = ::GetSysColorBrush(COLOR_WINDOW);
    if (!enabled) ::SetTextColor(dc.get(), ::GetSysColor(COLOR_GRAYTEXT));
    ::FillRect(dc.get(), &client, brush);
    scoped_select_object keepFont(dc.get(), font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(SYSTEM_FONT));
    ::SetBkMode(dc.get(), TRANSPARENT);
    // Read back after the parent's answer, to be restored after a selected piece.
    const COLORREF text = ::GetTextColor(dc.get());
    const bool showSelection = focused_ || (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_NOHIDESEL) != 0;
    const int selStart = showSelection ? SelStart() : 0, selEnd = showSelection ? SelEnd() : 0;
    const std::u16string& all = layout_.Text();
    std::vector<wchar_t> shown;
    std::vector<INT> dx;
    for (int line = first_, y = 0; line < layout_.LineCount() && y < h; ++line, y += lineHeight_) {
        const int start = layout_.LineStart(line), end = layout_.LineEnd(line);
        shown.assign(Wide(all.data()) + start, Wide(all.data()) + end);
        dx.assign(shown.size(), 0);
        for (int i = start, x = 0; i < end; ++i) {
            const char16_t c = all[static_cast<std::size_t>(i)];
            int advance = 0;
            // ExtTextOutW takes an advance per UTF-16 unit, so a pair puts its whole width on the
            // first half and 0 on the second.
            if (IsLow(c) && i > start && IsHigh(all[static_cast<std::size_t>(i) - 1])) advance = 0;
            else if (IsHigh(c) && i + 1 < end && IsLow(all[static_cast<std::size_t>(i) + 1]))
                advance = Measure(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (all[static_cast<std::size_t>(i) + 1] - 0xDC00), x);
            else advance = Measure(c, x);
            // A tab is drawn as a blank with the tab's advance, since the font may have a visible
            // glyph for it.
            if (c == u'\t') shown[static_cast<std::size_t>(i - start)] = L' ';
            dx[static_cast<std::size_t>(i - start)] = advance;
            x += advance;
        }
        // Up to three pieces: before, inside and after the selection.
        const int cuts[4] = {start, std::clamp(selStart, start, end), std::clamp(selEnd, start, end), end};
        int x = marginLeft_;
        // A line of 10 to 50 with 20 to 30 selected gives 10-20, 20-30 and 30-50. A selection
        // outside the line is clamped to one of its ends, which leaves the middle piece empty.
        for (int piece = 0; piece < 3; ++piece) {
            const int a = cuts[piece], b = cuts[piece + 1];
            if (b <= a) continue;
            int width = 0;
            for (int i = a; i < b; ++i) width += dx[static_cast<std::size_t>(i - start)];
            const bool selected = piece == 1;
            if (selected) {
                const RECT band{x, y, x + width, y + lineHeight_};
                ::FillRect(dc.get(), &band, ::GetSysColorBrush(COLOR_HIGHLIGHT));
                ::SetTextColor(dc.get(), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            ::ExtTextOutW(dc.get(), x, y, 0, nullptr, shown.data() + (a - start), static_cast<UINT>(b - a),
                          dx.data() + (a - start));
            if (selected) ::SetTextColor(dc.get(), text);
            x += width;
        }
    }
    ::BitBlt(screen, 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
    ::EndPaint(hwnd_, &ps);
}

}  // namespace win32::textview
