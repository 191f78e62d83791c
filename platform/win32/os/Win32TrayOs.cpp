#include "platform/win32/os/Win32TrayOs.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/WindowTap.h"

namespace win32 {

namespace {

// The message the icon's mouse messages arrive as.
constexpr UINT kTrayCallbackMessage = WM_USER + 15;
// Sibling lists are short; the bound keeps a list that changes under the walk from holding us.
constexpr std::size_t kMaxTaskbarChildren = 4096;

// WatchWindow's token: the window is watched.
constexpr std::uintptr_t kWatching = 1;

HWND AsHwnd(std::uintptr_t h) { return reinterpret_cast<HWND>(h); }

// What a message says to the tray. Any message counts for the icon by its first parameter,
// as it did in the classic window procedure that the tap stands in for.
shell::WindowNotice NoticeOf(UINT msg, WPARAM wParam, LPARAM lParam) {
    static const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    shell::WindowNotice notice;
    // The icon's id is 32 bits; a 64-bit wParam carries them low.
    notice.iconId = static_cast<std::uint32_t>(wParam);
    if (lParam == WM_LBUTTONDBLCLK) notice.mouse = shell::IconMouse::LeftDoubleClick;
    if (lParam == WM_RBUTTONDOWN) notice.mouse = shell::IconMouse::RightButtonDown;
    notice.taskbarCreated = msg == taskbarCreated;
    return notice;
}

// A text up to its first NUL, cut to what the record's field holds.
template <std::size_t N>
void CopyText(wchar_t (&to)[N], const std::string& text) {
    const std::wstring wide = Utf8ToWide(text.substr(0, text.find('\0')));
    wcsncpy(to, wide.c_str(), N - 1);
    to[N - 1] = L'\0';
}

bool NotifyIcon(DWORD message, const shell::TrayIcon& icon, const std::string* title = nullptr,
                const std::string* text = nullptr) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = AsHwnd(icon.window);
    nid.uID = icon.id;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kTrayCallbackMessage;
    nid.hIcon = reinterpret_cast<HICON>(icon.icon);
    // The shell shows the tip up to its first NUL; longer tips are cut to what the record holds.
    CopyText(nid.szTip, icon.tip);
    if (title != nullptr && text != nullptr) {
        nid.uFlags |= NIF_INFO;
        nid.dwInfoFlags = NIIF_INFO;
        CopyText(nid.szInfoTitle, *title);
        CopyText(nid.szInfo, *text);
    }
    return ::Shell_NotifyIconW(message, &nid) != FALSE;
}

// The taskbar's notification area; null without a taskbar or without one there.
HWND NotificationArea() {
    const HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar == nullptr) return nullptr;
    std::vector<HWND> children;
    std::vector<std::string> classes;
    for (HWND child = ::GetWindow(taskbar, GW_CHILD); child != nullptr && children.size() < kMaxTaskbarChildren;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[256] = {};
        const int n = ::GetClassNameW(child, name, 255);
        children.push_back(child);
        classes.push_back(n > 0 ? WideToUtf8(std::wstring_view(name, static_cast<std::size_t>(n))) : std::string());
    }
    const int found = shell::NotificationAreaIndex(classes);
    return found < 0 ? nullptr : children[static_cast<std::size_t>(found)];
}

}  // namespace

bool Win32TrayOs::AddIcon(const shell::TrayIcon& icon) { return NotifyIcon(NIM_ADD, icon); }

bool Win32TrayOs::RemoveIcon(const shell::TrayIcon& icon) { return NotifyIcon(NIM_DELETE, icon); }

bool Win32TrayOs::ModifyIcon(const shell::TrayIcon& icon) { return NotifyIcon(NIM_MODIFY, icon); }

bool Win32TrayOs::ShowBalloon(const shell::TrayIcon& icon, const std::string& title, const std::string& text) {
    return NotifyIcon(NIM_MODIFY, icon, &title, &text);
}

void Win32TrayOs::RemoveCloseItems(std::uintptr_t window) {
    const HWND hwnd = AsHwnd(window);
    const HMENU menu = ::GetSystemMenu(hwnd, FALSE);
    if (menu == nullptr) return;
    std::vector<bool> closeAt;
    for (int i = 0, n = ::GetMenuItemCount(menu); i < n; ++i) closeAt.push_back(::GetMenuItemID(menu, i) == SC_CLOSE);
    for (int position : shell::CloseItemPositions(closeAt)) ::RemoveMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
    ::DrawMenuBar(hwnd);
}

void Win32TrayOs::AnimateIntoTray(std::uintptr_t window) {
    const HWND area = NotificationArea();
    if (area == nullptr) return;
    // A rectangle that cannot be read is drawn as the empty one.
    RECT from{}, to{};
    if (!::GetWindowRect(AsHwnd(window), &from)) from = RECT{};
    if (!::GetWindowRect(area, &to)) to = RECT{};
    ::DrawAnimatedRects(AsHwnd(window), IDANI_CAPTION, &from, &to);
}

// The window's own procedure stays: the hook is the window's tap, which the toolkit's form
// window runs before it, and it goes on only with what can be the icon's. Nothing was replaced,
// so the token says only that the window is watched.
std::uintptr_t Win32TrayOs::WatchWindow(std::uintptr_t window, shell::WindowHook hook) {
    const HWND hwnd = AsHwnd(window);
    if (!::IsWindow(hwnd)) return 0;
    SetWindowTap(hwnd, [hook = std::move(hook)](UINT msg, WPARAM wParam, LPARAM lParam) {
        // Only what can be the icon's reaches the hook: the window's timers alone bring it a
        // hundred messages a second.
        const shell::WindowNotice notice = NoticeOf(msg, wParam, lParam);
        if (hook && (notice.mouse != shell::IconMouse::Other || notice.taskbarCreated)) hook(notice);
    });
    return kWatching;
}

void Win32TrayOs::StopWatching(std::uintptr_t window, std::uintptr_t /*previous*/) { RemoveWindowTap(AsHwnd(window)); }

}  // namespace win32
