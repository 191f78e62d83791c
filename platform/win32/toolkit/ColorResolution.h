// Which colour each part of a control is drawn in: the model's colours as the design gave them,
// or, while the user has a high-contrast scheme on, the scheme's system colours for the same
// roles, so that no fixed colour of a design stands where the scheme names one. Portable, so that
// the table of rules is unit-tested natively; the peers turn the answer into pixels.
#pragma once

#include "ui/Controls.h"

namespace win32 {

// System colour indexes, numbered as Windows numbers them (COLOR_WINDOW, ...).
inline constexpr int kSysWindow = 5;
inline constexpr int kSysWindowText = 8;
inline constexpr int kSysHighlight = 13;
inline constexpr int kSysHighlightText = 14;
inline constexpr int kSysButtonFace = 15;
inline constexpr int kSysGrayText = 17;
inline constexpr int kSysButtonText = 18;

// A system colour in the model's encoding (as ui::kHighlightColor is).
constexpr ui::Color SystemColor(int index) { return 0xFF000000u | static_cast<ui::Color>(index); }
constexpr bool IsSystemColor(ui::Color c) { return c != ui::kDefaultColor && (c & 0xFF000000u) == 0xFF000000u; }
constexpr bool IsFixedColor(ui::Color c) { return (c & 0xFF000000u) == 0; }

// What a control draws on: the form's face (labels, options, frames, pictures, lines) or the
// window background of a box (text boxes).
enum class Surface { Face, Box };

// A control's colours as drawn: each a system colour (SystemColor) or a fixed RGB, never
// ui::kDefaultColor.
struct DrawnColors {
    ui::Color text = 0, back = 0;
    bool operator==(const DrawnColors&) const = default;
};

// With high contrast off, the model's colours, a default one taking the surface's system colour.
// With it on: a fixed background becomes the scheme's face (the box's window background) — or,
// on the form's face, its highlight, since a design colours a label's background to make it stand
// out (a banner); the text always takes the colour the scheme pairs with that background (button
// text, window text, highlighted text), and a disabled control's the scheme's gray text.
DrawnColors ResolveColors(ui::Color fore, ui::Color back, Surface surface, bool enabled, bool highContrast);

// A stroke drawn on the form's face (a line), whose default is the window text colour.
ui::Color ResolveLineColor(ui::Color color, bool highContrast);

}  // namespace win32
