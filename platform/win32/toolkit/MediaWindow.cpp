// MediaControl: commands go to MCI32.OCX; a blank placeholder stands in its place.
#include <windows.h>

#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

class MediaWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override { CreateChild(L"STATIC", SS_LEFT, 0); }

    // A Text change stops here, so the base class does not act on a caption for the placeholder.
    void OnChanged(ui::Prop what) override {
        if (what == ui::Prop::Command) {
            // The cast is unchecked: MakeMediaPeer must be given a ui::MediaControl. The command
            // goes out without asking for hwnd_, as the STATIC child takes no part in it.
            auto& media = static_cast<ui::MediaControl&>(control_);
            form_.backend().MediaCommand(media.FileName(), media.Command());
        } else if (what != ui::Prop::Text) {
            ControlWindow::OnChanged(what);
        }
    }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeMediaPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<MediaWindow>(form, control, id);
}

}  // namespace win32
