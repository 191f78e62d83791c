// The History Board read for the report: the HB text's records, oldest first, each with its
// stored texts and what could be read of them, and the running session as its last record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/Calendar.h"
#include "report/StampReader.h"

namespace report {

// A session's length as the board writes it: hours, " H ", minutes, " min. ", seconds, " s.".
std::string DurationText(std::int64_t seconds);
// The seconds of such a text: whole numbers, minutes and seconds below 60; nullopt for any other
// text (never a guess).
std::optional<std::int64_t> ReadDuration(std::string_view text);

// Where a stored text lies in the HB text read: its first byte and its size.
struct Field {
    std::uint32_t at = 0, size = 0;
};

struct Record {
    // Where the stored texts lie (the board that holds the record gives them, Board::Begin...).
    Field begin, end, length;
    // What the system read of the stamps, and the length's seconds.
    std::optional<Civil> beginAt, endAt;
    std::optional<std::int64_t> seconds;
    bool running = false;  // the session going on: its end is the clock, its length the one so far
    // Both stamps and the length read: the record counts in the figures.
    bool Read() const { return beginAt && endAt && seconds; }
};

// The session going on, as the main window shows it: the clock text and the length so far.
struct RunningSession {
    std::string clock;
    std::string length;
};

// The records of an HB text, which the board holds (ReadBoard) or reads where it lies
// (ReadBoardOf: the text stays the caller's, and no copy of it is made).
class Board {
public:
    Board() = default;
    Board(Board&&) = default;
    Board& operator=(Board&&) = default;

    const std::vector<Record>& Records() const { return records_; }
    // Records that count in no figure: a stamp or the length could not be read.
    int Unread() const { return unread_; }
    // A record's stored texts; empty where the text read is no longer there.
    std::string_view Begin(const Record& r) const { return FieldText(r.begin); }
    std::string_view End(const Record& r) const { return r.running ? std::string_view(clock_) : FieldText(r.end); }
    std::string_view Length(const Record& r) const { return r.running ? std::string_view(length_) : FieldText(r.length); }
    // The running session's clock and length as they stand now, the rest as read: what the
    // report needs each second while the HB text stays the same. A board without a running
    // session stays as it is.
    void Follow(const RunningSession& running, StampCache& stamps);
    // The HB text grew after what was read (a session's beginning, or its end and length,
    // appended): its last record is read again with what follows it, from the text read as it is
    // now.
    void ReadOnFrom(StampCache& stamps, const std::optional<RunningSession>& running);
    // Where the last record starts in the text read (the size of the text before it): what
    // ReadOnFrom reads again. The text's size when there is no record.
    std::size_t TailStart() const { return tailStart_; }
    // The board read from a copy of `text`: its fields are given from `text` from now on (the
    // board of ReadBoardOf only).
    void Rebind(const std::string& text) { text_ = &text; }

private:
    friend Board ReadBoard(std::string, StampCache&, const std::optional<RunningSession>&);
    friend Board ReadBoardOf(const std::string&, StampCache&, const std::optional<RunningSession>&);
    std::string_view FieldText(Field f) const;
    void ReadFrom(std::size_t start, StampCache& stamps, const std::optional<RunningSession>& running);
    // The text read: the board's own (ReadBoard), or the caller's.
    std::unique_ptr<std::string> own_;
    const std::string* text_ = nullptr;
    std::string clock_, length_;
    std::vector<Record> records_;
    std::size_t tailStart_ = 0;
    std::optional<std::size_t> tailCutFrom_;  // where the field before the last record starts
    int unread_ = 0;
};

// The records of the HB text, cut as the board's rebuild cuts it, three fields a record. A text
// ending with a beginning alone is the running session when `running` is given (its end the
// clock, its length the one so far); without it, that record has no end and no length. The
// stamps are read through `stamps`.
Board ReadBoard(std::string hbText, StampCache& stamps, const std::optional<RunningSession>& running);
// The same, read where `hbText` lies: the board gives its fields from that string, which must
// outlive it; when the string changes, read it again or on (ReadOnFrom).
Board ReadBoardOf(const std::string& hbText, StampCache& stamps, const std::optional<RunningSession>& running);

}  // namespace report
