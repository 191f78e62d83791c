#include "platform/win32/Win32TrayOs.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <unordered_map>
#include <utility>

#include "platform/win32/Text.h"

namespace win32 {

namespace {

HWND AsHwnd(std::uintptr_t h) { return reinterpret_cast<HWND>(h); }
HMENU AsMenu(std::uintptr_t h) { return reinterpret_cast<HMENU>(h); }

// A window whose procedure we replaced: the hook that sees its messages first, and the
// procedure that gets them after.
struct Subclass {
    shell::WndProcHook hook;
    WNDPROC previous = nullptr;
};

std::unordered_map<HWND, Subclass>& Subclasses() {
    static std::unordered_map<HWND, Subclass> map;
    return map;
}

LRESULT CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& map = Subclasses();
    auto found = map.find(hwnd);
    if (found == map.end()) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    const WNDPROC previous = found->second.previous;
    // A copy: the hook may restore the procedure, which drops the entry it runs from.
    const shell::WndProcHook hook = found->second.hook;
    if (hook) {
        try {
            hook(reinterpret_cast<std::uintptr_t>(hwnd), msg, static_cast<std::uintptr_t>(wParam),
                 static_cast<std::intptr_t>(lParam));
        } catch (const std::exception&) {
            // The window's own procedure still gets the message.
        }
    }
    const LRESULT result = ::CallWindowProcW(previous, hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) map.erase(hwnd);
    return result;
}

RECT ToRect(const shell::WinRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

std::uintptr_t Win32TrayOs::FindWindowByClass(const std::string& className) {
    return reinterpret_cast<std::uintptr_t>(::FindWindowW(Utf8ToWide(className).c_str(), nullptr));
}

std::uintptr_t Win32TrayOs::GetWindowRel(std::uintptr_t hWnd, unsigned cmd) {
    return reinterpret_cast<std::uintptr_t>(::GetWindow(AsHwnd(hWnd), cmd));
}

std::string Win32TrayOs::GetClassNameOf(std::uintptr_t hWnd) {
    wchar_t buffer[256] = {};
    const int n = ::GetClassNameW(AsHwnd(hWnd), buffer, 255);
    return n > 0 ? WideToUtf8(std::wstring_view(buffer, static_cast<std::size_t>(n))) : std::string();
}

shell::WinRect Win32TrayOs::GetWindowRectOf(std::uintptr_t hWnd) {
    RECT r{};
    if (!::GetWindowRect(AsHwnd(hWnd), &r)) return {};
    return shell::WinRect{r.left, r.top, r.right, r.bottom};
}

void Win32TrayOs::DrawAnimatedRects(std::uintptr_t hWnd, int idAni, const shell::WinRect& from, const shell::WinRect& to) {
    const RECT a = ToRect(from), b = ToRect(to);
    ::DrawAnimatedRects(AsHwnd(hWnd), idAni, &a, &b);
}

std::uintptr_t Win32TrayOs::GetSystemMenuOf(std::uintptr_t hWnd) {
    return reinterpret_cast<std::uintptr_t>(::GetSystemMenu(AsHwnd(hWnd), FALSE));
}

int Win32TrayOs::GetMenuItemCount(std::uintptr_t menu) { return ::GetMenuItemCount(AsMenu(menu)); }

unsigned Win32TrayOs::GetMenuItemIdAt(std::uintptr_t menu, int position) {
    const UINT id = ::GetMenuItemID(AsMenu(menu), position);
    return id == static_cast<UINT>(-1) ? 0u : id;
}

void Win32TrayOs::RemoveMenuItem(std::uintptr_t menu, int position, unsigned flags) {
    ::RemoveMenu(AsMenu(menu), static_cast<UINT>(position), flags);
}

void Win32TrayOs::DrawMenuBar(std::uintptr_t hWnd) { ::DrawMenuBar(AsHwnd(hWnd)); }

bool Win32TrayOs::NotifyIcon(unsigned message, const shell::NotifyIconData& data) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = AsHwnd(data.hWnd);
    nid.uID = data.uID;
    nid.uFlags = data.uFlags;
    nid.uCallbackMessage = data.uCallbackMessage;
    nid.hIcon = reinterpret_cast<HICON>(data.hIcon);
    // The shell shows the tip up to its first NUL; longer tips are cut to what the record holds.
    const std::string tip = data.tip.substr(0, data.tip.find('\0'));
    const std::wstring wide = Utf8ToWide(tip);
    wcsncpy(nid.szTip, wide.c_str(), ARRAYSIZE(nid.szTip) - 1);
    return ::Shell_NotifyIconW(message, &nid) != FALSE;
}

std::uintptr_t Win32TrayOs::SubclassWindow(std::uintptr_t hWnd, shell::WndProcHook hook) {
    const HWND hwnd = AsHwnd(hWnd);
    if (!::IsWindow(hwnd)) return 0;
    auto& map = Subclasses();
    auto found = map.find(hwnd);
    if (found != map.end()) {
        // Installed already: a second installation replaces the hook and keeps the procedure
        // from before the first, rather than chaining the hook to itself.
        found->second.hook = std::move(hook);
        return reinterpret_cast<std::uintptr_t>(found->second.previous);
    }
    Subclass entry{std::move(hook), nullptr};
    auto& slot = map[hwnd] = std::move(entry);
    slot.previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProc)));
    if (slot.previous == nullptr) {
        map.erase(hwnd);
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(slot.previous);
}

void Win32TrayOs::RestoreWindowProc(std::uintptr_t hWnd, std::uintptr_t previous) {
    const HWND hwnd = AsHwnd(hWnd);
    if (previous != 0 && ::IsWindow(hwnd)) ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, static_cast<LONG_PTR>(previous));
    Subclasses().erase(hwnd);
}

// Asked for every message of the main window, a thousand a second with its 1 ms timer; the
// number stays the same for the session, and registering asks the window server each time.
unsigned Win32TrayOs::TaskbarCreatedMessage() {
    static unsigned message = 0;
    if (message == 0) message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace win32
