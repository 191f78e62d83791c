// DPI queries that work on every Windows we run on: the per-monitor functions of Windows 10 when
// present, the screen DC's answer otherwise. Looked up at run time so the program still starts
// on systems without them.
#pragma once

#include <windows.h>

namespace win32 {

// 96 on a 100 % display.
UINT WindowDpi(HWND hwnd);
UINT SystemDpi();
int MetricForDpi(int index, UINT dpi);

// Twips (1440 an inch) to pixels at dpi, and back.
inline int TwipsToPx(int twips, UINT dpi) { return ::MulDiv(twips, static_cast<int>(dpi), 1440); }
inline int PxToTwips(int px, UINT dpi) { return ::MulDiv(px, 1440, static_cast<int>(dpi)); }

}  // namespace win32
