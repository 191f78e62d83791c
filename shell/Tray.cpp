#include "shell/Tray.h"

namespace shell {

Tray::Tray(core::Form1& form1, TrayOs& os) : form1_(form1), os_(os) {
    form1_.Command1.Click = [this] { Command1_Click(); };
    form1_.Command2.Click = [this] { Command2_Click(); };
    form1_.hideME.Click = [this] { hideME_Click(); };
    form1_.tOPEN.Click = [this] { tOPEN_Click(); };
    form1_.Starting.Join([this] { RemoveCloseItems(form1_); });
    form1_.Quitting.Join([this] { ReleaseTray(); });
}

Tray::~Tray() {
    if (installed_) os_.StopWatching(trayHwnd_, prevWndProc_);
}

void Tray::Command1_Click() {
    // A second installation would save our own procedure as the one to restore.
    if (installed_) return;
    trayHwnd_ = form1_.hWnd();
    // The icon id is 32 bits: the icon's messages carry only those of the instance handle.
    trayIconId_ = static_cast<std::uint32_t>(form1_.env.app.Instance());
    prevWndProc_ = os_.WatchWindow(trayHwnd_, [this](const WindowNotice& notice) { TrayWndProc(notice); });
    installed_ = true;
    trayIconData_.window = trayHwnd_;
    trayIconData_.icon = form1_.Icon();
    trayIconData_.tip = tip_;
    trayIconData_.id = trayIconId_;
    os_.AddIcon(trayIconData_);
}

// The window's own procedure receives every message after this one.
void Tray::TrayWndProc(const WindowNotice& notice) {
    if (notice.iconId == trayIconId_) {
        ui::App& app = form1_.env.app;
        switch (notice.mouse) {
            case IconMouse::LeftDoubleClick:
                app.DoEvents();
                // The quit command may have run among those events: the window stays gone.
                if (!installed_) break;
                form1_.Show();
                form1_.Refresh();
                app.DoEvents();
                break;
            case IconMouse::RightButtonDown:
                form1_.PopupMenu(form1_.TM);
                break;
            case IconMouse::Other:
                break;
        }
    }
    // A restarted shell has forgotten every icon.
    if (installed_ && notice.taskbarCreated) os_.AddIcon(trayIconData_);
}

void Tray::SetTip(const std::string& tip) {
    if (tip == tip_) return;
    tip_ = tip;
    if (!installed_) return;
    trayIconData_.tip = tip_;
    os_.ModifyIcon(trayIconData_);
}

void Tray::ShowNotice(const std::string& title, const std::string& text) {
    if (installed_) os_.ShowBalloon(trayIconData_, title, text);
}

void Tray::tOPEN_Click() { form1_.Show(); }

void Tray::hideME_Click() {
    AnimateToTray(form1_.hWnd());
    form1_.Hide();
}

void Tray::Command2_Click() { hideME_Click(); }

void Tray::AnimateToTray(std::uintptr_t hWnd) { os_.AnimateIntoTray(hWnd); }

void Tray::RemoveCloseItems(ui::Form& form) { os_.RemoveCloseItems(form.hWnd()); }

void Tray::ReleaseTray() {
    if (!installed_) return;
    os_.StopWatching(trayHwnd_, prevWndProc_);
    installed_ = false;
    os_.RemoveIcon(trayIconData_);
}

}  // namespace shell
