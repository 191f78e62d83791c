// The usage report over whatever HB text it is given, in one of several regional formats, with or
// without a running session: reading the board, each view's figures and the CSV never crash or
// throw; every record is read or counted unread; each view's rows add up to its total; the CSV
// has its header and a line per record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "doubles/Doubles.h"
#include "doubles/RegionalFormats.h"
#include "report/Csv.h"
#include "report/Figures.h"
#include "report/Plan.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

const doubles::RegionalFormats kFormats[] = {
    {"dd/MM/yyyy", "MMMM yyyy", "HH:mm:ss", "AM", "PM", 0},
    {"M/d/yyyy", "MMMM yyyy", "h:mm:ss tt", "AM", "PM", 6},
    {"yyyy. MM. dd.", "yyyy. MMMM", "H:mm:ss", "de.", "du.", 0},
    {"dd/MM/yy", "MMMM yyyy", "hh:mm:ss tt", "a. m.", "p. m.", 5},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const auto parts = fuzz::Parts(data + 1, size - 1, 3);  // the HB text, the running clock and length
    doubles::FakeRegional regional;
    regional.formats = kFormats[flags & 3];
    doubles::RegionalStampReader reader(regional.formats);
    reader.alsoReads = {kFormats[(flags >> 2) & 3]};  // a board written in formats of before
    report::StampCache stamps(reader);
    std::optional<report::RunningSession> running;
    if (flags & 16) running = report::RunningSession{parts[1], parts[2]};

    report::Board board = report::ReadBoard(parts[0], stamps, running);
    int unread = 0;
    for (const report::Record& r : board.Records()) unread += r.Read() ? 0 : 1;
    Check(unread == board.Unread());
    if (running) board.Follow(*running, stamps);
    Check(unread == board.Unread());

    const report::Civil now = report::StartOf(core::Date{2026, 12, 13}) + 36000;
    const report::PeriodRules rules{(flags >> 5) % 7, 1 + (flags >> 3) % 31};
    for (report::View view : {report::View::Day, report::View::Week, report::View::Month, report::View::Year}) {
        const report::Figures f = report::ComputeFigures(board, view, now, rules, regional);
        std::int64_t sum = 0;
        for (const report::Row& row : f.rows) {
            Check(row.seconds >= 0 && row.sessions >= 0);
            sum += row.seconds;
        }
        Check(sum == f.total);
        Check(f.rows.size() == f.bars.size() && !f.rows.empty());
        Check(f.unread == unread);
    }

    // With a plan that costs: each row's cost is no less than nothing, and the total line is the
    // rows' sum (stopping at the greatest int64 as the sum does), in every view.
    report::Plan plan;
    plan.firstDay = rules.firstDayOfMonth;
    plan.rate = {15, 1};
    plan.rounding = flags & 4 ? report::Rounding::UpToMinute : report::Rounding::None;
    if (flags & 8) plan.free = report::FreeHours{22 * 60, 8 * 60};
    regional.currencyDigits = flags % 4;
    const report::PeriodRules billing{rules.firstDayOfWeek, rules.firstDayOfMonth, true};
    for (report::View view : {report::View::Day, report::View::Week, report::View::Month, report::View::Year}) {
        const report::Figures f = report::ComputeFigures(board, view, now, billing, regional, &plan);
        std::int64_t sum = 0;
        for (const report::Row& row : f.rows) {
            Check(row.cost >= 0);
            sum = report::AddCost(sum, row.cost);
        }
        Check(f.hasCost && sum == f.totalCost);
    }

    const std::string csv = report::CsvText(board);
    Check(csv.rfind("\xEF\xBB\xBF" "begin,end,seconds,length\r\n", 0) == 0);
    std::size_t lines = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++lines;
    Check(lines >= board.Records().size() + 1);
    return 0;
}
