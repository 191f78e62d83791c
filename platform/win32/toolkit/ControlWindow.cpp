// The peer every control kind builds on: it mirrors its model control into a child window of the
// form and reports what the user does back to the model. Each kind's peer has a file of its own.
#include <windows.h>
#include <uxtheme.h>

#include "platform/win32/Text.h"
#include "platform/win32/toolkit/ColorResolution.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

// Read once and again only when the system says the setting changed: a label asks at every paint.
int highContrast = -1;  // -1: not read yet

}  // namespace

COLORREF ColorOf(ui::Color color, int fallback) {
    if (color == ui::kDefaultColor) return ::GetSysColor(fallback);
    if ((color & 0xFF000000u) == 0xFF000000u) return ::GetSysColor(static_cast<int>(color & 0xFFu));
    return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

bool HighContrastOn() {
    if (highContrast < 0) {
        HIGHCONTRASTW hc{};
        hc.cbSize = sizeof hc;
        highContrast = ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
    }
    return highContrast != 0;
}

void HighContrastMayHaveChanged() { highContrast = -1; }

HWND ControlWindow::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (form_.ShownInModel(control_)) style |= WS_VISIBLE;
    if (!form_.EnabledInModel(control_)) style |= WS_DISABLED;
    const RECT r = form_.PixelRect(control_);
    hwnd_.reset(::CreateWindowExW(exStyle, className, WindowText().c_str(), style, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, form_.hwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), form_.backend().Instance(),
                                  nullptr));
    if (hwnd_) ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
    return hwnd_.get();
}

// Windows draws its controls in the scheme's colours while a high-contrast scheme is on; a visual
// style that stays on (Wine keeps its theme whatever the colours) would paint faces and headers in
// its own. The classic look is the scheme's: the window and its parts (a list view's header) take
// it, and get their style back when the scheme goes. A blank names no style (Wine drops an empty
// name, which would leave the style on).
void ControlWindow::FollowContrast() {
    if (!hwnd_) return;
    const bool classic = HighContrastOn();
    if (classic == classic_) return;
    classic_ = classic;
    const wchar_t* none = classic ? L" " : nullptr;
    ::SetWindowTheme(hwnd_.get(), none, none);
    ::EnumChildWindows(
        hwnd_.get(),
        [](HWND part, LPARAM classicLook) {
            const wchar_t* no = classicLook != 0 ? L" " : nullptr;
            ::SetWindowTheme(part, no, no);
            return TRUE;
        },
        classic ? 1 : 0);
}

HFONT ControlWindow::CurrentFont() const { return form_.backend().Font(control_.GetFont(), form_.Dpi(), smaller_); }

void ControlWindow::Changed(ui::Prop what) {
    FormWindow::Hold hold(form_);
    OnChanged(what);
}

void ControlWindow::OnChanged(ui::Prop what) {
    if (!hwnd_) return;
    switch (what) {
    case ui::Prop::Place: Place(); break;
    case ui::Prop::Visible: ApplyVisible(); break;
    case ui::Prop::Enabled: ApplyEnabled(); break;
    case ui::Prop::Font:
        ApplyFont();
        Place();  // an auto-sized control follows its font
        break;
    case ui::Prop::ForeColor:
    case ui::Prop::BackColor: ::InvalidateRect(hwnd_.get(), nullptr, TRUE); break;
    case ui::Prop::Text: ApplyText(); break;
    case ui::Prop::Focus: form_.FocusChanged(hwnd_.get()); break;
    default: break;
    }
}

void ControlWindow::Layout() {
    if (!hwnd_) return;
    ApplyFont();
    Place();
    ApplyVisible();
    ApplyEnabled();
}

void ControlWindow::Place() {
    const RECT r = form_.PixelRect(control_);
    ::SetWindowPos(hwnd_.get(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    FitFont();
}

void ControlWindow::ApplyVisible() {
    if (!hwnd_) return;
    const bool shown = form_.ShownInModel(control_);
    if (shown) FitFont();  // hidden controls are not fitted: a hidden field may hold a long text
    // A control that goes while it has the focus hands it on, as Tab would; else the focus
    // would fall to the form and the keyboard start again from its first control.
    if (!shown && ::GetFocus() == hwnd_.get()) form_.MoveFocus(false);
    ::ShowWindow(hwnd_.get(), shown ? SW_SHOWNA : SW_HIDE);
}

void ControlWindow::ApplyEnabled() {
    if (hwnd_) ::EnableWindow(hwnd_.get(), form_.EnabledInModel(control_) ? TRUE : FALSE);
}

void ControlWindow::ApplyFont() {
    if (!hwnd_) return;
    FitFont();
    ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
}

void ControlWindow::ApplyText() {
    if (!hwnd_) return;
    PutText(WindowText());
    FitFont();
}

void ControlWindow::PutText(const std::wstring& text) { ::SetWindowTextW(hwnd_.get(), text.c_str()); }

std::wstring ControlWindow::WindowText() const { return Utf8ToWide(ui::ShownCaption(control_.Properties().text)); }

RECT RectInParent(HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool InView(HWND child) {
    if (!::IsWindowVisible(child)) return false;
    RECT client{}, shown{};
    const RECT r = RectInParent(child);
    ::GetClientRect(::GetParent(child), &client);
    return ::IntersectRect(&shown, &r, &client) != FALSE;
}

// Colours for a control drawn on the form's face: labels, option buttons, frames. A transparent
// one paints no background at all: the form (and what lies below it) shows through.
HBRUSH FaceColors(FormWindow& form, const ui::Control& c, HDC dc, bool transparent) {
    const ui::Props& p = c.Properties();
    const DrawnColors drawn = ResolveColors(p.foreColor, p.backColor, Surface::Face, form.EnabledInModel(c), HighContrastOn());
    ::SetTextColor(dc, ColorOf(drawn.text, COLOR_BTNTEXT));
    if (transparent) {
        ::SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    if (p.backColor == ui::kDefaultColor) {
        ::SetBkMode(dc, TRANSPARENT);
        return form.BackgroundBrush();
    }
    const COLORREF back = ColorOf(drawn.back, COLOR_BTNFACE);
    ::SetBkColor(dc, back);
    return form.backend().Brush(back);
}

std::unique_ptr<ControlWindow> MakePeer(FormWindow& form, ui::Control& control, int id) {
    switch (control.GetKind()) {
    case ui::Kind::Label: return MakeLabelPeer(form, control, id);
    case ui::Kind::TextBox: return MakeTextBoxPeer(form, control, id);
    case ui::Kind::Button: return MakeButtonPeer(form, control, id);
    case ui::Kind::OptionButton: return MakeOptionPeer(form, control, id);
    case ui::Kind::Frame: return MakeFramePeer(form, control, id);
    case ui::Kind::Line: return MakeLinePeer(form, control, id);
    case ui::Kind::PictureBox: return MakePicturePeer(form, control, id);
    case ui::Kind::Timer: return MakeTimerPeer(form, control, id);
    case ui::Kind::Menu: return MakeMenuPeer(form, control, id);
    case ui::Kind::ListView: return MakeListViewPeer(form, control, id);
    case ui::Kind::MediaControl: return MakeMediaPeer(form, control, id);
    case ui::Kind::Chart: return MakeChartPeer(form, control, id);
    }
    return nullptr;
}

}  // namespace win32
