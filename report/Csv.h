// The board as a CSV file for a spreadsheet: "begin,end,seconds,length", one line a record,
// oldest first, the running session included.
#pragma once

#include <string>
#include <string_view>

#include "report/Board.h"

namespace report {

// One field as the file holds it: a field that a spreadsheet would run as a formula (it begins
// with "=", "+", "-", "@", a tab or a carriage return) gets a leading apostrophe, and a field
// with a comma, a quote or a line break is quoted, its quotes doubled (RFC 4180).
std::string CsvField(std::string_view text);

// The whole file: UTF-8 with a byte order mark, CRLF line ends, the header, then each record: a
// record read whole has its stamps in ISO 8601 local time; any other keeps its stored stamp
// texts. The seconds are the recorded length (empty when it cannot be read), the length its text.
std::string CsvText(const Board& board);

}  // namespace report
