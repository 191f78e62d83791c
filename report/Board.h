// The History Board read for the report: the HB text's records, oldest first, each with its
// stored texts and what could be read of them, and the running session as its last record.
#pragma once

#include <cstdint>
#include <functional>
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

// A record of the board, as small as it can be: a long board keeps 100,000 of them.
class Record {
public:
    // What the system read of the stamps, and the length's seconds.
    std::optional<Civil> BeginAt() const { return Known(kBegin, beginAt_); }
    std::optional<Civil> EndAt() const { return Known(kEnd, endAt_); }
    std::optional<std::int64_t> Seconds() const { return Known(kSeconds, seconds_); }
    void SetBeginAt(std::optional<Civil> t) { Set(kBegin, beginAt_, t); }
    void SetEndAt(std::optional<Civil> t) { Set(kEnd, endAt_, t); }
    void SetSeconds(std::optional<std::int64_t> s) { Set(kSeconds, seconds_, s); }
    // Both stamps and the length read: the record counts in the figures.
    bool Read() const { return (known_ & kAll) == kAll; }

    bool running = false;  // the session going on: its end is the clock, its length the one so far

private:
    static constexpr std::uint8_t kBegin = 1, kEnd = 2, kSeconds = 4, kAll = 7;
    std::optional<std::int64_t> Known(std::uint8_t bit, std::int64_t value) const {
        return (known_ & bit) != 0 ? std::optional(value) : std::nullopt;
    }
    void Set(std::uint8_t bit, std::int64_t& value, std::optional<std::int64_t> v) {
        value = v.value_or(0);
        known_ = static_cast<std::uint8_t>(v ? known_ | bit : known_ & ~bit);
    }
    Civil beginAt_ = 0, endAt_ = 0;
    std::int64_t seconds_ = 0;
    std::uint8_t known_ = 0;
};

// A record's stored texts: views into the HB text read (the running session's end and length are
// the board's own).
struct RecordTexts {
    std::string_view begin, end, length;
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
    // Each record, oldest first, with its stored texts, cut again from the text read (the records
    // keep no places in it): for the few who need the texts, as the export.
    void EachWithTexts(const std::function<void(const Record&, const RecordTexts&)>& each) const;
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
