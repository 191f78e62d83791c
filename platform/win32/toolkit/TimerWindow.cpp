// Timer: a window timer of the form.
#include <windows.h>

#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

// Has no child window: it hands the control and its id to the form, at creation and again whenever
// Enabled or Interval changes.
class TimerWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnChanged(ui::Prop what) override {
        // Other properties are dropped here, without reaching the base class.
        if (what == ui::Prop::Enabled || what == ui::Prop::Interval) Arm();
    }
    void Create() override { Arm(); }
    void Layout() override {}

private:
    void Arm() { form_.TimerChanged(static_cast<ui::Timer&>(control_), id_); }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeTimerPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<TimerWindow>(form, control, id);
}

}  // namespace win32
