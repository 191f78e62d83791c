// The colours of the design that more than one window shows.
#pragma once

#include "ui/Controls.h"

namespace core {

inline constexpr ui::Color kDarkRed = ui::Rgb(192, 0, 0);
inline constexpr ui::Color kDarkBlue = ui::Rgb(0, 0, 192);
inline constexpr ui::Color kRed = ui::Rgb(255, 0, 0);
inline constexpr ui::Color kBlack = ui::Rgb(0, 0, 0);

}  // namespace core
