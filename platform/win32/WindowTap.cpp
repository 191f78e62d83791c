#include "platform/win32/WindowTap.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace win32 {

namespace {

struct Entry {
    HWND window;
    std::shared_ptr<const WindowTap> tap;
};

// One window has a tap in practice: a list is searched faster than anything hashed.
std::vector<Entry>& Taps() {
    static std::vector<Entry> taps;
    return taps;
}

std::vector<Entry>::iterator Find(HWND window) {
    auto& taps = Taps();
    return std::find_if(taps.begin(), taps.end(), [window](const Entry& e) { return e.window == window; });
}

}  // namespace

void SetWindowTap(HWND window, WindowTap tap) {
    auto found = Find(window);
    auto shared = std::make_shared<const WindowTap>(std::move(tap));
    if (found != Taps().end())
        found->tap = std::move(shared);
    else
        Taps().push_back(Entry{window, std::move(shared)});
}

void RemoveWindowTap(HWND window) {
    auto found = Find(window);
    if (found != Taps().end()) Taps().erase(found);
}

void RunWindowTap(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& taps = Taps();
    if (taps.empty()) return;
    auto found = Find(window);
    if (found == taps.end()) return;
    // Held: the tap may take itself away, which drops the entry it runs from.
    const std::shared_ptr<const WindowTap> tap = found->tap;
    try {
        if (*tap) (*tap)(msg, wParam, lParam);
    } catch (const std::exception&) {
        // The window's own procedure still gets the message.
    }
    if (msg == WM_NCDESTROY) RemoveWindowTap(window);
}

}  // namespace win32
