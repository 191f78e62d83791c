// Fitting a control's text where it draws it: the room an auto-sized label has beside its
// neighbours (two labels that grow towards each other share the gap), and a font that shrinks
// until the text fits.
#include "platform/win32/toolkit/Win32Form.h"

#include <algorithm>

#include "platform/win32/Win32Dpi.h"

namespace win32 {

namespace {

constexpr int kFrameEdgePx = 4;  // a group box's line and the gap inside it, at 100 %
constexpr int kLabelOverhangPx = 2;  // what an auto-sized label keeps past its text (LabelWindow)
constexpr int kSmallestFontShare = 70;  // percent of the font's own height

// The edge an auto-sized single-line label keeps, and the way it grows from it (+1 right, -1
// left); 0 for any other control (a centred label grows both ways).
int GrowsFrom(const ui::Control& c, int& edge) {
    const ui::Props& p = c.Properties();
    if (c.GetKind() != ui::Kind::Label || !p.autoSize || p.wordWrap) return 0;
    if (p.align == ui::Align::Left) {
        edge = p.left;
        return +1;
    }
    if (p.align == ui::Align::Right) {
        edge = p.left + p.width;
        return -1;
    }
    return 0;
}

// Two labels that grow towards each other from edges `gap` apart, whole widths `mine` and
// `theirs`: the room that is mine. Both whole when they fit; else the narrower stays whole
// and the other takes the rest; two that each need more than the gap share it.
int FacingRoom(int mine, int theirs, int gap) {
    if (mine + theirs <= gap) return gap - theirs;
    if (mine == theirs) return gap / 2;
    if (mine < theirs) return mine <= gap ? mine : gap / 2;
    return theirs <= gap ? gap - theirs : gap / 2;
}

}  // namespace

int FormWindow::RoomBeside(const ui::Control& control, int from, int direction) const {
    const ui::Props& p = control.Properties();
    int room = 1 << 20;
    if (const ui::Control* frame = control.Container()) {
        // Inside the frame's edge.
        const int edge = PxToTwips(Scaled(kFrameEdgePx), dpi_);
        room = direction > 0 ? frame->Width() - edge - from : from - edge;
    } else if (direction < 0) {
        room = from;  // the form's left edge
    }
    int mine = -1;
    for (const auto& peer : peers_)
        if (peer && &peer->control() == &control) mine = peer->WholeWidth();
    for (const auto& peer : peers_) {
        if (!peer || peer->hwnd() == nullptr || &peer->control() == &control) continue;
        const ui::Control& other = peer->control();
        const ui::Kind kind = other.GetKind();
        if (other.Container() != control.Container() || !ShownInModel(other)) continue;
        if (kind == ui::Kind::Frame || kind == ui::Kind::Line || kind == ui::Kind::Timer || kind == ui::Kind::Menu) continue;
        const ui::Props& o = other.Properties();
        if (o.top >= p.top + p.height || p.top >= o.top + o.height) continue;  // another row
        // A label that grows towards this one from the other side: the gap between the two
        // kept edges is shared, whatever either shows now, so the outcome does not depend on
        // which of them changed last.
        int edge = 0;
        const int grows = GrowsFrom(other, edge);
        const int theirs = peer->WholeWidth();
        if (grows == -direction && mine >= 0 && theirs >= 0 && (edge - from) * direction > 0) {
            // Each keeps two pixels past its last letter; those of the two may meet.
            const int slack = PxToTwips(2 * kLabelOverhangPx, dpi_);
            room = std::min(room, FacingRoom(mine, theirs, (edge - from) * direction + slack));
            continue;
        }
        // A transparent label lays its letters over others by design (the colons between figures).
        if (kind == ui::Kind::Label && o.transparent) continue;
        if (direction > 0 && o.left >= from) room = std::min(room, o.left - from);
        if (direction < 0 && o.left + o.width <= from) room = std::min(room, from - (o.left + o.width));
    }
    return std::max(0, room);
}

void FormWindow::RefitBeside(const ui::Control& control) {
    int edge = 0;
    const int direction = GrowsFrom(control, edge);
    if (direction == 0) return;
    const ui::Props& p = control.Properties();
    for (const auto& peer : peers_) {
        if (!peer || peer->hwnd() == nullptr || &peer->control() == &control) continue;
        const ui::Control& other = peer->control();
        const ui::Props& o = other.Properties();
        int theirs = 0;
        if (other.Container() != control.Container() || GrowsFrom(other, theirs) != -direction) continue;
        if ((theirs - edge) * direction <= 0) continue;
        if (o.top >= p.top + p.height || p.top >= o.top + o.height) continue;
        const bool crosses = o.left < p.left + p.width && p.left < o.left + o.width;
        if (crosses || peer->Cut()) peer->Changed(ui::Prop::Place);
    }
}

void ControlWindow::FitFont() {
    if (!hwnd_) return;
    const int before = smaller_;
    smaller_ = 0;
    const SIZE room = form_.ShownInModel(control_) ? TextRoom() : SIZE{0, 0};
    if (room.cx > 0 && !control_.Properties().text.empty()) {
        const std::wstring text = WindowText();
        const int full = Win32Backend::FontPixels(control_.GetFont(), form_.Dpi());
        const int least = std::max(1, full * kSmallestFontShare / 100);
        const UINT flags = DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | (CaptionWithAccessKey() ? 0 : DT_NOPREFIX);
        for (int s = 0; full - s >= least; ++s) {
            const HDC dc = form_.backend().MeasuringDc(form_.backend().Font(control_.GetFont(), form_.Dpi(), s));
            TEXTMETRICW tm{};
            ::GetTextMetricsW(dc, &tm);
            RECT calc{0, 0, 0, 0};
            ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags);
            smaller_ = s;
            if (calc.right - calc.left <= room.cx && tm.tmHeight <= room.cy) break;
        }
    }
    if (smaller_ != before) ::SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
}

}  // namespace win32
