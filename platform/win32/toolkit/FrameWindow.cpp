// Frame: a group box; the controls it holds follow it.
#include <windows.h>

#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

constexpr int kFrameCaptionInset = 8;  // a group box's caption from each corner, pixels at 100 %

class FrameWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    // Transparent: the form paints its inside, and the controls over it stay clipped out.
    void Create() override { CreateChild(L"BUTTON", BS_GROUPBOX, WS_EX_TRANSPARENT); }

    void OnChanged(ui::Prop what) override {
        ControlWindow::OnChanged(what);
        switch (what) {
        case ui::Prop::Place: form_.ForEachHeldBy(control_, &FrameWindow::Place); break;
        case ui::Prop::Visible: form_.ForEachHeldBy(control_, &FrameWindow::ApplyVisible); break;
        case ui::Prop::Enabled: form_.ForEachHeldBy(control_, &FrameWindow::ApplyEnabled); break;
        default: break;
        }
    }

    HBRUSH OnColor(HDC dc) override { return FaceColors(form_, control_, dc, false); }

protected:
    // The caption sits on the top line, inset from both corners.
    SIZE TextRoom() const override {
        RECT r{};
        ::GetClientRect(hwnd_.get(), &r);
        return SIZE{r.right - 2 * form_.Scaled(kFrameCaptionInset), r.bottom};
    }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeFramePeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<FrameWindow>(form, control, id);
}

}  // namespace win32
