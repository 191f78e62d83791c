// PictureBox: the form's icon.
#include <windows.h>

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/toolkit/ColorResolution.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

class PictureWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    // SS_OWNERDRAW makes the static paint nothing itself; Windows sends its parent WM_DRAWITEM
    // instead, and the drawing is done in OnDrawItem.
    void Create() override { CreateChild(L"STATIC", SS_OWNERDRAW, 0); }

    void OnDrawItem(const DRAWITEMSTRUCT& item) override {
        const ui::Props& p = control_.Properties();
        HBRUSH back = form_.BackgroundBrush();
        if (p.backColor != ui::kDefaultColor) {
            const DrawnColors drawn = ResolveColors(ui::kDefaultColor, p.backColor, Surface::Face, true, HighContrastOn());
            back = form_.backend().Brush(ColorOf(drawn.back, COLOR_BTNFACE));
        }
        ::FillRect(item.hDC, &item.rcItem, back);
        const int size = MetricForDpi(SM_CXICON, form_.Dpi());
        if (form_.BigIcon() != nullptr)
            ::DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, form_.BigIcon(), size, size, 0, nullptr, DI_NORMAL);
    }

    void OnChanged(ui::Prop what) override {
        if (what == ui::Prop::Text) return;  // a picture has no caption
        ControlWindow::OnChanged(what);
    }
};

}  // namespace

std::unique_ptr<ControlWindow> MakePicturePeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<PictureWindow>(form, control, id);
}

}  // namespace win32
