// The user's regional settings, read again every second so a change in the control panel takes
// effect at once, as it does for the clock.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/Regional.h"

namespace win32 {

// The clock's text for a moment of local time: the short date, one blank, the time, in the
// user's formats.
std::string ClockTextAt(const SYSTEMTIME& local);

class Win32Regional : public core::Regional {
public:
    std::string DecimalSeparator() const override;
    const std::string& ClockText() const override;
    std::string ClockTextAgo(std::uint64_t milliseconds) const override;
    std::string FormatDate(const core::Date& date, core::DateForm form) const override;
    int FirstDayOfWeek() const override;
    std::string CurrencySymbol() const override;
    std::string ThousandSeparator() const override;
    int CurrencyDigits() const override;
    std::string FormatCurrency(const core::Amount& amount, const std::string& symbol) const override;

private:
    // The monitor asks on every tick of its 1 ms timer, and the answers change at most once a
    // second: the clock's text stands within one second of the system clock, the separator for
    // a second of the tick count.
    std::int64_t Second() const;
    mutable std::int64_t clockSecond_ = -1;
    mutable bool separatorRead_ = false;
    mutable std::uint64_t separatorTick_ = 0;
    mutable std::string separator_, clock_;
};

}  // namespace win32
