// The user's regional settings: the decimal separator and the clock text.
#pragma once

#include <cstdint>
#include <string>

namespace core {

class Regional {
public:
    virtual ~Regional() = default;
    // The user's decimal separator, "." or "," (one character, as UTF-8).
    virtual std::string DecimalSeparator() const = 0;
    // The current date, one blank, the current time, in the user's short formats.
    virtual std::string ClockText() const = 0;
    // The same text for the moment `milliseconds` before now, as the clock showed it then (in
    // the time zone's rules for that moment); the clock text itself for 0.
    virtual std::string ClockTextAgo(std::uint64_t milliseconds) const = 0;
};

}  // namespace core
