// The module basMain: the notification-area icon, the window procedure that turns the icon's
// mouse notifications into actions, and the hide and show commands of the main window.
#pragma once

#include <cstdint>

#include "core/Form1.h"
#include "shell/TrayOs.h"

namespace shell {

inline constexpr unsigned kTrayCallbackMessage = 1039;  // WM_USER + 15
inline constexpr std::uint32_t kTrayIconFlags = 7;      // NIF_MESSAGE | NIF_ICON | NIF_TIP
inline constexpr unsigned kNimAdd = 0;
inline constexpr unsigned kNimDelete = 2;
inline constexpr std::intptr_t kLeftDoubleClick = 515;  // WM_LBUTTONDBLCLK
inline constexpr std::intptr_t kRightButtonDown = 516;  // WM_RBUTTONDOWN
inline constexpr int kIdAniCaption = 3;
inline constexpr unsigned kGwChild = 5;
inline constexpr unsigned kGwHwndNext = 2;
inline constexpr unsigned kRemoveByPosition = 0x1400;  // MF_BYPOSITION | MF_REMOVE
inline constexpr unsigned kScClose = 0xF060;           // SC_CLOSE

class Tray {
public:
    // Connects Command1 ("Send to Tray"), Command2, hideME, tOPEN, and the start's
    // RemoveCloseItems and the quit's ReleaseTray.
    Tray(core::Form1& form1, TrayOs& os);
    // Gives the window back its own procedure, so no message reaches a tray that is gone.
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // Adds the icon and installs TrayWndProc, once per run.
    void Command1_Click();
    void TrayWndProc(std::uintptr_t hWnd, unsigned uMsg, std::uintptr_t wParam, std::intptr_t lParam);
    void tOPEN_Click();
    void hideME_Click();
    void Command2_Click();
    void AnimateToTray(std::uintptr_t hWnd);
    // Removes the last two items of the form's system menu: the separator and Close.
    void RemoveCloseItems(ui::Form& form);
    // The quit's first two steps: the saved window procedure back, then the icon deleted.
    void ReleaseTray();

    bool Installed() const { return installed_; }
    const NotifyIconData& IconData() const { return trayIconData_; }

private:
    core::Form1& form1_;
    TrayOs& os_;
    bool installed_ = false;
    std::uintptr_t prevWndProc_ = 0;
    std::uint32_t trayIconId_ = 0;
    std::uintptr_t trayHwnd_ = 0;
    NotifyIconData trayIconData_;
};

}  // namespace shell
