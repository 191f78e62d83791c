// The window and notification-area calls behind the tray behaviour. The logic over them lives in
// shell/; platform/win32 implements them and the unit tests replace them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace shell {

struct WinRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The notification icon's record, as the program fills it.
struct NotifyIconData {
    std::uintptr_t hWnd = 0;
    std::uint32_t uID = 0;             // the icon id; the callback's wParam carries these 32 bits
    std::uint32_t uFlags = 0;          // NIF_MESSAGE 1 | NIF_ICON 2 | NIF_TIP 4
    std::uint32_t uCallbackMessage = 0;
    std::uintptr_t hIcon = 0;
    std::string tip;                   // shown up to its first NUL
};

// Sees every message of a subclassed window before its own procedure does.
using WndProcHook = std::function<void(std::uintptr_t hWnd, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)>;

class TrayOs {
public:
    virtual ~TrayOs() = default;
    virtual std::uintptr_t FindWindowByClass(const std::string& className) = 0;  // 0 when none
    virtual std::uintptr_t GetWindowRel(std::uintptr_t hWnd, unsigned cmd) = 0;  // GW_CHILD 5, GW_HWNDNEXT 2
    virtual std::string GetClassNameOf(std::uintptr_t hWnd) = 0;
    virtual WinRect GetWindowRectOf(std::uintptr_t hWnd) = 0;
    virtual void DrawAnimatedRects(std::uintptr_t hWnd, int idAni, const WinRect& from, const WinRect& to) = 0;
    virtual std::uintptr_t GetSystemMenuOf(std::uintptr_t hWnd) = 0;             // 0 when none
    virtual int GetMenuItemCount(std::uintptr_t menu) = 0;
    // The command id of the item at a position (0 for a separator or a submenu).
    virtual unsigned GetMenuItemIdAt(std::uintptr_t menu, int position) = 0;
    virtual void RemoveMenuItem(std::uintptr_t menu, int position, unsigned flags) = 0;
    virtual void DrawMenuBar(std::uintptr_t hWnd) = 0;
    // Shell_NotifyIcon with NIM_ADD (0), NIM_MODIFY (1) or NIM_DELETE (2).
    virtual bool NotifyIcon(unsigned message, const NotifyIconData& data) = 0;
    // Puts hook in front of the window's procedure, which still receives every message after it.
    // Returns a token for the procedure it replaced.
    virtual std::uintptr_t SubclassWindow(std::uintptr_t hWnd, WndProcHook hook) = 0;
    virtual void RestoreWindowProc(std::uintptr_t hWnd, std::uintptr_t previous) = 0;
    // The message the shell broadcasts when the taskbar is created again.
    virtual unsigned TaskbarCreatedMessage() = 0;
};

}  // namespace shell
