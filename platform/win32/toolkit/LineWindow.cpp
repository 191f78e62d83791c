// Line: painted by the form on its face.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/toolkit/ColorResolution.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

class LineWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    void OnChanged(ui::Prop) override { form_.InvalidateLines(); }
    void Layout() override { form_.InvalidateLines(); }
};

}  // namespace

std::unique_ptr<ControlWindow> MakeLinePeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<LineWindow>(form, control, id);
}

void PaintLine(HDC dc, const ui::Control& line, UINT dpi) {
    const ui::Props& p = line.Properties();
    int dx = 0, dy = 0;
    for (const ui::Control* f = line.Container(); f != nullptr; f = f->Container()) {
        dx += f->Left();
        dy += f->Top();
    }
    // A line is laid out on the pixels of 100 %, where the design placed it (ends truncated,
    // as the classic toolkit did), its width growing down or right from there; each pixel of
    // 100 % then becomes a band of whole pixels at this scale. Lines that do not overlap at
    // 100 % never overlap at any scale: the light half of an etched separator, 5 twips below
    // the dark one, stays below it instead of covering it where the two round to one row.
    const auto at100 = [](int twips) { return twips * kDefaultDpi / kTwipsPerInch; };
    const auto band = [dpi](int px96) { return static_cast<int>(static_cast<long long>(px96) * dpi / kDefaultDpi); };
    const int x1 = at100(dx + p.x1), y1 = at100(dy + p.y1), x2 = at100(dx + p.x2), y2 = at100(dy + p.y2);
    const int width = std::max(1, p.borderWidth);
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Its rows (or columns) at this scale: the bands of the 100 % ones it covers.
    const int first = band(flat ? std::min(y1, y2) : std::min(x1, x2));
    const int rows = std::max(1, band((flat ? std::min(y1, y2) : std::min(x1, x2)) + width) - first);
    unique_hpen pen(::CreatePen(PS_SOLID, 1, ColorOf(ResolveLineColor(p.foreColor, HighContrastOn()), COLOR_WINDOWTEXT)));
    scoped_select_object select(dc, pen.get());
    for (int k = 0; k < rows; ++k) {
        const int ox = flat ? 0 : k, oy = flat ? k : 0;
        ::MoveToEx(dc, band(x1) + ox, band(y1) + oy, nullptr);
        ::LineTo(dc, band(x2) + ox, band(y2) + oy);
    }
}

}  // namespace win32
