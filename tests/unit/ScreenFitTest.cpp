// A window's remembered rectangle fitted into the work area of the monitor nearest to it: kept
// exactly when it lies on the screens, moved in by the least, cut to the area when larger, and
// never cut below the least size the window takes.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/win32/toolkit/ScreenFit.h"

namespace win32 {
// For the failures' messages.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
}
}  // namespace win32

namespace {

using win32::ScreenRect;

// A 1920 x 1080 primary monitor with a taskbar 40 pixels high at the bottom, and a 1280 x 1024
// monitor left of it (negative coordinates) without one.
constexpr ScreenRect kPrimary{0, 0, 1920, 1040};
constexpr ScreenRect kLeftMonitor{-1280, 0, 0, 1024};
// The primary with its taskbar at the top instead.
constexpr ScreenRect kTaskbarOnTop{0, 40, 1920, 1080};

struct FitCase {
    const char* what;
    ScreenRect rect;
    std::vector<ScreenRect> areas;
    ScreenRect nearest;
    int minWidth, minHeight;  // the window's own size: it cannot be made smaller
    ScreenRect shown;
};

TEST(ScreenFit, ARememberedRectangleComesBackWholeOnTheNearestScreen) {
    const FitCase cases[] = {
        {"already inside", {100, 100, 740, 580}, {kPrimary}, kPrimary, 640, 480, {100, 100, 740, 580}},
        {"filling the work area", {0, 0, 1920, 1040}, {kPrimary}, kPrimary, 1920, 1040, {0, 0, 1920, 1040}},
        // The report stored at 96 dpi, opened at 192 dpi: 1290 x 1007 at 1272, 572.
        {"off to the right and the bottom", {1272, 572, 2562, 1579}, {kPrimary}, kPrimary, 1290, 1007,
         {630, 33, 1920, 1040}},
        {"off to the right", {1500, 100, 2140, 580}, {kPrimary}, kPrimary, 640, 480, {1280, 100, 1920, 580}},
        {"off the bottom", {200, 900, 840, 1380}, {kPrimary}, kPrimary, 640, 480, {200, 560, 840, 1040}},
        {"under the taskbar at the bottom", {100, 1000, 740, 1060}, {kPrimary}, kPrimary, 640, 60,
         {100, 980, 740, 1040}},
        {"under the taskbar at the top", {300, 0, 940, 480}, {kTaskbarOnTop}, kTaskbarOnTop, 640, 480,
         {300, 40, 940, 520}},
        {"above and left of every screen", {-500, -300, 140, 180}, {kPrimary}, kPrimary, 640, 480, {0, 0, 640, 480}},
        {"on a monitor that is gone", {3000, 200, 3640, 680}, {kPrimary}, kPrimary, 640, 480, {1280, 200, 1920, 680}},
        {"far off, a damaged place", {133333333, 66666666, 133333973, 66667146}, {kPrimary}, kPrimary, 640, 480,
         {1280, 560, 1920, 1040}},
        // Sizable, down to 880 x 720: cut to the work area.
        {"larger than the work area", {100, 100, 2600, 1700}, {kPrimary}, kPrimary, 880, 720, {0, 0, 1920, 1040}},
        {"larger, down to its least size only", {100, 100, 2600, 1700}, {kPrimary}, kPrimary, 2000, 1200,
         {0, 0, 2000, 1200}},
        // A fixed size larger than the area: its top left corner, with the title bar, on the screen.
        {"larger, of a fixed size", {100, 50, 2100, 1250}, {kPrimary}, kPrimary, 2000, 1200, {0, 0, 2000, 1200}},
        {"on the monitor left of the primary", {-1000, 100, -400, 500}, {kPrimary, kLeftMonitor}, kLeftMonitor, 600,
         400, {-1000, 100, -400, 500}},
        {"off the left monitor's left edge", {-1500, 100, -900, 500}, {kPrimary, kLeftMonitor}, kLeftMonitor, 600, 400,
         {-1280, 100, -680, 500}},
        {"off the left monitor's bottom", {-900, 800, -300, 1200}, {kPrimary, kLeftMonitor}, kLeftMonitor, 600, 400,
         {-900, 624, -300, 1024}},
        {"across both monitors", {-300, 100, 300, 500}, {kPrimary, kLeftMonitor}, kPrimary, 600, 400,
         {-300, 100, 300, 500}},
        // Below the left monitor's bottom edge but not the primary's: partly on no screen.
        {"across both, partly below the shorter", {-300, 800, 300, 1035}, {kPrimary, kLeftMonitor}, kPrimary, 600,
         235, {0, 800, 600, 1035}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(win32::FitOnScreens(c.rect, c.areas, c.nearest, c.minWidth, c.minHeight), c.shown) << c.what;
}

TEST(ScreenFit, ARectangleLiesOnTheScreensOnlyWhenEveryPixelDoes) {
    // Two monitors side by side, of different heights, and a third below the primary's right half.
    const std::vector<ScreenRect> areas{kLeftMonitor, {0, 0, 1920, 1080}, {960, 1080, 1920, 2160}};
    const struct {
        ScreenRect rect;
        bool on;
    } cases[] = {
        {{-1280, 0, 1920, 1024}, true},   // across the two side by side
        {{-10, 1000, 10, 1030}, false},   // its left half below the left monitor
        {{900, 1000, 1000, 1100}, false}, // its left part below the primary's left half
        {{1000, 1000, 1100, 1100}, true}, // from the primary into the monitor below
        {{1919, 2159, 1920, 2160}, true}, // the last pixel
        {{1920, 0, 1921, 1}, false},      // the first pixel beyond
        {{500, 500, 500, 900}, true},     // no pixels at all
    };
    for (const auto& c : cases) EXPECT_EQ(win32::OnScreens(c.rect, areas), c.on) << c.rect;
}

}  // namespace
