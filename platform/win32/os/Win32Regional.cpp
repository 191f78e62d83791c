#include "platform/win32/os/Win32Regional.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/win32/Text.h"

namespace win32 {

namespace {

// Asks for the size, then the text; empty when either call fails.
template <class Call>
std::wstring SizedText(Call call) {
    const int needed = call(nullptr, 0);
    if (needed <= 0) return {};
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    const int written = call(text.data(), needed);
    if (written <= 0) return {};
    text.resize(static_cast<std::size_t>(written - 1));  // without the NUL
    return text;
}

std::wstring LocaleText(LCTYPE type) {
    return SizedText([&](wchar_t* out, int size) { return ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, out, size); });
}

// A number the locale keeps as text ("2", "1"); `fallback` when it reads none.
UINT LocaleNumber(LCTYPE type, UINT fallback) {
    DWORD value = 0;
    const int written = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type | LOCALE_RETURN_NUMBER,
                                          reinterpret_cast<wchar_t*>(&value), sizeof value / sizeof(wchar_t));
    return written > 0 ? static_cast<UINT>(value) : fallback;
}

// The locale's grouping ("3;0", "3;2;0") as CURRENCYFMTW counts it (3, 32).
UINT Grouping(const std::wstring& text) {
    UINT grouping = 0;
    for (wchar_t c : text)
        if (c >= L'1' && c <= L'9' && grouping < 100000) grouping = grouping * 10 + static_cast<UINT>(c - L'0');
    return grouping;
}

std::wstring DateText(const SYSTEMTIME& date, DWORD flags) {
    return SizedText([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &date, nullptr, out, size, nullptr);
    });
}

}  // namespace

std::string ClockTextAt(const SYSTEMTIME& local) {
    const std::wstring time = SizedText([&](wchar_t* out, int size) {
        return ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &local, nullptr, out, size);
    });
    return WideToUtf8(DateText(local, DATE_SHORTDATE) + L" " + time);
}

namespace {

std::uint64_t SystemTime100ns() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);  // read from memory the system keeps: no call to the kernel
    return static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

}  // namespace

std::int64_t Win32Regional::Second() const { return static_cast<std::int64_t>(SystemTime100ns() / 10000000u); }

std::string Win32Regional::DecimalSeparator() const {
    // Asked several times a tick, and read again once a second by the tick count, which the
    // system keeps in memory it shares with the process: the system time costs a call each time
    // under Wine.
    const std::uint64_t tick = ::GetTickCount64();
    if (separatorRead_ && tick - separatorTick_ < 1000) return separator_;
    separatorRead_ = true;
    separatorTick_ = tick;
    std::array<wchar_t, 16> buffer{};
    const int written =
        ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(), static_cast<int>(buffer.size()));
    separator_ = written <= 1 ? "." : WideToUtf8(std::wstring_view(buffer.data(), static_cast<std::size_t>(written - 1)));
    return separator_;
}

const std::string& Win32Regional::ClockText() const {
    const std::int64_t second = Second();
    if (second == clockSecond_) return clock_;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    clock_ = ClockTextAt(now);
    clockSecond_ = second;
    return clock_;
}

// The system time less the span, as the local time of that moment. A span reaching before 1601
// gives the first moment the system can name.
std::string Win32Regional::ClockTextAgo(std::uint64_t milliseconds) const {
    if (milliseconds == 0) return ClockText();
    const std::uint64_t now = SystemTime100ns();
    const std::uint64_t then = milliseconds >= now / 10000u ? 0 : now - milliseconds * 10000u;
    const FILETIME thenFile{static_cast<DWORD>(then), static_cast<DWORD>(then >> 32)};
    SYSTEMTIME utc{}, local{};
    if (!::FileTimeToSystemTime(&thenFile, &utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return ClockText();
    return ClockTextAt(local);
}

// The system formats the years 1601 to 30827; any other day is written as ISO 8601 does.
std::string Win32Regional::FormatDate(const core::Date& date, core::DateForm form) const {
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(date.year);
    day.wMonth = static_cast<WORD>(date.month);
    day.wDay = static_cast<WORD>(date.day);
    const std::wstring text =
        date.year >= 1601 && date.year <= 30827
            ? DateText(day, form == core::DateForm::YearMonth ? DATE_YEARMONTH : DATE_SHORTDATE)
            : std::wstring();
    if (!text.empty()) return WideToUtf8(text);
    std::array<char, 32> iso{};
    if (form == core::DateForm::YearMonth)
        std::snprintf(iso.data(), iso.size(), "%04d-%02d", date.year, date.month);
    else
        std::snprintf(iso.data(), iso.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
    return iso.data();
}

int Win32Regional::FirstDayOfWeek() const {
    std::array<wchar_t, 4> buffer{};
    const int written = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, buffer.data(),
                                          static_cast<int>(buffer.size()));
    // "0" Monday .. "6" Sunday.
    return written == 2 && buffer[0] >= L'0' && buffer[0] <= L'6' ? buffer[0] - L'0' : 0;
}

std::string Win32Regional::CurrencySymbol() const { return WideToUtf8(LocaleText(LOCALE_SCURRENCY)); }

std::string Win32Regional::ThousandSeparator() const { return WideToUtf8(LocaleText(LOCALE_STHOUSAND)); }

int Win32Regional::CurrencyDigits() const { return static_cast<int>(std::min<UINT>(LocaleNumber(LOCALE_ICURRDIGITS, 2), 9)); }

// The user's currency format with our symbol: the format read field by field, the symbol
// replaced, and the amount given to the system as the invariant "-1234.50" it expects, written
// from its units so that no digit is lost or rounded on the way.
std::string Win32Regional::FormatCurrency(const core::Amount& amount, const std::string& symbol) const {
    const int digits = std::clamp(amount.digits, 0, 9);
    std::wstring decimal = LocaleText(LOCALE_SMONDECIMALSEP), thousand = LocaleText(LOCALE_SMONTHOUSANDSEP);
    std::wstring wideSymbol = Utf8ToWide(symbol);
    CURRENCYFMTW format{};
    format.NumDigits = static_cast<UINT>(digits);
    format.LeadingZero = LocaleNumber(LOCALE_ILZERO, 1);
    format.Grouping = Grouping(LocaleText(LOCALE_SMONGROUPING));
    format.lpDecimalSep = decimal.data();
    format.lpThousandSep = thousand.data();
    format.NegativeOrder = LocaleNumber(LOCALE_INEGCURR, 1);
    format.PositiveOrder = LocaleNumber(LOCALE_ICURRENCY, 0);
    format.lpCurrencySymbol = wideSymbol.data();
    // The magnitude as unsigned, so that the least int64 has one too.
    const std::uint64_t magnitude = amount.units < 0 ? 0 - static_cast<std::uint64_t>(amount.units)
                                                     : static_cast<std::uint64_t>(amount.units);
    // Written from the last digit back: the fraction's digits, the point, the whole part.
    std::array<char, 32> buffer{};
    std::size_t at = buffer.size();
    std::uint64_t rest = magnitude;
    for (int i = 0; i < digits; ++i, rest /= 10) buffer[--at] = static_cast<char>('0' + rest % 10);
    if (digits > 0) buffer[--at] = '.';
    do {
        buffer[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (amount.units < 0) buffer[--at] = '-';
    const std::string number(buffer.data() + at, buffer.size() - at);
    const std::wstring value = Utf8ToWide(number);
    const std::wstring text = SizedText([&](wchar_t* out, int size) {
        return ::GetCurrencyFormatEx(LOCALE_NAME_USER_DEFAULT, 0, value.c_str(), &format, out, size);
    });
    if (!text.empty()) return WideToUtf8(text);
    return number + " " + symbol;  // a format the system refused: the plain amount
}

}  // namespace win32
