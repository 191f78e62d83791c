#include "platform/win32/toolkit/TextView.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/toolkit/TextLayout.h"

namespace win32 {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 on both sides");

const char16_t* U16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

constexpr int kMaxLength = 0x7FFFFFFE;  // an edit control's limit without one of its own
constexpr int kTabChars = 8;            // tab stops every 32 dialog units: 8 average characters
constexpr int kMarginPx = 2;

enum MenuCommand { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

class TextView {
public:
    explicit TextView(HWND hwnd) : hwnd_(hwnd), layout_([this](char32_t c, int x) { return Measure(c, x); }) {
        measureDc_.reset(::CreateCompatibleDC(nullptr));
        SetFont(nullptr);
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    const std::u16string& Text() const { return layout_.Text(); }
    // A new text: the caret at its start, nothing to undo.
    void SetText(std::u16string text) {
        layout_.SetText(std::move(text));
        anchor_ = caret_ = first_ = 0;
        canUndo_ = modified_ = false;
        Changed(false);
    }
    // The text the window is created with, laid out once the window has its width.
    void SetInitialText(const wchar_t* text) {
        if (text != nullptr) initial_ = U16(text);
    }

private:
    // ---- measuring and layout ----
    int Measure(char32_t c, int x) {
        if (c == U'\t') return tab_ - x % tab_;
        if (c < 0x10000) {
            int& w = widths_[c];
            if (w < 0) {
                INT got = 0;
                ::GetCharWidth32W(measureDc_.get(), static_cast<UINT>(c), static_cast<UINT>(c), &got);
                w = std::max(0, got);
            }
            return w;
        }
        const auto known = wideWidths_.find(c);
        if (known != wideWidths_.end()) return known->second;
        const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
                                 static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
        SIZE size{};
        ::GetTextExtentPoint32W(measureDc_.get(), pair, 2, &size);
        return wideWidths_[c] = size.cx;
    }

    void SetFont(HFONT font) {
        font_ = font;
        ::SelectObject(measureDc_.get(), font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
        TEXTMETRICW tm{};
        ::GetTextMetricsW(measureDc_.get(), &tm);
        lineHeight_ = std::max<int>(1, tm.tmHeight);
        tab_ = std::max<int>(1, tm.tmAveCharWidth * kTabChars);
        widths_.assign(0x10000, -1);
        wideWidths_.clear();
    }

    RECT FormatRect() const {
        RECT r{};
        ::GetClientRect(hwnd_, &r);
        r.left += marginLeft_;
        r.right = std::max(r.left + 1, r.right - marginRight_);
        return r;
    }
    int VisibleLines() const {
        RECT r{};
        ::GetClientRect(hwnd_, &r);
        return std::max(1, static_cast<int>(r.bottom - r.top) / lineHeight_);
    }
    void FitWidth(bool always) {
        const RECT r = FormatRect();
        const int width = static_cast<int>(r.right - r.left);
        if (always || width != layout_.Width()) {
            if (width == layout_.Width())
                layout_.Relayout();
            else
                layout_.SetWidth(width);
        }
        Changed(false);
    }

    // ---- selection, caret and scrolling ----
    int SelStart() const { return std::min(anchor_, caret_); }
    int SelEnd() const { return std::max(anchor_, caret_); }
    bool ReadOnly() const { return (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }

    void Select(int anchor, int caret) {
        anchor_ = std::clamp(anchor, 0, layout_.Length());
        caret_ = std::clamp(caret, 0, layout_.Length());
        UpdateCaret();
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
    void MoveCaret(int to, bool extend) {
        Select(extend ? anchor_ : to, to);
        ScrollToCaret();
    }
    void ScrollTo(int line) {
        const int last = std::max(0, layout_.LineCount() - VisibleLines());
        line = std::clamp(line, 0, last);
        if (line != first_) {
            first_ = line;
            ::InvalidateRect(hwnd_, nullptr, FALSE);
        }
        UpdateScrollBar();
        UpdateCaret();
    }
    void ScrollToCaret() {
        const int line = layout_.LineOf(caret_);
        if (line < first_)
            ScrollTo(line);
        else if (line >= first_ + VisibleLines())
            ScrollTo(line - VisibleLines() + 1);
    }
    void UpdateScrollBar() {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = std::max(0, layout_.LineCount() - 1);
        si.nPage = static_cast<UINT>(VisibleLines());
        si.nPos = first_;
        ::SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    }
    void UpdateCaret() {
        if (!focused_) return;
        const int line = layout_.LineOf(caret_);
        const int y = (line - first_) * lineHeight_;
        const bool shown = line >= first_ && line < first_ + VisibleLines() + 1;
        ::SetCaretPos(shown ? marginLeft_ + layout_.XOf(caret_) : -1000, shown ? y : -1000);
    }
    // After the text or the layout changed: scroll bar, caret and a repaint.
    void Changed(bool notify) {
        ScrollTo(first_);
        UpdateScrollBar();
        UpdateCaret();
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        if (notify) Notify(EN_CHANGE);
    }
    void Notify(int code) {
        ::SendMessageW(::GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), code),
                       reinterpret_cast<LPARAM>(hwnd_));
    }

    // One UTF-16 unit, a surrogate pair or a line break, to either side.
    int NextUnit(int at) const {
        const std::u16string& t = layout_.Text();
        if (at >= layout_.Length()) return at;
        if (t.compare(static_cast<std::size_t>(at), 2, u"\r\n") == 0) return at + 2;
        if (IsHigh(t[static_cast<std::size_t>(at)]) && at + 1 < layout_.Length() && IsLow(t[static_cast<std::size_t>(at) + 1]))
            return at + 2;
        return at + 1;
    }
    int PreviousUnit(int at) const {
        const std::u16string& t = layout_.Text();
        if (at <= 0) return 0;
        if (at >= 2 && t.compare(static_cast<std::size_t>(at) - 2, 2, u"\r\n") == 0) return at - 2;
        if (at >= 2 && IsLow(t[static_cast<std::size_t>(at) - 1]) && IsHigh(t[static_cast<std::size_t>(at) - 2])) return at - 2;
        return at - 1;
    }
    int LineEndForCaret(int line) const { return layout_.OffsetAt(line, INT_MAX); }

    // ---- editing ----
    // Replaces the selection; `typing` joins a run of typed characters into one undo. What the
    // user does stops at a read-only box; what a program sends does not.
    void ReplaceSelection(std::u16string with, bool typing, bool undoable = true, bool byUser = true) {
        if (ReadOnly() && byUser) return;
        const int start = SelStart(), end = SelEnd();
        const int room = limit_ - (layout_.Length() - (end - start));
        if (static_cast<int>(with.size()) > room) {
            with.resize(static_cast<std::size_t>(std::max(0, room)));
            Notify(EN_MAXTEXT);
            if (with.empty() && start == end) return;
        }
        if (undoable) {
            if (typing && undo_.typing && canUndo_ && start == end && undo_.start + undo_.inserted == start) {
                undo_.inserted += static_cast<int>(with.size());
            } else {
                undo_ = Undo{start, layout_.Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                             static_cast<int>(with.size()), typing};
                canUndo_ = true;
            }
        }
        layout_.Replace(start, end, with);
        modified_ = true;
        anchor_ = caret_ = start + static_cast<int>(with.size());
        Changed(false);
        ScrollToCaret();
        Notify(EN_CHANGE);
    }
    void DoUndo() {
        if (!canUndo_ || ReadOnly()) return;
        const Undo u = undo_;
        const std::u16string inserted = layout_.Text().substr(static_cast<std::size_t>(u.start), static_cast<std::size_t>(u.inserted));
        anchor_ = u.start;
        caret_ = u.start + u.inserted;
        ReplaceSelection(u.removed, false, false);
        undo_ = Undo{u.start, inserted, static_cast<int>(u.removed.size()), false};
        Select(u.start, u.start + static_cast<int>(u.removed.size()));
    }
    void Copy() {
        if (SelStart() == SelEnd() || !::OpenClipboard(hwnd_)) return;
        const std::size_t n = static_cast<std::size_t>(SelEnd() - SelStart());
        if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t))) {
            auto* out = static_cast<char16_t*>(::GlobalLock(memory));
            layout_.Text().copy(out, n, static_cast<std::size_t>(SelStart()));
            out[n] = 0;
            ::GlobalUnlock(memory);
            ::EmptyClipboard();
            if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) ::GlobalFree(memory);
        }
        ::CloseClipboard();
    }
    void Paste() {
        if (ReadOnly() || !::OpenClipboard(hwnd_)) return;
        std::u16string text;
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* in = static_cast<const wchar_t*>(::GlobalLock(data))) {
                text = U16(in);
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
        if (!text.empty()) ReplaceSelection(text, false);
    }
    void Clear() {
        if (SelStart() != SelEnd()) ReplaceSelection(u"", false);
    }

    // ---- input ----
    void OnKeyDown(WPARAM key) {
        const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
        const int line = layout_.LineOf(caret_);
        if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT) keptX_ = -1;
        auto vertical = [&](int lines) {
            if (keptX_ < 0) keptX_ = layout_.XOf(caret_);
            const int target = std::clamp(line + lines, 0, layout_.LineCount() - 1);
            if (target == line) return;
            MoveCaret(layout_.OffsetAt(target, keptX_), shift);
        };
        switch (key) {
        case VK_LEFT:
            if (!shift && anchor_ != caret_) MoveCaret(SelStart(), false);
            else MoveCaret(ctrl ? layout_.PreviousWord(caret_) : PreviousUnit(caret_), shift);
            break;
        case VK_RIGHT:
            if (!shift && anchor_ != caret_) MoveCaret(SelEnd(), false);
            else MoveCaret(ctrl ? layout_.NextWord(caret_) : NextUnit(caret_), shift);
            break;
        case VK_UP: vertical(-1); break;
        case VK_DOWN: vertical(1); break;
        case VK_PRIOR:
            ScrollTo(first_ - VisibleLines());
            vertical(-VisibleLines());
            break;
        case VK_NEXT:
            ScrollTo(first_ + VisibleLines());
            vertical(VisibleLines());
            break;
        case VK_HOME: MoveCaret(ctrl ? 0 : layout_.LineStart(line), shift); break;
        case VK_END: MoveCaret(ctrl ? layout_.Length() : LineEndForCaret(line), shift); break;
        case VK_DELETE:
            if (ReadOnly()) {
                if (shift) Copy();
            } else if (shift) {
                Copy();
                Clear();
            } else if (SelStart() != SelEnd()) {
                Clear();
            } else if (caret_ < layout_.Length()) {
                anchor_ = NextUnit(caret_);
                Clear();
            }
            break;
        case VK_INSERT:
            if (ctrl) Copy();
            else if (shift) Paste();
            break;
        default: break;
        }
    }

    void OnChar(wchar_t c) {
        switch (c) {
        case 1: Select(0, layout_.Length()); return;  // Ctrl+A
        case 3: Copy(); return;                       // Ctrl+C
        default: break;
        }
        if (ReadOnly()) return;
        switch (c) {
        case 22: Paste(); return;                     // Ctrl+V
        case 24:                                      // Ctrl+X
            Copy();
            Clear();
            return;
        case 26: DoUndo(); return;  // Ctrl+Z
        case 8:                     // Backspace
            if (SelStart() == SelEnd()) {
                if (caret_ == 0) return;
                anchor_ = PreviousUnit(caret_);
            }
            ReplaceSelection(u"", false);
            return;
        case 13: ReplaceSelection(u"\r\n", true); return;
        case 9: ReplaceSelection(u"\t", true); return;
        default: break;
        }
        if (c < 32 || c == 127) return;
        ReplaceSelection(std::u16string(1, static_cast<char16_t>(c)), true);
    }

    int OffsetAtPoint(int x, int y) const {
        const int line = first_ + (y < 0 ? -1 - (-y - 1) / lineHeight_ : y / lineHeight_);
        return layout_.OffsetAt(std::clamp(line, 0, layout_.LineCount() - 1), x - marginLeft_);
    }

    void OnMouseMove(int x, int y) {
        if (!dragging_) return;
        if (y < 0) ScrollTo(first_ - 1);
        else if (y >= VisibleLines() * lineHeight_) ScrollTo(first_ + 1);
        Select(anchor_, OffsetAtPoint(x, std::clamp(y, 0, VisibleLines() * lineHeight_ - 1)));
    }

    void OnContextMenu(LPARAM at) {
        ::SetFocus(hwnd_);
        POINT pt{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        if (at == -1) {
            pt = POINT{marginLeft_ + layout_.XOf(caret_), (layout_.LineOf(caret_) - first_ + 1) * lineHeight_};
            ::ClientToScreen(hwnd_, &pt);
        }
        unique_hmenu menu(::CreatePopupMenu());
        if (!menu) return;
        const bool selected = SelStart() != SelEnd(), writable = !ReadOnly();
        auto item = [&](UINT id, const wchar_t* text, bool enabled) {
            ::AppendMenuW(menu.get(), MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
        };
        item(kUndo, L"&Undo", canUndo_ && writable);
        ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        item(kCut, L"Cu&t", selected && writable);
        item(kCopy, L"&Copy", selected);
        item(kPaste, L"&Paste", writable && ::IsClipboardFormatAvailable(CF_UNICODETEXT));
        item(kDelete, L"&Delete", selected && writable);
        ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        item(kSelectAll, L"Select &All", layout_.Length() > 0);
        const UINT chosen = static_cast<UINT>(::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                               pt.x, pt.y, 0, hwnd_, nullptr));
        switch (chosen) {
        case kUndo: DoUndo(); break;
        case kCut:
            Copy();
            Clear();
            break;
        case kCopy: Copy(); break;
        case kPaste: Paste(); break;
        case kDelete: Clear(); break;
        case kSelectAll: Select(0, layout_.Length()); break;
        default: break;
        }
    }

    // ---- drawing ----
    void Paint() {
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
        scoped_select_object keepBitmap(dc.get(), bitmap.get());
        const bool enabled = ::IsWindowEnabled(hwnd_) != FALSE;
        const UINT colorMessage = enabled && !ReadOnly() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
        ::SetTextColor(dc.get(), ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc.get(), ::GetSysColor(COLOR_WINDOW));
        auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(hwnd_), colorMessage,
                                                             reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(hwnd_)));
        if (brush == nullptr) brush = ::GetSysColorBrush(COLOR_WINDOW);
        if (!enabled) ::SetTextColor(dc.get(), ::GetSysColor(COLOR_GRAYTEXT));
        ::FillRect(dc.get(), &client, brush);
        scoped_select_object keepFont(dc.get(), font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(SYSTEM_FONT));
        ::SetBkMode(dc.get(), TRANSPARENT);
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
                if (IsLow(c) && i > start && IsHigh(all[static_cast<std::size_t>(i) - 1])) advance = 0;
                else if (IsHigh(c) && i + 1 < end && IsLow(all[static_cast<std::size_t>(i) + 1]))
                    advance = Measure(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (all[static_cast<std::size_t>(i) + 1] - 0xDC00), x);
                else advance = Measure(c, x);
                if (c == u'\t') shown[static_cast<std::size_t>(i - start)] = L' ';
                dx[static_cast<std::size_t>(i - start)] = advance;
                x += advance;
            }
            // Up to three pieces: before, inside and after the selection.
            const int cuts[4] = {start, std::clamp(selStart, start, end), std::clamp(selEnd, start, end), end};
            int x = marginLeft_;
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

    struct Undo {
        int start = 0;
        std::u16string removed;
        int inserted = 0;
        bool typing = false;
    };

    HWND hwnd_;
    TextLayout layout_;
    unique_hdc measureDc_;
    HFONT font_ = nullptr;
    std::vector<int> widths_;  // by UTF-16 unit, -1 until measured
    std::unordered_map<char32_t, int> wideWidths_;
    int lineHeight_ = 16;
    int tab_ = 64;
    int marginLeft_ = kMarginPx, marginRight_ = kMarginPx;
    int first_ = 0;  // the first line shown
    int anchor_ = 0, caret_ = 0;
    int keptX_ = -1;  // the column Up and Down keep
    int limit_ = kMaxLength;
    int wheel_ = 0;
    bool focused_ = false;
    bool dragging_ = false;
    bool modified_ = false;
    bool canUndo_ = false;
    Undo undo_;
    std::u16string initial_;
};

LRESULT TextView::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETTEXTLENGTH: return layout_.Length();
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) return 0;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(layout_.Length()), wParam - 1);
        auto* out = reinterpret_cast<char16_t*>(lParam);
        layout_.Text().copy(out, n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        SetText(text != nullptr ? std::u16string(U16(text), std::wcslen(text)) : std::u16string());
        return TRUE;
    }
    case WM_CREATE:
        layout_.SetWidth(FormatRect().right - FormatRect().left);
        layout_.SetText(std::move(initial_));
        initial_.clear();
        Changed(false);
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam));
        FitWidth(true);
        if (focused_) {
            ::DestroyCaret();
            ::CreateCaret(hwnd_, nullptr, 1, lineHeight_);
            ::ShowCaret(hwnd_);
            UpdateCaret();
        }
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE: FitWidth(false); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED: ::InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_SETFOCUS:
        focused_ = true;
        ::CreateCaret(hwnd_, nullptr, 1, lineHeight_);
        UpdateCaret();
        ::ShowCaret(hwnd_);
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        dragging_ = false;
        ::DestroyCaret();
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        // Esc goes to the window's cancel button, as from a multi-line edit in a dialog.
        const auto* m = reinterpret_cast<const MSG*>(lParam);
        if (m != nullptr && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_ESCAPE)
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        return code;
    }
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_CHAR: OnChar(static_cast<wchar_t>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
        ::SetFocus(hwnd_);
        const int at = OffsetAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        keptX_ = -1;
        Select((wParam & MK_SHIFT) != 0 ? anchor_ : at, at);
        dragging_ = true;
        ::SetCapture(hwnd_);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const auto [begin, end] = layout_.WordAt(OffsetAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        Select(begin, end);
        return 0;
    }
    case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP:
        if (dragging_) ::ReleaseCapture();
        dragging_ = false;
        return 0;
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_MOUSEWHEEL: {
        UINT lines = 3;
        ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        wheel_ += GET_WHEEL_DELTA_WPARAM(wParam);
        const int notches = wheel_ / WHEEL_DELTA;
        wheel_ -= notches * WHEEL_DELTA;
        ScrollTo(first_ - notches * static_cast<int>(lines == WHEEL_PAGESCROLL ? VisibleLines() : lines));
        return 0;
    }
    case WM_VSCROLL: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(hwnd_, SB_VERT, &si);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(first_ - 1); break;
        case SB_LINEDOWN: ScrollTo(first_ + 1); break;
        case SB_PAGEUP: ScrollTo(first_ - VisibleLines()); break;
        case SB_PAGEDOWN: ScrollTo(first_ + VisibleLines()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(si.nTrackPos); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(layout_.LineCount()); break;
        default: break;
        }
        return 0;
    }
    case WM_CONTEXTMENU: OnContextMenu(lParam); return 0;
    case WM_COPY: Copy(); return 0;
    case WM_CUT:
        Copy();
        Clear();
        return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR: Clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: DoUndo(); return TRUE;
    case EM_CANUNDO: return canUndo_ ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: canUndo_ = false; return 0;
    case EM_GETSEL:
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
        return MAKELRESULT(std::min(SelStart(), 0xFFFF), std::min(SelEnd(), 0xFFFF));
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
        if (start == -1) Select(caret_, caret_);
        else Select(start, end < 0 ? layout_.Length() : end);
        keptX_ = -1;
        return 0;
    }
    case EM_REPLACESEL:
        ReplaceSelection(lParam != 0 ? U16(reinterpret_cast<const wchar_t*>(lParam)) : u"", false, wParam != 0, false);
        return 0;
    case EM_SCROLLCARET: ScrollToCaret(); return TRUE;
    case EM_SETLIMITTEXT:
        limit_ = wParam == 0 || wParam > static_cast<WPARAM>(kMaxLength) ? kMaxLength : static_cast<int>(wParam);
        return 0;
    case EM_GETLIMITTEXT: return limit_;
    case EM_SETREADONLY: {
        const LONG_PTR style = ::GetWindowLongPtrW(hwnd_, GWL_STYLE);
        ::SetWindowLongPtrW(hwnd_, GWL_STYLE, wParam != 0 ? style | ES_READONLY : style & ~static_cast<LONG_PTR>(ES_READONLY));
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        return TRUE;
    }
    case EM_SETMARGINS:
        if ((wParam & EC_USEFONTINFO) != 0) {
            marginLeft_ = marginRight_ = kMarginPx;
        } else {
            if ((wParam & EC_LEFTMARGIN) != 0) marginLeft_ = LOWORD(lParam);
            if ((wParam & EC_RIGHTMARGIN) != 0) marginRight_ = HIWORD(lParam);
        }
        FitWidth(false);
        return 0;
    case EM_GETMARGINS: return MAKELRESULT(marginLeft_, marginRight_);
    case EM_GETRECT:
        if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = FormatRect();
        return 0;
    case EM_GETLINECOUNT: return layout_.LineCount();
    case EM_GETFIRSTVISIBLELINE: return first_;
    case EM_LINEFROMCHAR: return layout_.LineOf(static_cast<int>(wParam) < 0 ? caret_ : static_cast<int>(wParam));
    case EM_LINEINDEX: {
        const int line = static_cast<int>(wParam) < 0 ? layout_.LineOf(caret_) : static_cast<int>(wParam);
        return line < layout_.LineCount() ? layout_.LineStart(line) : -1;
    }
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    default: return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
    }
}

LRESULT CALLBACK TextViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<TextView*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        view = new TextView(hwnd);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
        view->SetInitialText(create->lpszName);
        // The text is the box's own: the system keeps no second copy as the window's title.
        const LPCWSTR name = create->lpszName;
        create->lpszName = nullptr;
        const LRESULT result = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        create->lpszName = name;
        return result;
    }
    if (view == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete view;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return view->Handle(msg, wParam, lParam);
}

}  // namespace

void RegisterTextView(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    if (::GetClassInfoExW(instance, kTextViewClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TextViewProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = kTextViewClass;
    ::RegisterClassExW(&wc);
}

namespace {

TextView* ViewOf(HWND window) {
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    if (::lstrcmpiW(cls, kTextViewClass) != 0) return nullptr;
    return reinterpret_cast<TextView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

std::wstring_view TextViewText(HWND window) {
    const TextView* view = ViewOf(window);
    if (view == nullptr) return {};
    return std::wstring_view(Wide(view->Text().data()), view->Text().size());
}

void SetTextViewText(HWND window, std::u16string text) {
    if (TextView* view = ViewOf(window)) view->SetText(std::move(text));
}

bool IsEditBox(HWND window) {
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    return ::lstrcmpiW(cls, L"Edit") == 0 || ::lstrcmpiW(cls, kTextViewClass) == 0;
}

}  // namespace win32
