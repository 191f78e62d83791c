// A form's window procedure: the dispatch of every notification to the control it concerns, and
// the form's own messages (place, size, activation, DPI, power, the default and cancel buttons).
#include "platform/win32/toolkit/Win32Form.h"

#include <algorithm>

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/WindowTap.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A service watching the window (the tray) sees the message first.
    RunWindowTap(hwnd, msg, wParam, lParam);
    FormWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    Hold hold(*self);
    LRESULT result = 0;
    try {
        result = self->Handle(msg, wParam, lParam);
    } catch (const std::exception&) {
        // A handler's failure must not unwind through the system's frames.
        result = ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

LRESULT FormWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (ControlWindow* peer = PeerOf(header->hwndFrom)) return peer->OnNotify(header);
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: return OnColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), msg);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (ControlWindow* peer = PeerOf(item->hwndItem)) {
            peer->OnDrawItem(*item);
            return TRUE;
        }
        break;
    }
    case WM_PAINT: OnPaint(); return 0;
    case WM_TIMER:
        if (ControlWindow* peer = PeerOfId(static_cast<int>(wParam)); peer && peer->control().GetKind() == ui::Kind::Timer) {
            static_cast<ui::Timer&>(peer->control()).RaiseTimer();
            return 0;
        }
        break;
    case kMsgSync:
        if (ControlWindow* peer = PeerOfId(static_cast<int>(wParam))) peer->OnPosted();
        return 0;
    case WM_MOVE: OnMove(); break;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) OnSize();
        break;
    case WM_GETMINMAXINFO: OnMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0); return 0;
    case WM_SETFOCUS:
        if (savedFocus_ != nullptr && ::IsWindow(savedFocus_) && ::IsChild(hwnd_, savedFocus_)) ::SetFocus(savedFocus_);
        return 0;
    case WM_SYSCOMMAND:
        // Without Close in the system menu, Alt+F4 does not close either.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            HMENU system = ::GetSystemMenu(hwnd_, FALSE);
            const UINT state = system != nullptr ? ::GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) : 0;
            if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0) return 0;
        }
        break;
    case WM_CLOSE: form_.UnloadForm(); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        // Log-off or shutdown: unload so the form records what it must.
        if (wParam) form_.UnloadForm();
        return 0;
    case WM_POWERBROADCAST: OnPowerBroadcast(wParam); return TRUE;
    case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case DM_GETDEFID: return DefaultButtonId();
    case DM_SETDEFID: return TRUE;
    case WM_SYSCOLORCHANGE: OnColorsChanged(true); break;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST) OnColorsChanged(false);
        break;
    case WM_THEMECHANGED: ::InvalidateRect(hwnd_, nullptr, TRUE); break;
    default: break;
    }
    return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
}

// A high-contrast scheme turned on or off, or the system's colours changed: every control is drawn
// again in the colours they now resolve to. The system tells only top-level windows of a colour
// change; the system's own controls among the children (the list view) need to hear it too.
void FormWindow::OnColorsChanged(bool forward) {
    HighContrastMayHaveChanged();
    for (const auto& peer : peers_) {
        if (!peer || peer->hwnd() == nullptr) continue;
        peer->FollowContrast();
        if (forward) ::SendMessageW(peer->hwnd(), WM_SYSCOLORCHANGE, 0, 0);
    }
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Both resume notices may come for one wake (the automatic one always, the other when a user is
// there): the form sees each, and a second one finds nothing left to do.
void FormWindow::OnPowerBroadcast(WPARAM event) {
    if (event == PBT_APMSUSPEND) form_.RaisePower(ui::PowerChange::Suspending);
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) form_.RaisePower(ui::PowerChange::Resumed);
}

LRESULT FormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (lParam != 0) {
        if (ControlWindow* peer = PeerOf(reinterpret_cast<HWND>(lParam))) peer->OnCommand(code);
        return 0;
    }
    if (id == IDCANCEL) {
        PressCancel();  // Esc
        return 0;
    }
    if (id == IDOK) return 0;  // Enter with no default button
    RaiseMenuClick(id, code == 1);
    return 0;
}

LRESULT FormWindow::OnColor(HDC dc, HWND child, UINT msg) {
    if (ControlWindow* peer = PeerOf(child))
        if (HBRUSH brush = peer->OnColor(dc)) return reinterpret_cast<LRESULT>(brush);
    return ::DefWindowProcW(hwnd_, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
}

void FormWindow::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(hwnd_, &ps);
    for (auto& peer : peers_)
        if (peer && peer->control().GetKind() == ui::Kind::Line && ShownInModel(peer->control()))
            PaintLine(dc, peer->control(), dpi_);
    ::EndPaint(hwnd_, &ps);
}

void FormWindow::OnMove() {
    // Our own moves are the model's already; a minimised window's place is not a place; and back
    // where we showed it (a restore), the window shows the form's place still, fitted or not.
    if (moving_ || hwnd_ == nullptr || ::IsIconic(hwnd_)) return;
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    if (r.left == shownAt_.x && r.top == shownAt_.y) return;
    TakeShownPlace();
}

void FormWindow::OnSize() {
    // Only a sizable border gives the user a size; our own sizes are the model's already.
    if (moving_ || hwnd_ == nullptr || form_.GetDesign().border != ui::BorderStyle::Sizable) return;
    RECT r{};
    if (form_.GetDesign().clientSize)
        ::GetClientRect(hwnd_, &r);
    else
        ::GetWindowRect(hwnd_, &r);
    const int width = PxToTwips(r.right - r.left, dpi_), height = PxToTwips(r.bottom - r.top, dpi_);
    if (width == form_.ShownWidth() && height == form_.ShownHeight()) return;
    form_.UserSized(width, height);
}

void FormWindow::OnMinMaxInfo(MINMAXINFO& info) {
    const ui::FormDesign& d = form_.GetDesign();
    if (hwnd_ == nullptr || d.border != ui::BorderStyle::Sizable || (d.minWidth <= 0 && d.minHeight <= 0)) return;
    SIZE frame{0, 0};
    if (d.clientSize) {
        RECT window{}, client{};
        ::GetWindowRect(hwnd_, &window);
        ::GetClientRect(hwnd_, &client);
        frame = SIZE{(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom};
    }
    if (d.minWidth > 0) info.ptMinTrackSize.x = std::max<LONG>(info.ptMinTrackSize.x, Px(d.minWidth) + frame.cx);
    if (d.minHeight > 0) info.ptMinTrackSize.y = std::max<LONG>(info.ptMinTrackSize.y, Px(d.minHeight) + frame.cy);
}

void FormWindow::OnActivate(bool active) {
    if (!active) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(hwnd_, focus)) savedFocus_ = focus;
        return;
    }
    // Not a dialog class, so the focus goes back to the control that had it by our hand.
    HWND target = savedFocus_;
    if (target == nullptr || !::IsWindow(target) || !::IsChild(hwnd_, target) || !::IsWindowVisible(target) ||
        !::IsWindowEnabled(target))
        target = FirstTabStop();
    ::SetFocus(target != nullptr ? target : hwnd_);
}

void FormWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    // Frame metrics first: a form sized by its client area measures its frame at the new scale.
    LoadIcons();
    const SIZE outer = OuterPx();
    // The form keeps its place in twips, which the program saves and restores, and shows there
    // whole on its screen at the new scale. Only when that place lies on another monitor than the
    // one the window went to (a drag across monitors) does the system's suggestion win, and the
    // place in twips follow it.
    RECT kept{Px(form_.Left()), Px(form_.Top()), Px(form_.Left()) + outer.cx, Px(form_.Top()) + outer.cy};
    const bool sameMonitor = ::MonitorFromRect(&kept, MONITOR_DEFAULTTONEAREST) ==
                             ::MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST);
    const POINT at = sameMonitor ? POINT{kept.left, kept.top} : POINT{suggested.left, suggested.top};
    ShowAt(at, sameMonitor);
    // Fonts at the new scale, then places: an auto-sized label measures its text in its new font.
    for (auto& peer : peers_)
        if (peer) peer->Layout();
    // The size of a client-sized form depends on its frame, which the system redrew by now.
    const SIZE settled = OuterPx();
    if (settled.cx != outer.cx || settled.cy != outer.cy) ShowAt(at, sameMonitor);
    if (!sameMonitor) TakeShownPlace();
    // At once, the form before its controls: transparent ones show what it paints.
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT FormWindow::DefaultButtonId() {
    for (auto& peer : peers_) {
        if (!peer || peer->control().GetKind() != ui::Kind::Button || !peer->control().Properties().isDefault) continue;
        if (peer->hwnd() != nullptr && ::IsWindowEnabled(peer->hwnd())) return MAKELRESULT(peer->id(), DC_HASDEFID);
    }
    return 0;
}

void FormWindow::PressCancel() {
    for (auto& peer : peers_) {
        if (!peer || peer->control().GetKind() != ui::Kind::Button || !peer->control().Properties().isCancel) continue;
        if (EnabledInModel(peer->control())) static_cast<ui::Button&>(peer->control()).RaiseClick();
        return;
    }
}


}  // namespace win32
