// The peers of the control kinds, one file each, and what several of them share. Internal to the
// backend.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/win32/toolkit/Win32Form.h"

namespace win32 {

// Each window of ours is subclassed once, by its own peer: one id serves them all.
inline constexpr UINT_PTR kSubclassId = 1;

// Colours for a control drawn on the form's face: labels, option buttons, frames. A transparent
// one paints no background at all: the form (and what lies below it) shows through.
HBRUSH FaceColors(FormWindow& form, const ui::Control& c, HDC dc, bool transparent);

// The rectangle of a child window in its parent's client area.
RECT RectInParent(HWND child);
// Whether a child window is shown and some of it lies in its parent's client area. Windows paints
// what comes into view (a window shown, a form grown, restored), so a change out of view need not
// ask for a paint.
bool InView(HWND child);

// A line control's strokes on the form's face at the form's DPI (LineWindow.cpp).
void PaintLine(HDC dc, const ui::Control& line, UINT dpi);

// The peer of each kind (MakePeer chooses).
std::unique_ptr<ControlWindow> MakeLabelPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeTextBoxPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeButtonPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeOptionPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeFramePeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakePicturePeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeLinePeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeTimerPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeMenuPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeListViewPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeMediaPeer(FormWindow& form, ui::Control& control, int id);
std::unique_ptr<ControlWindow> MakeChartPeer(FormWindow& form, ui::Control& control, int id);

}  // namespace win32
