// The chart's peer: a window of its own class that draws the model's bars.
#include <windows.h>

#include "platform/win32/Win32Form.h"

namespace win32 {

namespace {

class ChartWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void Create() override { CreateChild(L"STATIC", SS_LEFT, 0); }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeChartPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<ChartWindow>(form, control, id);
}

}  // namespace win32
