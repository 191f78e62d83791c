#include "shell/Tray.h"

#include <string>

namespace shell {

namespace {
// Sibling lists are short; the bound keeps a list that changes under the walk from holding us.
constexpr int kMaxTaskbarChildren = 4096;
}  // namespace

Tray::Tray(core::Form1& form1, TrayOs& os) : form1_(form1), os_(os) {
    form1_.Command1.Click = [this] { Command1_Click(); };
    form1_.Command2.Click = [this] { Command2_Click(); };
    form1_.hideME.Click = [this] { hideME_Click(); };
    form1_.tOPEN.Click = [this] { tOPEN_Click(); };
    form1_.ReleaseTray = [this] { ReleaseTray(); };
    form1_.RemoveCloseItems = [this] { RemoveCloseItems(form1_); };
}

Tray::~Tray() {
    if (installed_) os_.RestoreWindowProc(trayHwnd_, prevWndProc_);
}

void Tray::Command1_Click() {
    // A second installation would save our own procedure as the one to restore.
    if (installed_) return;
    trayHwnd_ = form1_.hWnd();
    // The icon id is 32 bits: the callback's wParam carries only those of the instance handle.
    trayIconId_ = static_cast<std::uint32_t>(form1_.env.app.Instance());
    prevWndProc_ = os_.SubclassWindow(
        trayHwnd_, [this](std::uintptr_t hWnd, unsigned uMsg, std::uintptr_t wParam, std::intptr_t lParam) {
            TrayWndProc(hWnd, uMsg, wParam, lParam);
        });
    installed_ = true;
    trayIconData_.hWnd = trayHwnd_;
    trayIconData_.hIcon = form1_.Icon();
    trayIconData_.tip = "Quorvel";
    trayIconData_.uCallbackMessage = kTrayCallbackMessage;
    trayIconData_.uID = trayIconId_;
    trayIconData_.uFlags = kTrayIconFlags;
    os_.NotifyIcon(kNimAdd, trayIconData_);
}

// The window's own procedure receives every message after this one.
void Tray::TrayWndProc(std::uintptr_t, unsigned uMsg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (static_cast<std::uint32_t>(wParam) == trayIconId_) {
        ui::App& app = form1_.env.app;
        switch (lParam) {
            case kLeftDoubleClick:
                app.DoEvents();
                // The quit command may have run among those events: the window stays gone.
                if (!installed_) break;
                form1_.Show();
                form1_.Refresh();
                app.DoEvents();
                break;
            case kRightButtonDown:
                form1_.PopupMenu(form1_.TM);
                break;
            default:
                break;
        }
    }
    // A restarted shell has forgotten every icon.
    if (installed_ && uMsg == os_.TaskbarCreatedMessage()) os_.NotifyIcon(kNimAdd, trayIconData_);
}

void Tray::tOPEN_Click() { form1_.Show(); }

void Tray::hideME_Click() {
    AnimateToTray(form1_.hWnd());
    form1_.Hide();
}

void Tray::Command2_Click() { hideME_Click(); }

// Without a taskbar, or one without a notification area, there is nowhere to draw to: the
// window is then hidden without the animation.
void Tray::AnimateToTray(std::uintptr_t hWnd) {
    const std::uintptr_t taskbar = os_.FindWindowByClass("Shell_TrayWnd");
    if (taskbar == 0) return;
    std::uintptr_t child = os_.GetWindowRel(taskbar, kGwChild);
    for (int seen = 0; child != 0; ++seen) {
        if (seen == kMaxTaskbarChildren) return;
        if (os_.GetClassNameOf(child).find("TrayNotifyWnd") != std::string::npos) break;
        child = os_.GetWindowRel(child, kGwHwndNext);
    }
    if (child == 0) return;
    const WinRect from = os_.GetWindowRectOf(hWnd);
    const WinRect to = os_.GetWindowRectOf(child);
    os_.DrawAnimatedRects(form1_.hWnd(), kIdAniCaption, from, to);
}

void Tray::RemoveCloseItems(ui::Form& form) {
    const std::uintptr_t menu = os_.GetSystemMenuOf(form.hWnd());
    if (menu == 0) return;
    const int n = os_.GetMenuItemCount(menu);
    // Close is the last item, after its separator; some systems (Wine) add items of their own
    // after it, so it is looked for by its command, from the end, before the last two go.
    int close = n - 1;
    for (int i = n - 1; i >= 0; --i) {
        if (os_.GetMenuItemIdAt(menu, i) == kScClose) {
            close = i;
            break;
        }
    }
    if (close >= 0) os_.RemoveMenuItem(menu, close, kRemoveByPosition);
    if (close >= 1) os_.RemoveMenuItem(menu, close - 1, kRemoveByPosition);
    os_.DrawMenuBar(form.hWnd());
}

void Tray::ReleaseTray() {
    if (!installed_) return;
    os_.RestoreWindowProc(trayHwnd_, prevWndProc_);
    installed_ = false;
    os_.NotifyIcon(kNimDelete, trayIconData_);
}

}  // namespace shell
