// DPI queries that work on every Windows we run on: the per-monitor functions of Windows 10 when
// present, the screen DC's answer otherwise. Looked up at run time so the program still starts
// on systems without them.
#pragma once

#include <windows.h>

namespace win32 {

// The dots per inch of a 100 % display, and the twips of an inch.
inline constexpr int kDefaultDpi = USER_DEFAULT_SCREEN_DPI;
inline constexpr int kTwipsPerInch = 1440;

// kDefaultDpi on a 100 % display.
UINT WindowDpi(HWND hwnd);
UINT SystemDpi();
int MetricForDpi(int index, UINT dpi);

// Twips to pixels at dpi, and back.
inline int TwipsToPx(int twips, UINT dpi) { return ::MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }
inline int PxToTwips(int px, UINT dpi) { return ::MulDiv(px, kTwipsPerInch, static_cast<int>(dpi)); }

}  // namespace win32
