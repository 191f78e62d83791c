/*
 * Under high contrast the background is settled first and the text then follows from it, so the
 * design's text colour drops out; otherwise only default colours are replaced.
 */
#include "platform/win32/toolkit/ColorResolution.h"

namespace win32 {

namespace {

ui::Color SurfaceText(Surface s) { return SystemColor(s == Surface::Face ? kSysButtonText : kSysWindowText); }
ui::Color SurfaceBack(Surface s) { return SystemColor(s == Surface::Face ? kSysButtonFace : kSysWindow); }

// The text colour the scheme pairs with a background of its own.
ui::Color PairedText(ui::Color back, Surface s) {
    // Encoded indexes are compared, not pixels, so two system colours that look alike still keep
    // their own text. Any other background falls back to the surface's text.
    if (back == SystemColor(kSysHighlight)) return SystemColor(kSysHighlightText);
    if (back == SystemColor(kSysWindow)) return SystemColor(kSysWindowText);
    if (back == SystemColor(kSysButtonFace)) return SystemColor(kSysButtonText);
    return SurfaceText(s);
}

}  // namespace

DrawnColors ResolveColors(ui::Color fore, ui::Color back, Surface surface, bool enabled, bool highContrast) {
    if (!highContrast)
        return {fore == ui::kDefaultColor ? SurfaceText(surface) : fore, back == ui::kDefaultColor ? SurfaceBack(surface) : back};
    DrawnColors drawn;
    if (back == ui::kDefaultColor)
        drawn.back = SurfaceBack(surface);
    else if (IsFixedColor(back))
        drawn.back = surface == Surface::Face ? SystemColor(kSysHighlight) : SurfaceBack(surface);
    else
        drawn.back = back;  // the scheme's own already
    // This reads the background settled above: a fixed one on the face became 0xFF00000D, so
    // enabled text is 0xFF00000E.
    drawn.text = enabled ? PairedText(drawn.back, surface) : SystemColor(kSysGrayText);
    return drawn;
}

ui::Color ResolveLineColor(ui::Color color, bool highContrast) {
    if (highContrast) return SystemColor(kSysButtonText);
    return color == ui::kDefaultColor ? SystemColor(kSysWindowText) : color;
}

}  // namespace win32
