// A form's top-level window: its creation, place and frame, its disposal, what the model changes
// in it, and the geometry its controls' peers ask of it. Its messages are in FormMessages.cpp, its
// menus in FormMenus.cpp, its keyboard in FormKeys.cpp, the room of its labels in TextFitting.cpp.
#include "platform/win32/toolkit/Win32Form.h"

#include <algorithm>

#include "platform/win32/Resources.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/toolkit/ScreenFit.h"
#include "platform/win32/toolkit/Win32Modal.h"

namespace win32 {

namespace {

constexpr wchar_t kFormClass[] = L"QovixForm";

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

ScreenRect ScreenRectOf(const RECT& r) { return ScreenRect{r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<ScreenRect>*>(areas)->push_back(ScreenRectOf(info.rcWork));
    return TRUE;
}

// `want` as it shows whole on the screens: kept when it lies on their work areas, else fitted
// into the work area of the monitor nearest to it.
RECT FittedOnScreens(const RECT& want, SIZE least) {
    std::vector<ScreenRect> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    MONITORINFO nearest{};
    nearest.cbSize = sizeof nearest;
    if (!::GetMonitorInfoW(::MonitorFromRect(&want, MONITOR_DEFAULTTONEAREST), &nearest)) return want;
    const ScreenRect r = FitOnScreens(ScreenRectOf(want), areas, ScreenRectOf(nearest.rcWork), least.cx, least.cy);
    return RECT{r.left, r.top, r.right, r.bottom};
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

    // The place is known in twips; the window's DPI only once it exists, so place it again then.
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

    dpi_ = WindowDpi(hwnd_);
    PlaceNewWindow();
    // Where the system put the window is the form's place from now on.
    if (d.start != ui::StartPosition::Manual) TakeShownPlace();
}

// The outer size again at the window's own DPI (and for a client size, with its real frame): a
// centred form is centred again at that size, and a form the program places comes whole on a
// screen; the system's own default place stays as the system chose it.
void FormWindow::PlaceNewWindow() {
    const ui::FormDesign& d = form_.GetDesign();
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    POINT place{r.left, r.top};
    if (d.start == ui::StartPosition::Manual) place = POINT{Px(d.left), Px(d.top)};
    if (d.start == ui::StartPosition::CenterScreen) place = CenteredInWorkArea(OuterPx());
    ShowAt(place, d.start != ui::StartPosition::WindowsDefault);
}

void FormWindow::ShowAt(POINT place, bool fit) {
    const SIZE outer = OuterPx();
    const RECT want{place.x, place.y, place.x + outer.cx, place.y + outer.cy};
    const RECT at = fit ? FittedOnScreens(want, LeastOuterPx(outer)) : want;
    moving_ = true;
    ::SetWindowPos(hwnd_, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    moving_ = false;
    RECT shown = at;
    if (!::IsIconic(hwnd_)) ::GetWindowRect(hwnd_, &shown);
    shownAt_ = POINT{shown.left, shown.top};
    shownLeft_ = form_.Left();
    shownTop_ = form_.Top();
    // The size as the form counts it; the form's own when the window shows the size it asked.
    const LONG width = shown.right - shown.left, height = shown.bottom - shown.top;
    if (width == outer.cx && height == outer.cy) {
        form_.ShownSize(form_.Width(), form_.Height());
        return;
    }
    const SIZE frame{outer.cx - Px(form_.Width()), outer.cy - Px(form_.Height())};
    form_.ShownSize(PxToTwips(width - frame.cx, dpi_), PxToTwips(height - frame.cy, dpi_));
}

SIZE FormWindow::LeastOuterPx(SIZE outer) const {
    const ui::FormDesign& d = form_.GetDesign();
    if (d.border != ui::BorderStyle::Sizable) return outer;
    const SIZE frame{outer.cx - Px(d.width), outer.cy - Px(d.height)};
    return SIZE{d.minWidth > 0 ? Px(d.minWidth) + frame.cx : MetricForDpi(SM_CXMINTRACK, dpi_),
                d.minHeight > 0 ? Px(d.minHeight) + frame.cy : MetricForDpi(SM_CYMINTRACK, dpi_)};
}

void FormWindow::TakeShownPlace() {
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    shownAt_ = POINT{r.left, r.top};
    form_.UserMoved(PxToTwips(r.left, dpi_), PxToTwips(r.top, dpi_));
    shownLeft_ = form_.Left();
    shownTop_ = form_.Top();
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
        auto peer = MakePeer(*this, c, ui::ControlIdAt(i));
        if (!peer) continue;
        c.peer = peer.get();
        peers_[i] = std::move(peer);
        peers_[i]->Create();
        peers_[i]->FitFont();
        peers_[i]->FollowContrast();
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

// A new place, or any change before the window shows (a remembered place and size restored),
// comes whole on a screen. A shown window whose size alone changes (the board opening) grows
// from where it shows, as it always did.
void FormWindow::ApplyPlace() {
    const bool sizeOnly = ::IsWindowVisible(hwnd_) && form_.Left() == shownLeft_ && form_.Top() == shownTop_;
    ShowAt(sizeOnly ? shownAt_ : POINT{Px(form_.Left()), Px(form_.Top())}, !sizeOnly);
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
    const int index = id - ui::kFirstControlId;  // the inverse of ui::ControlIdAt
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

}  // namespace win32
