/*
 * Writes the board out as CSV: CsvText takes each record with its stored texts and passes the free
 * ones through CsvField, while ISO stamps and seconds go in as they are.
 */
#include "report/Csv.h"

namespace report {

std::string CsvField(std::string_view text) {
    std::string field;
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =1,2 becomes
    // "'=1,2".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) field = "'";
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvText(const Board& board) {
    std::string csv = "\xEF\xBB\xBF" "begin,end,seconds,length\r\n";
    csv.reserve(board.Records().size() * 70 + csv.size());
    board.EachWithTexts([&](const Record& r, const RecordTexts& texts) {
        const bool read = r.Read();
        csv += read ? IsoText(*r.BeginAt()) : CsvField(texts.begin);
        csv += ',';
        csv += read ? IsoText(*r.EndAt()) : CsvField(texts.end);
        csv += ',';
        // Without a length the field stays empty, but its comma is still written.
        if (const auto seconds = r.Seconds()) csv += std::to_string(*seconds);
        csv += ',';
        csv += CsvField(texts.length);
        csv += "\r\n";
    });
    return csv;
}

}  // namespace report
