#include "platform/win32/Win32Regional.h"

#include <windows.h>

#include <array>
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

// The date and the time of a local time, each in the user's short format, one blank between.
std::string Stamp(const SYSTEMTIME& local) {
    const std::wstring date = SizedText([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, out, size, nullptr);
    });
    const std::wstring time = SizedText([&](wchar_t* out, int size) {
        return ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &local, nullptr, out, size);
    });
    return WideToUtf8(date + L" " + time);
}

std::uint64_t SystemTime100ns() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);  // read from memory the system keeps: no call to the kernel
    return static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

}  // namespace

std::int64_t Win32Regional::Second() const { return static_cast<std::int64_t>(SystemTime100ns() / 10000000u); }

std::string Win32Regional::DecimalSeparator() const {
    const std::int64_t second = Second();
    if (second == separatorSecond_) return separator_;
    separatorSecond_ = second;
    std::array<wchar_t, 16> buffer{};
    const int written =
        ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(), static_cast<int>(buffer.size()));
    separator_ = written <= 1 ? "." : WideToUtf8(std::wstring_view(buffer.data(), static_cast<std::size_t>(written - 1)));
    return separator_;
}

std::string Win32Regional::ClockText() const {
    const std::int64_t second = Second();
    if (second == clockSecond_) return clock_;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    clock_ = Stamp(now);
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
    return Stamp(local);
}

}  // namespace win32
