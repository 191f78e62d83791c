// Where a window shows whose remembered place and size lie off the screens: after a change of
// resolution, of scale or of monitors. Portable, so that the rules are unit-tested natively; the
// form's window asks the system for the monitors' work areas and places itself.
#pragma once

#include <vector>

namespace win32 {

// A rectangle in virtual-screen pixels (a monitor left of the primary has negative ones).
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

// Whether every pixel of `rect` lies in one of `areas`: a window across two monitors side by
// side lies on the screens.
bool OnScreens(const ScreenRect& rect, const std::vector<ScreenRect>& areas);

// A window that lies on the screens' work areas (`workAreas`, every monitor's) keeps exactly its
// rectangle. Any other goes into `nearest`, the work area of the monitor nearest to it: it is
// made no larger than that area, though not below `minWidth` x `minHeight` (a window of a fixed
// size passes its own), then moved in by the least: its right and bottom edges to the area's,
// then its left and top edges, so that a window still too large keeps its title bar on the
// screen.
ScreenRect FitOnScreens(const ScreenRect& rect, const std::vector<ScreenRect>& workAreas, const ScreenRect& nearest,
                        int minWidth, int minHeight);

}  // namespace win32
