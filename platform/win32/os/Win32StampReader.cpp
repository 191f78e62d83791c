#include "platform/win32/os/Win32StampReader.h"

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/os/Win32Regional.h"

namespace win32 {

namespace {

int Blanks(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ' ')); }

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

}  // namespace win32
