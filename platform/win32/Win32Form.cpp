// A form's top-level window: its frame, place, menu bar and shortcuts, timers, painted lines, and
// the dispatch of every notification to the control it concerns.
#include "platform/win32/Win32Form.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/win32/Resources.h"
#include "platform/win32/Text.h"
#include "platform/win32/TextView.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Modal.h"

namespace win32 {

namespace {

constexpr wchar_t kFormClass[] = L"QovixForm";
constexpr int kFrameEdgePx = 4;  // a group box's line and the gap inside it, at 100 %
constexpr int kLabelOverhangPx = 2;  // what an auto-sized label keeps past its text (LabelWindow)

// "Ctrl+Q", "Ctrl+F4", "F1", "Shift+Del": the key and modifiers of a menu shortcut.
bool ParseShortcut(const std::string& text, ACCEL& accel) {
    accel = ACCEL{};
    accel.fVirt = FVIRTKEY;
    std::string rest = text;
    for (;;) {
        const auto plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        std::string modifier = rest.substr(0, plus);
        for (char& c : modifier) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (modifier == "ctrl" || modifier == "control")
            accel.fVirt |= FCONTROL;
        else if (modifier == "shift")
            accel.fVirt |= FSHIFT;
        else if (modifier == "alt")
            accel.fVirt |= FALT;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    std::string key = rest;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
        accel.key = static_cast<WORD>(key[0]);
        return true;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), digit)) {
        const int n = std::stoi(key.substr(1));
        if (n < 1 || n > 24) return false;
        accel.key = static_cast<WORD>(VK_F1 + n - 1);
        return true;
    }
    if (key == "DEL" || key == "DELETE") accel.key = VK_DELETE;
    else if (key == "INS" || key == "INSERT") accel.key = VK_INSERT;
    else if (key == "BKSP" || key == "BACKSPACE") accel.key = VK_BACK;
    else return false;
    return true;
}

void RegisterFormClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSEXW wc{};
    if (::GetClassInfoExW(instance, kFormClass, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kFormClass;
    ::RegisterClassExW(&wc);
}

bool IsInside(const ui::Control& control, const ui::Control& frame) {
    for (const ui::Control* c = control.Container(); c != nullptr; c = c->Container())
        if (c == &frame) return true;
    return false;
}

// The window styles of a form's border and title-bar buttons.
struct FrameStyle {
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
};

FrameStyle FrameStyleOf(const ui::FormDesign& d) {
    FrameStyle frame;
    switch (d.border) {
    case ui::BorderStyle::FixedSingle:
        if (d.minButton) frame.style |= WS_MINIMIZEBOX;
        if (d.maxButton) frame.style |= WS_MAXIMIZEBOX;
        break;
    case ui::BorderStyle::FixedDialog: frame.exStyle |= WS_EX_DLGMODALFRAME; break;
    case ui::BorderStyle::Sizable:
        frame.style |= WS_THICKFRAME;
        if (d.minButton) frame.style |= WS_MINIMIZEBOX;
        if (d.maxButton) frame.style |= WS_MAXIMIZEBOX;
        break;
    }
    return frame;
}

// The top left corner of a window of `size` in the middle of the desktop's work area.
POINT CenteredInWorkArea(SIZE size) {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return POINT{work.left + (work.right - work.left - size.cx) / 2, work.top + (work.bottom - work.top - size.cy) / 2};
}

}  // namespace

FormWindow::FormWindow(Win32Backend& backend, ui::Form& form) : backend_(backend), form_(form) {}

FormWindow::~FormWindow() = default;

int FormWindow::Px(int twips) const { return TwipsToPx(twips, dpi_); }

SIZE FormWindow::OuterPx() const {
    const ui::FormDesign& d = form_.GetDesign();
    SIZE size{Px(d.width), Px(d.height)};
    if (!d.clientSize || hwnd_ == nullptr) return size;
    RECT window{}, client{};
    ::GetWindowRect(hwnd_, &window);
    ::GetClientRect(hwnd_, &client);
    size.cx += (window.right - window.left) - client.right;
    size.cy += (window.bottom - window.top) - client.bottom;
    return size;
}

HBRUSH FormWindow::BackgroundBrush() const { return ::GetSysColorBrush(COLOR_BTNFACE); }

// ---- creation and disposal ----

void FormWindow::Create() {
    Hold hold(*this);
    RegisterFormClass(backend_.Instance(), &FormWindow::Proc);
    NumberMenus();
    CreateWindowForForm();
    if (hwnd_ == nullptr) return;
    LoadIcons();
    BuildMenuBar();
    BuildAccelerators();
    CreateControls();
}

void FormWindow::CreateWindowForForm() {
    const ui::FormDesign& d = form_.GetDesign();
    const FrameStyle frame = FrameStyleOf(d);
    HWND owner = d.showInTaskbar ? nullptr : backend_.HiddenOwner();

    // The place is known in twips; the window's DPI only once it exists, so size it again then.
    dpi_ = SystemDpi();
    const SIZE size{Px(d.width), Px(d.height)};
    POINT place{Px(d.left), Px(d.top)};
    if (d.start == ui::StartPosition::WindowsDefault)
        place = POINT{CW_USEDEFAULT, CW_USEDEFAULT};
    else if (d.start == ui::StartPosition::CenterScreen)
        place = CenteredInWorkArea(size);
    moving_ = true;
    ::CreateWindowExW(frame.exStyle, kFormClass, Utf8ToWide(d.caption).c_str(), frame.style, place.x, place.y, size.cx,
                      size.cy, owner, nullptr, backend_.Instance(), this);
    moving_ = false;
    if (hwnd_ == nullptr) return;

    const UINT dpi = WindowDpi(hwnd_);
    if (dpi != dpi_ || d.clientSize) {
        dpi_ = dpi;
        ResizeForWindowDpi();
    }
    // Where the system put the window is the form's place from now on.
    if (d.start != ui::StartPosition::Manual) {
        RECT r{};
        ::GetWindowRect(hwnd_, &r);
        form_.UserMoved(PxToTwips(r.left, dpi_), PxToTwips(r.top, dpi_));
    }
}

// The outer size again at the window's own DPI (and for a client size, with its real frame);
// a centred form is centred again at that size.
void FormWindow::ResizeForWindowDpi() {
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    const SIZE outer = OuterPx();
    POINT place{r.left, r.top};
    if (form_.GetDesign().start == ui::StartPosition::CenterScreen) place = CenteredInWorkArea(outer);
    moving_ = true;
    ::SetWindowPos(hwnd_, nullptr, place.x, place.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    moving_ = false;
}

void FormWindow::LoadIcons() {
    bigIcon_ = smallIcon_ = nullptr;
    ownBigIcon_.reset();
    ownSmallIcon_.reset();
    const int big = MetricForDpi(SM_CXICON, dpi_);
    const int small = MetricForDpi(SM_CXSMICON, dpi_);
    if (form_.GetDesign().programIcon) {
        const HINSTANCE instance = backend_.Instance();
        ownBigIcon_.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, big, big, 0)));
        ownSmallIcon_.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, small, small, 0)));
        bigIcon_ = ownBigIcon_.get();
        smallIcon_ = ownSmallIcon_.get();
    }
    // Without a program icon, the system's application icon (shared, never destroyed).
    if (bigIcon_ == nullptr) bigIcon_ = ::LoadIconW(nullptr, IDI_APPLICATION);
    if (smallIcon_ == nullptr) smallIcon_ = bigIcon_;
    ::SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    ::SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

void FormWindow::CreateControls() {
    const auto& controls = form_.Controls();
    peers_.resize(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        ui::Control& c = *controls[i];
        auto peer = MakePeer(*this, c, kFirstControlId + static_cast<int>(i));
        if (!peer) continue;
        c.peer = peer.get();
        peers_[i] = std::move(peer);
        peers_[i]->Create();
        peers_[i]->FitFont();
    }
    // Overlapping controls stack as in the classic toolkit: a later control lies over an earlier
    // one. Frames go under everything so the controls they hold paint over them, transparent
    // labels just above the frames so the labels they overlap keep their text. (The tab order
    // is the controls' order all the same: see MoveFocus.)
    auto rank = [](const ui::Control& c) {
        if (c.GetKind() == ui::Kind::Frame) return 2;
        if (c.GetKind() == ui::Kind::Label && c.Properties().transparent) return 1;
        return 0;
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = peers_.size(); i-- > 0;) {
            if (!peers_[i] || peers_[i]->hwnd() == nullptr || rank(peers_[i]->control()) != pass) continue;
            ::SetWindowPos(peers_[i]->hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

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
    return ::IntersectRect(&inside, &r, &client) != FALSE;
}

std::vector<HWND> FormWindow::TabStops() const {
    std::vector<HWND> stops;
    const auto& controls = form_.Controls();
    const auto& order = form_.TabOrder().empty() ? controls : form_.TabOrder();
    for (const ui::Control* c : order) {
        const auto at = std::find(controls.begin(), controls.end(), c);
        if (at == controls.end()) continue;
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
    for (int i = 0; i < n; ++i)
        if (stops[static_cast<std::size_t>(i)] == focus || ::IsChild(stops[static_cast<std::size_t>(i)], focus)) current = i;
    int next = 0;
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

bool SameKey(wchar_t a, wchar_t b) {
    return ::CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

}  // namespace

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
        const std::wstring own = Utf8ToWide(ui::AccessKey((*at)->Properties().text));
        if (own.size() != 1 || !SameKey(own[0], key)) continue;
        Hold hold(*this);
        if (kind == ui::Kind::OptionButton) {
            ::SetFocus(peer->hwnd());
            static_cast<ui::OptionButton*>(*at)->SetValue(true);
            return true;
        }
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

namespace {

// The edge an auto-sized single-line label keeps, and the way it grows from it (+1 right, -1
// left); 0 for any other control (a centred label grows both ways).
int GrowsFrom(const ui::Control& c, int& edge) {
    const ui::Props& p = c.Properties();
    if (c.GetKind() != ui::Kind::Label || !p.autoSize || p.wordWrap) return 0;
    if (p.align == ui::Align::Left) {
        edge = p.left;
        return +1;
    }
    if (p.align == ui::Align::Right) {
        edge = p.left + p.width;
        return -1;
    }
    return 0;
}

// Two labels that grow towards each other from edges `gap` apart, whole widths `mine` and
// `theirs`: the room that is mine. Both whole when they fit; else the narrower stays whole
// and the other takes the rest; two that each need more than the gap share it.
int FacingRoom(int mine, int theirs, int gap) {
    if (mine + theirs <= gap) return gap - theirs;
    if (mine == theirs) return gap / 2;
    if (mine < theirs) return mine <= gap ? mine : gap / 2;
    return theirs <= gap ? gap - theirs : gap / 2;
}

}  // namespace

int FormWindow::RoomBeside(const ui::Control& control, int from, int direction) const {
    const ui::Props& p = control.Properties();
    int room = 1 << 20;
    if (const ui::Control* frame = control.Container()) {
        // Inside the frame's edge.
        const int edge = PxToTwips(Scaled(kFrameEdgePx), dpi_);
        room = direction > 0 ? frame->Width() - edge - from : from - edge;
    } else if (direction < 0) {
        room = from;  // the form's left edge
    }
    int mine = -1;
    for (const auto& peer : peers_)
        if (peer && &peer->control() == &control) mine = peer->WholeWidth();
    for (const auto& peer : peers_) {
        if (!peer || peer->hwnd() == nullptr || &peer->control() == &control) continue;
        const ui::Control& other = peer->control();
        const ui::Kind kind = other.GetKind();
        if (other.Container() != control.Container() || !ShownInModel(other)) continue;
        if (kind == ui::Kind::Frame || kind == ui::Kind::Line || kind == ui::Kind::Timer || kind == ui::Kind::Menu) continue;
        const ui::Props& o = other.Properties();
        if (o.top >= p.top + p.height || p.top >= o.top + o.height) continue;  // another row
        // A label that grows towards this one from the other side: the gap between the two
        // kept edges is shared, whatever either shows now, so the outcome does not depend on
        // which of them changed last.
        int edge = 0;
        const int grows = GrowsFrom(other, edge);
        const int theirs = peer->WholeWidth();
        if (grows == -direction && mine >= 0 && theirs >= 0 && (edge - from) * direction > 0) {
            // Each keeps two pixels past its last letter; those of the two may meet.
            const int slack = PxToTwips(2 * kLabelOverhangPx, dpi_);
            room = std::min(room, FacingRoom(mine, theirs, (edge - from) * direction + slack));
            continue;
        }
        // A transparent label lays its letters over others by design (the colons between figures).
        if (kind == ui::Kind::Label && o.transparent) continue;
        if (direction > 0 && o.left >= from) room = std::min(room, o.left - from);
        if (direction < 0 && o.left + o.width <= from) room = std::min(room, from - (o.left + o.width));
    }
    return std::max(0, room);
}

void FormWindow::RefitBeside(const ui::Control& control) {
    int edge = 0;
    const int direction = GrowsFrom(control, edge);
    if (direction == 0) return;
    const ui::Props& p = control.Properties();
    for (const auto& peer : peers_) {
        if (!peer || peer->hwnd() == nullptr || &peer->control() == &control) continue;
        const ui::Control& other = peer->control();
        const ui::Props& o = other.Properties();
        int theirs = 0;
        if (other.Container() != control.Container() || GrowsFrom(other, theirs) != -direction) continue;
        if ((theirs - edge) * direction <= 0) continue;
        if (o.top >= p.top + p.height || p.top >= o.top + o.height) continue;
        const bool crosses = o.left < p.left + p.width && p.left < o.left + o.width;
        if (crosses || peer->Cut()) peer->Changed(ui::Prop::Place);
    }
}

void FormWindow::Dispose() {
    if (disposed_) return;
    Hold hold(*this);  // deletes this object when nothing else holds it
    disposed_ = true;
    for (std::size_t i = 0; i < peers_.size(); ++i) {
        ui::Control* c = form_.Controls()[i];
        if (c->peer == peers_[i].get()) c->peer = nullptr;
    }
    if (form_.peer == this) form_.peer = nullptr;
    if (hwnd_ != nullptr) {
        ::SetMenu(hwnd_, nullptr);  // menuBar_ destroys it
        ::DestroyWindow(hwnd_);
    }
    for (auto& peer : peers_)
        if (peer) peer->Forget();  // destroyed with the form's window
    backend_.Retired(*this);
}

// ---- the model's side ----

void FormWindow::Changed(ui::FormProp what) {
    if (hwnd_ == nullptr) return;
    Hold hold(*this);
    switch (what) {
    case ui::FormProp::Caption: ::SetWindowTextW(hwnd_, Utf8ToWide(form_.Caption()).c_str()); break;
    case ui::FormProp::Place: ApplyPlace(); break;
    case ui::FormProp::Visible: ApplyVisible(); break;
    case ui::FormProp::Menu:
        BuildMenuBar();
        BuildAccelerators();
        break;
    case ui::FormProp::Front:
        if (::IsIconic(hwnd_)) ::ShowWindow(hwnd_, SW_RESTORE);
        ::SetForegroundWindow(hwnd_);
        break;
    case ui::FormProp::Enabled: ApplyEnabled(hwnd_, form_); break;
    case ui::FormProp::Owner:
        ApplyOwner(hwnd_, form_, form_.GetDesign().showInTaskbar ? nullptr : backend_.HiddenOwner());
        break;
    }
}

void FormWindow::ApplyPlace() {
    moving_ = true;
    const SIZE outer = OuterPx();
    ::SetWindowPos(hwnd_, nullptr, Px(form_.Left()), Px(form_.Top()), outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    moving_ = false;
}

void FormWindow::ApplyVisible() {
    if (form_.Visible()) {
        ::ShowWindow(hwnd_, SW_SHOW);
    } else {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(hwnd_, focus)) savedFocus_ = focus;
        ::ShowWindow(hwnd_, SW_HIDE);
    }
}

void FormWindow::Refresh() {
    if (hwnd_ == nullptr) return;
    Hold hold(*this);
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void FormWindow::PopupMenu(ui::Menu& menu) {
    if (hwnd_ == nullptr) return;
    Hold hold(*this);
    unique_hmenu popup(::CreatePopupMenu());
    if (!popup) return;
    AppendItems(popup.get(), menu.Items(), false);
    if (::GetMenuItemCount(popup.get()) <= 0) return;
    POINT pt{};
    ::GetCursorPos(&pt);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(hwnd_);
    const int chosen = static_cast<int>(::TrackPopupMenuEx(popup.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                             pt.x, pt.y, hwnd_, nullptr));
    if (hwnd_ == nullptr) return;  // the form went away while the menu was open
    ::PostMessageW(hwnd_, WM_NULL, 0, 0);
    // The click runs from the message loop, not nested in whatever asked for the menu.
    if (chosen > 0) ::PostMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

// ---- geometry ----

RECT FormWindow::PixelRect(const ui::Control& control) const {
    int left = control.Left(), top = control.Top();
    for (const ui::Control* f = control.Container(); f != nullptr; f = f->Container()) {
        left += f->Left();
        top += f->Top();
    }
    return RECT{Px(left), Px(top), Px(left + control.Width()), Px(top + control.Height())};
}

bool FormWindow::ShownInModel(const ui::Control& control) const {
    for (const ui::Control* c = &control; c != nullptr; c = c->Container())
        if (!c->Visible()) return false;
    return true;
}

bool FormWindow::EnabledInModel(const ui::Control& control) const {
    for (const ui::Control* c = &control; c != nullptr; c = c->Container())
        if (!c->Enabled()) return false;
    return true;
}

void FormWindow::ForEachHeldBy(const ui::Control& frame, void (ControlWindow::*fn)()) {
    for (auto& peer : peers_)
        if (peer && peer->hwnd() != nullptr && IsInside(peer->control(), frame)) ((*peer).*fn)();
}

// ---- what peers ask of the form ----

void FormWindow::TimerChanged(ui::Timer& timer, int id) {
    if (hwnd_ == nullptr) return;
    // Setting a running timer again restarts its count, as enabling or a new interval should.
    if (timer.Enabled() && timer.Interval() > 0)
        ::SetTimer(hwnd_, static_cast<UINT_PTR>(id), static_cast<UINT>(timer.Interval()), nullptr);
    else
        ::KillTimer(hwnd_, static_cast<UINT_PTR>(id));
}

void FormWindow::InvalidateLines() {
    if (hwnd_ != nullptr) ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void FormWindow::PostSync(int id) {
    if (hwnd_ != nullptr) ::PostMessageW(hwnd_, kMsgSync, static_cast<WPARAM>(id), 0);
}

void FormWindow::FocusChanged(HWND child) {
    if (hwnd_ == nullptr || child == nullptr) return;
    if (::IsWindowVisible(hwnd_) && ::IsWindowVisible(child) && ::IsWindowEnabled(child))
        ::SetFocus(child);
    else
        savedFocus_ = child;  // takes the focus when the form is next activated
}

ControlWindow* FormWindow::PeerOfId(int id) const {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(peers_.size())) return nullptr;
    return peers_[static_cast<std::size_t>(index)].get();
}

ControlWindow* FormWindow::PeerOfControl(const ui::Control& control) const {
    const auto& controls = form_.Controls();
    const auto index = static_cast<std::size_t>(std::find(controls.begin(), controls.end(), &control) - controls.begin());
    return index < peers_.size() ? peers_[index].get() : nullptr;
}

ControlWindow* FormWindow::PeerOf(HWND child) const {
    if (child == nullptr) return nullptr;
    ControlWindow* peer = PeerOfId(::GetDlgCtrlID(child));
    return (peer != nullptr && peer->hwnd() == child) ? peer : nullptr;
}

// ---- menus ----

void FormWindow::NumberMenus() {
    int next = kFirstMenuId;
    for (ui::Menu* m : form_.MenusInTableOrder()) {
        menuIds_[m] = next;
        menusById_[next] = m;
        ++next;
    }
}

std::wstring FormWindow::MenuText(const ui::Menu& menu) const {
    std::string text = menu.Caption();
    if (!menu.Shortcut().empty()) text += "\t" + menu.Shortcut();
    return Utf8ToWide(text);
}

void FormWindow::AppendItems(HMENU into, const std::vector<ui::Menu*>& items, bool record) {
    for (ui::Menu* m : items) {
        if (!m->Visible()) continue;
        const UINT position = static_cast<UINT>(std::max(0, ::GetMenuItemCount(into)));
        if (m->IsSeparator()) {
            ::AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
        } else {
            const UINT flags = MF_STRING | (m->Enabled() ? MF_ENABLED : MF_GRAYED) | (m->Checked() ? MF_CHECKED : MF_UNCHECKED);
            const std::wstring text = MenuText(*m);
            if (!m->Items().empty()) {
                HMENU sub = ::CreatePopupMenu();
                AppendItems(sub, m->Items(), record);
                if (!::AppendMenuW(into, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) ::DestroyMenu(sub);
            } else {
                ::AppendMenuW(into, flags, static_cast<UINT_PTR>(menuIds_[m]), text.c_str());
            }
        }
        if (record) menuSlots_[m] = MenuSlot{into, position};
    }
}

void FormWindow::BuildMenuBar() {
    menuSlots_.clear();
    unique_hmenu bar(::CreateMenu());
    if (bar) AppendItems(bar.get(), form_.MenuBar(), true);
    if (bar && ::GetMenuItemCount(bar.get()) <= 0) bar.reset();
    ::SetMenu(hwnd_, bar.get());
    menuBar_ = std::move(bar);  // destroys the bar it replaces, now detached
    ::DrawMenuBar(hwnd_);
}

void FormWindow::MenuChanged(ui::Menu& menu, ui::Prop what) {
    if (hwnd_ == nullptr) return;
    if (what == ui::Prop::Visible) {
        BuildMenuBar();
        return;
    }
    const auto slot = menuSlots_.find(&menu);
    if (slot == menuSlots_.end()) return;  // not in the bar: hidden, or under a hidden menu
    const auto [parent, position] = slot->second;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(parent, position, TRUE, &info);
    const bool wasSeparator = (info.fType & MFT_SEPARATOR) != 0;
    if (what == ui::Prop::Text && wasSeparator != menu.IsSeparator()) {
        BuildMenuBar();
        return;
    }
    info = MENUITEMINFOW{};
    info.cbSize = sizeof info;
    std::wstring text;
    if (what == ui::Prop::Text) {
        text = MenuText(menu);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text.data();
    } else if (what == ui::Prop::Checked || what == ui::Prop::Enabled) {
        info.fMask = MIIM_STATE;
        info.fState = (menu.Enabled() ? MFS_ENABLED : MFS_GRAYED) | (menu.Checked() ? MFS_CHECKED : MFS_UNCHECKED);
    } else {
        return;
    }
    ::SetMenuItemInfoW(parent, position, TRUE, &info);
    if (parent == menuBar_.get()) ::DrawMenuBar(hwnd_);
}

void FormWindow::BuildAccelerators() {
    std::vector<ACCEL> table;
    for (const auto& [menu, id] : menuIds_) {
        ACCEL accel{};
        if (menu->Shortcut().empty() || !ParseShortcut(menu->Shortcut(), accel)) continue;
        accel.cmd = static_cast<WORD>(id);
        table.push_back(accel);
    }
    accel_.reset(table.empty() ? nullptr : ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

void FormWindow::RaiseMenuClick(int id, bool fromAccelerator) {
    const auto found = menusById_.find(id);
    if (found == menusById_.end()) return;
    ui::Menu& menu = *found->second;
    if (!menu.Enabled() || menu.IsSeparator() || !menu.Items().empty()) return;
    if (fromAccelerator) {
        // A shortcut works while its item could be chosen: shown, and under enabled menus.
        if (!menu.Visible()) return;
        for (const ui::Menu* p = menu.Parent(); p != nullptr; p = p->Parent())
            if (!p->Enabled()) return;
    }
    menu.RaiseClick();
}

// ---- the window procedure ----

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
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
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED: ::InvalidateRect(hwnd_, nullptr, TRUE); break;
    default: break;
    }
    return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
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
    for (auto& peer : peers_) {
        if (!peer || peer->control().GetKind() != ui::Kind::Line || !ShownInModel(peer->control())) continue;
        const ui::Props& p = peer->control().Properties();
        int dx = 0, dy = 0;
        for (const ui::Control* f = peer->control().Container(); f != nullptr; f = f->Container()) {
            dx += f->Left();
            dy += f->Top();
        }
        // A line is laid out on the pixels of 100 %, where the design placed it (ends truncated,
        // as the classic toolkit did), its width growing down or right from there; each pixel of
        // 100 % then becomes a band of whole pixels at this scale. Lines that do not overlap at
        // 100 % never overlap at any scale: the light half of an etched separator, 5 twips below
        // the dark one, stays below it instead of covering it where the two round to one row.
        const auto at100 = [](int twips) { return twips * kDefaultDpi / kTwipsPerInch; };
        const auto band = [this](int px96) { return static_cast<int>(static_cast<long long>(px96) * dpi_ / kDefaultDpi); };
        const int x1 = at100(dx + p.x1), y1 = at100(dy + p.y1), x2 = at100(dx + p.x2), y2 = at100(dy + p.y2);
        const int width = std::max(1, p.borderWidth);
        const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
        // Its rows (or columns) at this scale: the bands of the 100 % ones it covers.
        const int first = band(flat ? std::min(y1, y2) : std::min(x1, x2));
        const int rows = std::max(1, band((flat ? std::min(y1, y2) : std::min(x1, x2)) + width) - first);
        unique_hpen pen(::CreatePen(PS_SOLID, 1, ColorOf(p.foreColor, COLOR_WINDOWTEXT)));
        scoped_select_object select(dc, pen.get());
        for (int k = 0; k < rows; ++k) {
            const int ox = flat ? 0 : k, oy = flat ? k : 0;
            ::MoveToEx(dc, band(x1) + ox, band(y1) + oy, nullptr);
            ::LineTo(dc, band(x2) + ox, band(y2) + oy);
        }
    }
    ::EndPaint(hwnd_, &ps);
}

void FormWindow::OnMove() {
    // Our own moves are the model's already; a minimised window's place is not a place.
    if (moving_ || hwnd_ == nullptr || ::IsIconic(hwnd_)) return;
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    form_.UserMoved(PxToTwips(r.left, dpi_), PxToTwips(r.top, dpi_));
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
    if (width == form_.Width() && height == form_.Height()) return;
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
    // The form keeps its place in twips, which the program saves and restores. Only when that
    // place lies on another monitor than the one the window went to (a drag across monitors)
    // does the system's suggestion win, and the place in twips follow it.
    RECT kept{Px(form_.Left()), Px(form_.Top()), Px(form_.Left()) + outer.cx, Px(form_.Top()) + outer.cy};
    const bool sameMonitor = ::MonitorFromRect(&kept, MONITOR_DEFAULTTONEAREST) ==
                             ::MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST);
    const POINT at = sameMonitor ? POINT{kept.left, kept.top} : POINT{suggested.left, suggested.top};
    moving_ = true;
    ::SetWindowPos(hwnd_, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    moving_ = false;
    if (!sameMonitor) OnMove();
    // Fonts at the new scale, then places: an auto-sized label measures its text in its new font.
    for (auto& peer : peers_)
        if (peer) peer->Layout();
    // The size of a client-sized form depends on its frame, which the system redrew by now.
    const SIZE settled = OuterPx();
    if (settled.cx != outer.cx || settled.cy != outer.cy) {
        moving_ = true;
        ::SetWindowPos(hwnd_, nullptr, 0, 0, settled.cx, settled.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        moving_ = false;
    }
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
