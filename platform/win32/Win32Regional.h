// The user's regional settings, read at each call so a change in the control panel takes effect
// at once, as it does for the clock.
#pragma once

#include "core/Regional.h"

namespace win32 {

class Win32Regional : public core::Regional {
public:
    std::string DecimalSeparator() const override;
    std::string ClockText() const override;
};

}  // namespace win32
