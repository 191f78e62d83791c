// The user's regional settings: the decimal separator, the clock text, dates, the week and money.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// A day of the calendar: year, month 1..12, day 1..31.
struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// An exact amount of money: `units` of 10^-digits of the currency (1234 with 2 digits is 12.34).
struct Amount {
    std::int64_t units = 0;
    int digits = 2;  // 0..9
    friend bool operator==(const Amount&, const Amount&) = default;
};

enum class DateForm {
    Short,      // the user's short date, as the clock writes it
    YearMonth,  // the user's month and year
};

class Regional {
public:
    virtual ~Regional() = default;
    // The user's decimal separator, "." or "," (one character, as UTF-8).
    virtual std::string DecimalSeparator() const = 0;
    // The user's digit grouping mark for numbers (",", ".", a no-break space), as UTF-8; empty for
    // none.
    virtual std::string ThousandSeparator() const = 0;
    // The current date, one blank, the current time, in the user's short formats. Kept by the
    // regional settings until the next call: the 1 ms tick asks for it each time, and a copy
    // to find it unchanged would cost an allocation per tick.
    virtual const std::string& ClockText() const = 0;
    // The same text for the moment `milliseconds` before now, as the clock showed it then (in
    // the time zone's rules for that moment); the clock text itself for 0.
    virtual std::string ClockTextAgo(std::uint64_t milliseconds) const = 0;
    // A day in one of the user's date formats.
    virtual std::string FormatDate(const Date& date, DateForm form) const = 0;
    // The user's first day of the week: 0 Monday, 1 Tuesday, ... 6 Sunday.
    virtual int FirstDayOfWeek() const = 0;
    // The user's currency symbol ("€", "$").
    virtual std::string CurrencySymbol() const = 0;
    // The digits after the decimal separator in the user's currency format (0..9).
    virtual int CurrencyDigits() const = 0;
    // An amount in the user's currency format (grouping, where the symbol and the sign go), with
    // the amount's own digits and `symbol` in the place of the user's own.
    virtual std::string FormatCurrency(const Amount& amount, const std::string& symbol) const = 0;
};

}  // namespace core
