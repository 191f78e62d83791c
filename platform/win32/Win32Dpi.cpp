/*
 * The DPI queries pass a missing function or a zero answer on, from window to system to screen;
 * each exported function looks its pointer up once and keeps it, null included, in a local static.
 */
#include "platform/win32/Win32Dpi.h"

#include "platform/win32/Handles.h"

namespace win32 {

namespace {

template <class Fn>
Fn User32Function(const char* name) {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    // Function pointers of different signatures share the address: the cast is the documented
    // way to use GetProcAddress.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

UINT ScreenDpi() {
    unique_window_dc dc(nullptr);
    const int dpi = dc ? ::GetDeviceCaps(dc.get(), LOGPIXELSY) : 0;
    // Never zero, so SystemDpi can be the divisor in MetricForDpi.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96u;
}

}  // namespace

UINT WindowDpi(HWND hwnd) {
    using Fn = UINT(WINAPI*)(HWND);
    static const Fn fn = User32Function<Fn>("GetDpiForWindow");
    // A null window, like a failed call, gets the system's DPI.
    const UINT dpi = (fn != nullptr && hwnd != nullptr) ? fn(hwnd) : 0;
    return dpi != 0 ? dpi : SystemDpi();
}

UINT SystemDpi() {
    using Fn = UINT(WINAPI*)();
    static const Fn fn = User32Function<Fn>("GetDpiForSystem");
    const UINT dpi = fn != nullptr ? fn() : 0;
    return dpi != 0 ? dpi : ScreenDpi();
}

int MetricForDpi(int index, UINT dpi) {
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn fn = User32Function<Fn>("GetSystemMetricsForDpi");
    if (fn != nullptr) return fn(index, dpi);
    // GetSystemMetrics answers at the system DPI, so scale from there: 32 at 96 becomes 48 at 144.
    return ::MulDiv(::GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace win32
