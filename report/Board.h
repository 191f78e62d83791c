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

struct Record {
    // As stored (views into the Board that holds the record).
    std::string_view begin, end, length;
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

class Board {
public:
    Board() = default;
    Board(Board&&) = default;
    Board& operator=(Board&&) = default;

    const std::vector<Record>& Records() const { return records_; }
    // Records that count in no figure: a stamp or the length could not be read.
    int Unread() const { return unread_; }
    // Where one of the records' fields starts in the HB text read.
    std::size_t OffsetOf(std::string_view field) const {
        return static_cast<std::size_t>(field.data() - texts_->hb.data());
    }
    // The running session's clock and length as they stand now, the rest as read: what the
    // report needs each second while the HB text stays the same. A board without a running
    // session stays as it is.
    void Follow(const RunningSession& running, StampCache& stamps);

private:
    friend Board ReadBoard(std::string, StampCache&, const std::optional<RunningSession>&);
    // The texts the records' views point into; held apart so that moving the board keeps them.
    struct Texts {
        std::string hb, clock, length;
    };
    std::unique_ptr<Texts> texts_;
    std::vector<Record> records_;
    int unread_ = 0;
};

// The records of the HB text, cut as the board's rebuild cuts it, three fields a record. A text
// ending with a beginning alone is the running session when `running` is given (its end the
// clock, its length the one so far); without it, that record has no end and no length. The
// stamps are read through `stamps`.
Board ReadBoard(std::string hbText, StampCache& stamps, const std::optional<RunningSession>& running);

}  // namespace report
