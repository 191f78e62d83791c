// The module basMain: the notification-area icon, the window procedure that turns the icon's
// mouse notifications into actions, and the hide and show commands of the main window.
#pragma once

#include <cstdint>

#include "core/Form1.h"
#include "shell/TrayOs.h"

namespace shell {

class Tray {
public:
    // Connects Command1 ("Send to Tray"), Command2, hideME, tOPEN, and joins the start with
    // RemoveCloseItems and the quit with ReleaseTray.
    Tray(core::Form1& form1, TrayOs& os);
    // Gives the window back its own procedure, so no message reaches a tray that is gone.
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // Adds the icon and installs TrayWndProc, once per run.
    void Command1_Click();
    void TrayWndProc(const WindowNotice& notice);
    void tOPEN_Click();
    void hideME_Click();
    void Command2_Click();
    void AnimateToTray(std::uintptr_t hWnd);
    // Takes Close and its separator off the form's system menu.
    void RemoveCloseItems(ui::Form& form);
    // The quit's first two steps: the watch of the window ended, then the icon deleted.
    void ReleaseTray();

    // The icon's tip ("Quorvel" until another is given), shown at once when the icon is there.
    void SetTip(const std::string& tip);
    // A balloon notice from the icon; nothing while there is no icon.
    void ShowNotice(const std::string& title, const std::string& text);

    bool Installed() const { return installed_; }
    const TrayIcon& IconData() const { return trayIconData_; }

private:
    core::Form1& form1_;
    TrayOs& os_;
    bool installed_ = false;
    std::uintptr_t prevWndProc_ = 0;
    std::uint32_t trayIconId_ = 0;
    std::uintptr_t trayHwnd_ = 0;
    TrayIcon trayIconData_;
    std::string tip_ = "Quorvel";
};

}  // namespace shell
