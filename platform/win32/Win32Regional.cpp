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

}  // namespace

std::string Win32Regional::DecimalSeparator() const {
    std::array<wchar_t, 16> buffer{};
    const int written =
        ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer.data(), static_cast<int>(buffer.size()));
    if (written <= 1) return ".";
    return WideToUtf8(std::wstring_view(buffer.data(), static_cast<std::size_t>(written - 1)));
}

std::string Win32Regional::ClockText() const {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const std::wstring date = SizedText([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, out, size, nullptr);
    });
    const std::wstring time = SizedText([&](wchar_t* out, int size) {
        return ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &now, nullptr, out, size);
    });
    return WideToUtf8(date + L" " + time);
}

}  // namespace win32
