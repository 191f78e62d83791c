// The colour each part of a control takes, with a high-contrast scheme off and on: off, every
// colour of the designs exactly as they give it; on, only the scheme's system colours, each the
// one the scheme names for its part.
#include <gtest/gtest.h>

#include "platform/win32/toolkit/ColorResolution.h"

namespace {

using win32::DrawnColors;
using win32::Surface;
using win32::SystemColor;

// System colour indexes as Windows numbers them.
constexpr ui::Color kWindow = SystemColor(5), kWindowText = SystemColor(8), kHighlight = SystemColor(13),
                    kHighlightText = SystemColor(14), kButtonFace = SystemColor(15), kGrayText = SystemColor(17),
                    kButtonText = SystemColor(18);
// Fixed colours of the designs: the traffic's dark red and dark blue, the banner's red, black.
constexpr ui::Color kDarkRed = 0x0000C0, kDarkBlue = 0xC00000, kRed = 0x0000FF, kBlack = 0x000000;

TEST(ColorResolution, EachPartTakesTheDesignsColourOrWithHighContrastTheSchemesForItsRole) {
    struct Case {
        const char* what;
        ui::Color fore, back;
        Surface surface;
        bool enabled;
        DrawnColors off, on;
    };
    const Case cases[] = {
        {"a default label", ui::kDefaultColor, ui::kDefaultColor, Surface::Face, true,
         {kButtonText, kButtonFace}, {kButtonText, kButtonFace}},
        {"a dark red figure", kDarkRed, ui::kDefaultColor, Surface::Face, true,
         {kDarkRed, kButtonFace}, {kButtonText, kButtonFace}},
        {"a dark blue figure", kDarkBlue, ui::kDefaultColor, Surface::Face, true,
         {kDarkBlue, kButtonFace}, {kButtonText, kButtonFace}},
        {"the status in black", kBlack, ui::kDefaultColor, Surface::Face, true,
         {kBlack, kButtonFace}, {kButtonText, kButtonFace}},
        {"the total in the highlight colour", ui::kHighlightColor, ui::kDefaultColor, Surface::Face, true,
         {kHighlight, kButtonFace}, {kButtonText, kButtonFace}},
        {"the red banner", ui::kDefaultColor, kRed, Surface::Face, true,
         {kButtonText, kRed}, {kHighlightText, kHighlight}},
        {"black on the red banner", kBlack, kRed, Surface::Face, true,
         {kBlack, kRed}, {kHighlightText, kHighlight}},
        {"a label on the face's own colour", kDarkRed, ui::kButtonFaceColor, Surface::Face, true,
         {kDarkRed, kButtonFace}, {kButtonText, kButtonFace}},
        {"a disabled label", kDarkRed, ui::kDefaultColor, Surface::Face, false,
         {kDarkRed, kButtonFace}, {kGrayText, kButtonFace}},
        {"a default box", ui::kDefaultColor, ui::kDefaultColor, Surface::Box, true,
         {kWindowText, kWindow}, {kWindowText, kWindow}},
        {"a coloured box", kDarkBlue, kRed, Surface::Box, true,
         {kDarkBlue, kRed}, {kWindowText, kWindow}},
        {"a disabled box", ui::kDefaultColor, ui::kDefaultColor, Surface::Box, false,
         {kWindowText, kWindow}, {kGrayText, kWindow}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32::ResolveColors(c.fore, c.back, c.surface, c.enabled, false), c.off) << c.what << ", off";
        EXPECT_EQ(win32::ResolveColors(c.fore, c.back, c.surface, c.enabled, true), c.on) << c.what << ", on";
    }
}

TEST(ColorResolution, ALineIsDrawnInItsColourOrWithHighContrastAsTheFacesText) {
    const ui::Color gray = 0x808080, white = 0xFFFFFF;
    EXPECT_EQ(win32::ResolveLineColor(gray, false), gray);
    EXPECT_EQ(win32::ResolveLineColor(white, false), white);
    EXPECT_EQ(win32::ResolveLineColor(ui::kDefaultColor, false), kWindowText);
    for (ui::Color c : {gray, white, ui::kDefaultColor}) EXPECT_EQ(win32::ResolveLineColor(c, true), kButtonText);
}

}  // namespace
