// The long-text box's messages: what a multi-line edit control answers, and its window class.
#include "platform/win32/toolkit/TextView.h"

#include <windowsx.h>
#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/toolkit/TextViewBox.h"

namespace win32 {

namespace textview {

// Turns window messages into operations on one box object and routes each window to its own
// object. TextViewProc makes the object at WM_NCCREATE, keeps its pointer in the window's user
// data, passes later messages to Handle and deletes it at WM_NCDESTROY. Handle reads and changes
// the shared layout, selection, scroll position and input state, and leaves messages it does not
// know to DefWindowProcW. The free functions below reach the same object through the window
// handle, after a check of its class. RegisterTextView has to run before a window of the class can
// be created.
LRESULT TextView::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETTEXTLENGTH: return layout_.Length();
    case WM_GETTEXT: {
        // A size of zero must be answered here: wParam - 1 would wrap round to a huge count.
        if (wParam == 0 || lParam == 0) return 0;
        // wParam counts the terminator too: for a text of 10 and a buffer of 5, n is min(10, 4) =
        // 4 and out[4] takes the zero.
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
        // The width goes in before the text, so that the text saved at WM_NCCREATE is wrapped to
        // the real client area.
        layout_.SetWidth(FormatRect().right - FormatRect().left);
        layout_.SetText(std::move(initial_));
        initial_.clear();
        Changed(false);
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam));
        FitWidth(true);
        // A system caret's height is fixed when it is created, so a new font needs a new caret.
        // Without the focus there is none to replace: WM_SETFOCUS creates it with the current line
        // height.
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
        // CreateCaret leaves the caret hidden, so it is put in its place before it is shown.
        UpdateCaret();
        ::ShowCaret(hwnd_);
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        focused_ = false;
        // A drag, a composition or a half-received character must not carry on when the focus
        // comes back.
        dragging_ = false;
        composing_ = false;
        pendingHigh_ = 0;
        ::DestroyCaret();
        ::InvalidateRect(hwnd_, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        // Esc goes to the window's cancel button, as from a multi-line edit in a dialog.
        const auto* m = reinterpret_cast<const MSG*>(lParam);
        // lParam is null when the question is about the box in general and not about one key; the
        // full code is answered then.
        if (m != nullptr && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_ESCAPE)
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        return code;
    }
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_CHAR: OnChar(static_cast<wchar_t>(wParam)); return 0;
    // An input method's character goes in as a typed one, through the window's own WM_CHAR (and
    // whoever watches it); not passed on, or DefWindowProc would make it a second WM_CHAR.
    case WM_IME_CHAR:
        // Control codes below 32 and the delete character 127 are dropped here and do not become
        // typed text.
        if (wParam >= 32 && wParam != 127) ::SendMessageW(hwnd_, WM_CHAR, wParam, lParam);
        return 0;
    case WM_IME_STARTCOMPOSITION:
        OnImeStart();
        return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
    case WM_IME_ENDCOMPOSITION:
        composing_ = false;
        return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
    case WM_IME_COMPOSITION: {
        if (!OnImeComposition(lParam)) return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
        // A composition begun in the same message still shows as the input method draws it.
        constexpr LPARAM kResult = GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE;
        // The result is already in the text, so its bits are taken out before the default handler
        // sees the message. With GCS_RESULTSTR | GCS_COMPSTR just GCS_COMPSTR is passed on; with
        // GCS_RESULTSTR alone nothing is left to pass.
        if ((lParam & ~kResult & (GCS_COMPSTR | GCS_COMPATTR | GCS_COMPCLAUSE | GCS_CURSORPOS)) != 0)
            return ::DefWindowProcW(hwnd_, msg, wParam, lParam & ~kResult);
        return 0;
    }
    case WM_GETOBJECT: return OnGetObject(wParam, lParam);
    case kAnnounceMessage:
        FlushAnnouncements();
        return 0;
    case kAutomationMessage: return OnAutomationCall(wParam);
    case WM_DESTROY:
        DisconnectAutomation();
        return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
    case WM_LBUTTONDOWN: {
        ::SetFocus(hwnd_);
        const int at = OffsetAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        keptX_ = -1;
        // With Shift the old anchor stays and the selection stretches to the click; without it
        // both ends meet at the click.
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
        // Releasing the capture sends WM_CAPTURECHANGED at once, which clears dragging_ as well. A
        // button released without a drag begun here leaves the capture alone.
        if (dragging_) ::ReleaseCapture();
        dragging_ = false;
        return 0;
    // Another window can take the capture before the button comes up; the drag ends here then.
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
    case WM_MOUSEWHEEL: {
        // Three lines a notch is the fallback when the system setting cannot be read.
        UINT lines = 3;
        ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        wheel_ += GET_WHEEL_DELTA_WPARAM(wParam);
        // Fine wheels send parts of a notch, which add up in wheel_. Three turns of 40 give 0, 0
        // and then 120 / 120 = 1 notch. Division rounds toward zero, so -150 gives -1 notch and
        // keeps -30.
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
        // The copy comes first, because Clear takes away the selected text that Copy reads.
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
        // The packed answer has 16 bits for each end and stops at 65535; the two pointers receive
        // the full offsets. A selection from 70000 to 70010 returns 65535 twice.
        return MAKELRESULT(std::min(SelStart(), 0xFFFF), std::min(SelEnd(), 0xFFFF));
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
        // A start of -1 drops the selection at the caret. Otherwise a negative end means the end
        // of the text, so (0, -1) selects it all.
        if (start == -1) Select(caret_, caret_);
        else Select(start, end < 0 ? layout_.Length() : end);
        keptX_ = -1;
        return 0;
    }
    case EM_REPLACESEL:
        // A null text counts as an empty one, so the selection is just removed. A nonzero wParam
        // asks for an edit that can be undone.
        ReplaceSelection(lParam != 0 ? U16(reinterpret_cast<const wchar_t*>(lParam)) : u"", false, wParam != 0, false);
        return 0;
    case EM_SCROLLCARET: ScrollToCaret(); return TRUE;
    case EM_SETLIMITTEXT:
        // Zero asks for the largest limit. The comparison is made in WPARAM, before the cast, so a
        // huge value cannot turn into a negative limit.
        limit_ = wParam == 0 || wParam > static_cast<WPARAM>(kMaxLength) ? kMaxLength : static_cast<int>(wParam);
        return 0;
    case EM_GETLIMITTEXT: return limit_;
    case EM_SETREADONLY: {
        // The read-only state lives in the window style, where the accessibility object reads it
        // too.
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
    // A negative offset asks for the caret's line, as a negative line does in EM_LINEINDEX.
    case EM_LINEFROMCHAR: return layout_.LineOf(static_cast<int>(wParam) < 0 ? caret_ : static_cast<int>(wParam));
    case EM_LINEINDEX: {
        const int line = static_cast<int>(wParam) < 0 ? layout_.LineOf(caret_) : static_cast<int>(wParam);
        return line < layout_.LineCount() ? layout_.LineStart(line) : -1;
    }
    case EM_LINELENGTH: return LineLength(static_cast<int>(wParam));
    case EM_GETLINE: return GetLine(static_cast<int>(wParam), reinterpret_cast<wchar_t*>(lParam));
    case EM_POSFROMCHAR: return PosFromChar(static_cast<int>(wParam));
    case EM_CHARFROMPOS: return CharFromPos(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    default: return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
    }
}

}  // namespace textview

namespace {

using textview::TextView;
using textview::U16;
using textview::Wide;

// Messages can arrive before WM_NCCREATE has stored the object; they find a null pointer and get
// the default answer.
LRESULT CALLBACK TextViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<TextView*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The pointer is stored before DefWindowProcW runs, so that messages sent from inside it
        // already reach the object.
        view = new TextView(hwnd);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
        view->SetInitialText(create->lpszName);
        // The text is the box's own: the system keeps no second copy as the window's title.
        const LPCWSTR name = create->lpszName;
        create->lpszName = nullptr;
        const LRESULT result = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        // The name is put back because the structure belongs to the creator of the window and is
        // still in use after this message.
        create->lpszName = name;
        return result;
    }
    if (view == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    // The slot is emptied before the object is deleted, so a message that still arrives finds null
    // and not freed memory.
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
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click would not
    // select a word.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TextViewProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = kTextViewClass;
    ::RegisterClassExW(&wc);
}

namespace {

// Other classes keep their own data in the same slot, so the class name is checked before the
// value is taken as a pointer. The result is also null for a box whose object is not yet stored or
// already removed.
TextView* ViewOf(HWND window) {
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    if (::lstrcmpiW(cls, kTextViewClass) != 0) return nullptr;
    return reinterpret_cast<TextView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

std::wstring_view TextViewText(HWND window) {
    const TextView* view = ViewOf(window);
    // A window of another class and an empty box give the same answer, an empty view.
    if (view == nullptr) return {};
    return std::wstring_view(Wide(view->Text().data()), view->Text().size());
}

void SetTextViewText(HWND window, std::u16string text) {
    // Does nothing for a window that is not a long-text box.
    if (TextView* view = ViewOf(window)) view->SetText(std::move(text));
}

// Goes by the class name alone: an edit control registered under another name does not count.
bool IsEditBox(HWND window) {
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    return ::lstrcmpiW(cls, L"Edit") == 0 || ::lstrcmpiW(cls, kTextViewClass) == 0;
}

}  // namespace win32
