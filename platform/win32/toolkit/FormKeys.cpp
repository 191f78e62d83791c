// A form's keyboard: the Tab walk in the form's tab order, the arrows in a group of options, a
// label that Tab stops at, and the access keys of labels and options.
#include "platform/win32/toolkit/Win32Form.h"

#include <algorithm>

#include "platform/win32/Text.h"
#include "platform/win32/toolkit/TextView.h"

namespace win32 {

// Asks the window for its present style and state rather than the model, so the answer holds only
// for the moment of the call. A null handle is no stop.
bool FormWindow::IsTabStop(HWND h) const {
    if (h == nullptr || (::GetWindowLongPtrW(h, GWL_STYLE) & WS_TABSTOP) == 0) return false;
    if (!::IsWindowVisible(h) || !::IsWindowEnabled(h)) return false;
    // A read-only box is read, not typed into.
    wchar_t cls[16] = {};
    ::GetClassNameW(h, cls, 16);
    if (IsEditBox(h) && (::GetWindowLongPtrW(h, GWL_STYLE) & ES_READONLY) != 0) return false;
    // A group of option buttons is one stop, at the chosen one.
    if (::lstrcmpiW(cls, L"Button") == 0 && (::GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK) == BS_RADIOBUTTON &&
        ::SendMessageW(h, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        // The search covers the form's direct children. When no option is checked it finds nothing
        // and every option stays a stop, so the keyboard can still get into the group.
        for (HWND other = ::GetWindow(hwnd_, GW_CHILD); other != nullptr; other = ::GetWindow(other, GW_HWNDNEXT)) {
            wchar_t otherCls[16] = {};
            ::GetClassNameW(other, otherCls, 16);
            if (other != h && ::lstrcmpiW(otherCls, L"Button") == 0 &&
                (::GetWindowLongPtrW(other, GWL_STYLE) & BS_TYPEMASK) == BS_RADIOBUTTON &&
                ::SendMessageW(other, BM_GETCHECK, 0, 0) == BST_CHECKED)
                return false;
        }
    }
    // A control beyond the visible part of the window is out of the user's reach.
    RECT r{}, client{}, inside{};
    ::GetWindowRect(h, &r);
    ::MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    ::GetClientRect(hwnd_, &client);
    // A control that is partly in view still counts; one with no width or height does not, since
    // an empty rectangle intersects nothing.
    return ::IntersectRect(&inside, &r, &client) != FALSE;
}

// Built afresh on each call, because showing, enabling, checking or resizing can change the list
// at any time. Without a tab order of its own the form is walked in the order of its controls.
std::vector<HWND> FormWindow::TabStops() const {
    std::vector<HWND> stops;
    const auto& controls = form_.Controls();
    const auto& order = form_.TabOrder().empty() ? controls : form_.TabOrder();
    for (const ui::Control* c : order) {
        const auto at = std::find(controls.begin(), controls.end(), c);
        if (at == controls.end()) continue;
        // peers_ runs parallel to Controls(), so a control's index there finds its peer, whatever
        // its place in the tab order.
        const auto& peer = peers_[static_cast<std::size_t>(at - controls.begin())];
        if (peer && IsTabStop(peer->hwnd())) stops.push_back(peer->hwnd());
    }
    return stops;
}

bool FormWindow::MoveFocus(bool backwards) {
    if (hwnd_ == nullptr) return false;
    const std::vector<HWND> stops = TabStops();
    if (stops.empty()) return false;
    const HWND focus = ::GetFocus();
    const int n = static_cast<int>(stops.size());
    int current = -1;
    // The focus may sit in a window inside a stop, so a stop also counts as current when it is an
    // ancestor of the focus.
    for (int i = 0; i < n; ++i)
        if (stops[static_cast<std::size_t>(i)] == focus || ::IsChild(stops[static_cast<std::size_t>(i)], focus)) current = i;
    int next = 0;
    // With the focus on none of the stops, Tab enters at the first and Shift+Tab at the last.
    // Otherwise the step wraps round. The extra + n is there because % keeps the sign in C++: with
    // 3 stops, going back from 0 gives (-1 % 3 + 3) % 3 = 2.
    if (current < 0)
        next = backwards ? n - 1 : 0;
    else
        next = ((current + (backwards ? -1 : 1)) % n + n) % n;
    ::SetFocus(stops[static_cast<std::size_t>(next)]);
    return true;
}

bool FormWindow::FormKeyDown(int keyCode, int modifiers) {
    Hold hold(*this);
    return form_.RaiseKeyDown(keyCode, modifiers) == 0;
}

// Returns true for any focused option button, even when there is no other option to go to. False
// means only that the focus is not on an option button.
bool FormWindow::ArrowInGroup(HWND focus, bool backwards) {
    ControlWindow* peer = PeerOf(focus);
    if (peer == nullptr || peer->control().GetKind() != ui::Kind::OptionButton) return false;
    Hold hold(*this);
    ui::OptionButton* next = form_.NextOption(static_cast<ui::OptionButton&>(peer->control()), backwards);
    ControlWindow* target = next != nullptr ? PeerOfControl(*next) : nullptr;
    // As a click: the focus first, then the choice and its Click.
    if (target != nullptr && target->hwnd() != nullptr) {
        ::SetFocus(target->hwnd());
        next->SetValue(true);
    }
    return true;
}

bool FormWindow::PressLabel(HWND focus) {
    ControlWindow* peer = PeerOf(focus);
    if (peer == nullptr || peer->control().GetKind() != ui::Kind::Label || !peer->control().Properties().tabStop)
        return false;
    Hold hold(*this);
    static_cast<ui::Label&>(peer->control()).RaiseClick();
    return true;
}

namespace {

// Compares without regard to case and independently of the user's locale. The lengths are given as
// 1 because neither character has a terminator after it.
bool SameKey(wchar_t a, wchar_t b) {
    return ::CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

}  // namespace

// The first visible, enabled label or option with this key decides, in tab order; later ones with
// the same key are not tried. An option is chosen itself, while a label passes the focus to the
// stop that follows it.
bool FormWindow::TakeAccessKey(wchar_t key) {
    const auto& controls = form_.Controls();
    const auto& order = form_.TabOrder().empty() ? controls : form_.TabOrder();
    for (auto at = order.begin(); at != order.end(); ++at) {
        const ui::Kind kind = (*at)->GetKind();
        if (kind != ui::Kind::Label && kind != ui::Kind::OptionButton) continue;
        ControlWindow* peer = PeerOfControl(**at);
        if (peer == nullptr || peer->hwnd() == nullptr || !::IsWindowVisible(peer->hwnd()) ||
            !::IsWindowEnabled(peer->hwnd()))
            continue;
        // Skips texts with no access key, and keys that take two UTF-16 units, which a single
        // wchar_t cannot match.
        const std::wstring own = Utf8ToWide(ui::AccessKey((*at)->Properties().text));
        if (own.size() != 1 || !SameKey(own[0], key)) continue;
        Hold hold(*this);
        if (kind == ui::Kind::OptionButton) {
            ::SetFocus(peer->hwnd());
            static_cast<ui::OptionButton*>(*at)->SetValue(true);
            return true;
        }
        // The search does not wrap round: a label with no stop behind it leaves the focus where it
        // was, and the key counts as not taken.
        for (auto next = at + 1; next != order.end(); ++next) {
            ControlWindow* target = PeerOfControl(**next);
            if (target == nullptr || !IsTabStop(target->hwnd())) continue;
            ::SetFocus(target->hwnd());
            // A box reached by its key is typed over, as one reached by Tab.
            if (IsEditBox(target->hwnd())) ::SendMessageW(target->hwnd(), EM_SETSEL, 0, -1);
            return true;
        }
        return false;
    }
    return false;
}

HWND FormWindow::FirstTabStop() const {
    const std::vector<HWND> stops = TabStops();
    return stops.empty() ? nullptr : stops.front();
}

}  // namespace win32
