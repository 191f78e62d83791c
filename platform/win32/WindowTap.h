// A tap shows a service the messages of a window before the window's own procedure sees them,
// without replacing that procedure: the toolkit's form windows run the taps of their window first
// thing for every message. A replaced procedure would cost a second call through the system for
// each of the hundred timer messages a second, to find the few that matter.
#pragma once

#include <windows.h>

#include <functional>

namespace win32 {

using WindowTap = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;

// Sets or replaces the window's tap.
void SetWindowTap(HWND window, WindowTap tap);
// Takes the window's tap away; nothing when it has none.
void RemoveWindowTap(HWND window);
// Runs the window's tap, if any, on one of its messages. A tap that throws leaves the message
// to the window all the same.
void RunWindowTap(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32
