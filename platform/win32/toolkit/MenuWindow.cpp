// Menu: an item of the form's menu bar.
#include <windows.h>

#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

class MenuWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnChanged(ui::Prop what) override { form_.MenuChanged(static_cast<ui::Menu&>(control_), what); }
    void Layout() override {}
};

}  // namespace

std::unique_ptr<ControlWindow> MakeMenuPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<MenuWindow>(form, control, id);
}

}  // namespace win32
