// The chart's object for accessibility clients (screen readers): an IAccessible whose children are
// the bars. Internal to the backend; the chart's window answers WM_GETOBJECT with it.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "ui/Controls.h"

namespace win32 {

// What the object asks of the chart's window while it lives.
class ChartAccessSource {
public:
    virtual ~ChartAccessSource() = default;
    virtual HWND Window() const = 0;
    virtual const ui::Chart& Model() const = 0;
    // The bar at index `i` of the model (oldest first) in client pixels; empty when it shows none.
    virtual RECT BarRect(int i) const = 0;
    // The index of the bar whose column holds a client point, or -1.
    virtual int BarAt(POINT client) const = 0;
};

// A new object with one reference, for the caller to keep; null when the system's proxy for the
// window's frame cannot be made.
IAccessible* NewChartAccessible(ChartAccessSource& source);
// The window goes: the object answers every client that still holds it that it is gone, and
// lets go of its reference to the window.
void DisconnectChartAccessible(IAccessible* accessible);

}  // namespace win32
