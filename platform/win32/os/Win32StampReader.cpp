#include "platform/win32/os/Win32StampReader.h"

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/win32/Text.h"
#include "platform/win32/os/Win32Regional.h"

namespace win32 {

namespace {

int Blanks(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ' ')); }

// A text of the user's locale; nullopt when the system gives none.
std::optional<std::string> LocaleText(LCTYPE type) {
    wchar_t text[128] = {};  // the system's pictures and designators are at most 80 characters
    const int written = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 128);
    if (written <= 0) return std::nullopt;
    return WideToUtf8(std::wstring_view(text, static_cast<std::size_t>(written - 1)));
}

}  // namespace

std::optional<report::Civil> Win32StampReader::Read(std::string_view text) {
    std::wstring wide = Utf8ToWide(text);  // mingw declares the text not const
    DATE date = 0;
    if (FAILED(::VarDateFromStr(wide.data(), LOCALE_USER_DEFAULT, 0, &date))) return std::nullopt;
    return report::FromOleDate(date);
}

// The clock's text of a day of two-digit parts, in the morning and in the afternoon: the date's
// blanks come before the first blank that joins it to the time.
std::optional<report::StampShape> Win32StampReader::Shape() {
    SYSTEMTIME morning{};
    morning.wYear = 2026;
    morning.wMonth = 12;
    morning.wDay = 13;
    morning.wHour = 1;
    SYSTEMTIME afternoon = morning;
    afternoon.wHour = 13;
    const std::string am = ClockTextAt(morning);
    const std::string pm = ClockTextAt(afternoon);
    if (am.empty() || Blanks(am) != Blanks(pm)) return std::nullopt;
    const int dateBlanks = Blanks(Win32Regional().FormatDate({2026, 12, 13}, core::DateForm::Short));
    const int timeBlanks = Blanks(am) - dateBlanks - 1;
    if (timeBlanks < 0) return std::nullopt;
    return report::StampShape{dateBlanks, timeBlanks};
}

std::optional<report::ClockFormats> Win32StampReader::Formats() {
    auto date = LocaleText(LOCALE_SSHORTDATE);
    auto time = LocaleText(LOCALE_STIMEFORMAT);
    auto am = LocaleText(LOCALE_S1159);
    auto pm = LocaleText(LOCALE_S2359);
    if (!date || !time || !am || !pm) return std::nullopt;
    return report::ClockFormats{std::move(*date), std::move(*time), std::move(*am), std::move(*pm)};
}

std::string Win32StampReader::ClockText(report::Civil at) {
    const std::int64_t day = report::DayOf(at);
    const core::Date date = report::DateFromDays(day);
    const std::int64_t second = at - report::StartOf(day);
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(date.year);
    local.wMonth = static_cast<WORD>(date.month);
    local.wDay = static_cast<WORD>(date.day);
    local.wHour = static_cast<WORD>(second / 3600);
    local.wMinute = static_cast<WORD>(second / 60 % 60);
    local.wSecond = static_cast<WORD>(second % 60);
    return ClockTextAt(local);
}

}  // namespace win32
