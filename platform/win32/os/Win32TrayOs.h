// The tray behaviour's calls on Windows: Shell_NotifyIcon, window subclassing, the system menu
// and the caption animation, with their numbers.
#pragma once

#include "shell/TrayOs.h"

namespace win32 {

class Win32TrayOs : public shell::TrayOs {
public:
    bool AddIcon(const shell::TrayIcon& icon) override;
    bool RemoveIcon(const shell::TrayIcon& icon) override;
    bool ModifyIcon(const shell::TrayIcon& icon) override;
    bool ShowBalloon(const shell::TrayIcon& icon, const std::string& title, const std::string& text) override;
    std::uintptr_t WatchWindow(std::uintptr_t window, shell::WindowHook hook) override;
    void StopWatching(std::uintptr_t window, std::uintptr_t previous) override;
    void RemoveCloseItems(std::uintptr_t window) override;
    void AnimateIntoTray(std::uintptr_t window) override;
};

}  // namespace win32
