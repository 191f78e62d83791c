// A user's regional date and time formats, written as the system writes them: the stand-in for
// the clock's text and the dates of the report in the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Regional.h"
#include "report/StampReader.h"

namespace doubles {

// Pictures in the system's notation: d dd M MM MMMM yy yyyy in dates, H HH h hh m mm s ss t tt in
// times (h and hh count 12 hours, t and tt are the designators); any other character stands for
// itself.
struct RegionalFormats {
    std::string shortDate = "dd/MM/yyyy";
    std::string yearMonth = "MMMM yyyy";
    std::string time = "HH:mm:ss";
    std::string am = "AM";
    std::string pm = "PM";
    int firstDayOfWeek = 0;  // 0 Monday .. 6 Sunday
};

std::string FormatDate(const core::Date& date, const std::string& picture);
std::string FormatTime(const RegionalFormats& formats, int secondOfDay);
// The clock's text at a moment of local civil time (seconds since 1970-01-01 00:00): the short
// date, one blank, the time.
std::string ClockTextAt(const RegionalFormats& formats, std::int64_t civil);

// The stand-in for the system's parser of dates in the user's locale (on Windows VarDateFromStr
// with the user's locale). Like it, it reads a date and a time in the user's formats as the clock
// writes them, and is lenient where it is: one or two digits for a day, a month, an hour, a
// minute or a second whatever the picture's count; a year of two digits or of four, two digits
// read in the system's default window 1950..2049; designators in any case. It refuses what is
// not a day of the calendar or a time of the day, and any text left over. It reads the user's
// formats and those of `alsoReads`, where the system reads many more: tests use it for what both
// do.
class RegionalStampReader : public report::StampReader {
public:
    explicit RegionalStampReader(RegionalFormats formats = {}) : formats(std::move(formats)) {}
    std::optional<report::Civil> Read(std::string_view text) override;
    std::optional<report::StampShape> Shape() override;
    std::optional<report::ClockFormats> Formats() override;
    std::string ClockText(report::Civil at) override { return ClockTextAt(formats, at); }

    RegionalFormats formats;
    std::vector<RegionalFormats> alsoReads;
    long reads = 0;  // calls of Read
};

}  // namespace doubles
