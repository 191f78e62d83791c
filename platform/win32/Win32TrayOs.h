// The tray behaviour's window and notification-area calls, on Windows.
#pragma once

#include "shell/TrayOs.h"

namespace win32 {

// Windows and menus cross this interface as integers and are cast back to handles for each call.
// The hooks live in one map for the process, keyed by window, so all instances share them.
class Win32TrayOs : public shell::TrayOs {
public:
    std::uintptr_t FindWindowByClass(const std::string& className) override;
    std::uintptr_t GetWindowRel(std::uintptr_t hWnd, unsigned cmd) override;
    std::string GetClassNameOf(std::uintptr_t hWnd) override;
    shell::WinRect GetWindowRectOf(std::uintptr_t hWnd) override;
    void DrawAnimatedRects(std::uintptr_t hWnd, int idAni, const shell::WinRect& from, const shell::WinRect& to) override;
    std::uintptr_t GetSystemMenuOf(std::uintptr_t hWnd) override;
    int GetMenuItemCount(std::uintptr_t menu) override;
    // Gives 0 where Windows answers -1, as for an item that opens a submenu.
    unsigned GetMenuItemIdAt(std::uintptr_t menu, int position) override;
    void RemoveMenuItem(std::uintptr_t menu, int position, unsigned flags) override;
    void DrawMenuBar(std::uintptr_t hWnd) override;
    bool NotifyIcon(unsigned message, const shell::NotifyIconData& data) override;
    // Returns the procedure to hand back to RestoreWindowProc, or 0 on failure.
    std::uintptr_t SubclassWindow(std::uintptr_t hWnd, shell::WndProcHook hook) override;
    void RestoreWindowProc(std::uintptr_t hWnd, std::uintptr_t previous) override;
    unsigned TaskbarCreatedMessage() override;
};

}  // namespace win32
