// The board's stamps read by the system's own parser for the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/StampReader.h"

namespace win32 {

class Win32StampReader : public report::StampReader {
public:
    // VarDateFromStr with LOCALE_USER_DEFAULT: the user's formats and their overrides.
    std::optional<report::Civil> Read(std::string_view text) override;
    // Blanks in the clock's date and time as the user's formats write them now.
    std::optional<report::StampShape> Shape() override;
    // The short date's and the time's pictures and the designators, overrides included, as
    // GetDateFormatEx and GetTimeFormatEx write the clock's text with them.
    std::optional<report::ClockFormats> Formats() override;
    std::string ClockText(report::Civil at) override;
};

}  // namespace win32
