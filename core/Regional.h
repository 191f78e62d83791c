// The user's regional settings: the decimal separator and the clock text.
#pragma once

#include <string>

namespace core {

class Regional {
public:
    virtual ~Regional() = default;
    // The user's decimal separator, "." or "," (one character, as UTF-8).
    virtual std::string DecimalSeparator() const = 0;
    // The current date, one blank, the current time, in the user's short formats.
    virtual std::string ClockText() const = 0;
};

}  // namespace core
