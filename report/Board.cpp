/*
 * Cuts the HB text into records and reads their stamps and lengths. ReadBoard first moves the text
 * into heap storage owned by the board, so that the records' fields can be views into it, then
 * cuts the fields, has the StampCache read the stamps and ReadDuration the lengths. Follow later
 * swaps the clock and length of the running record without cutting the text again. Both keep
 * unread_ equal to the number of records whose Read() is false.
 */
#include "report/Board.h"


#include "core/HbText.h"

namespace report {

namespace {

// Far beyond any session; keeps every sum of lengths and moments well inside 64 bits.
constexpr std::int64_t kMaxHours = 999999999;

// Leading decimal digits of `text` from `at` as a number; nullopt when there are none or the
// number passes `limit`.
std::optional<std::int64_t> Digits(std::string_view text, std::size_t& at, std::int64_t limit) {
    const std::size_t first = at;
    std::int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        // Checked after each digit, so value stays small enough that the next multiplication
        // cannot overflow, however long the run of digits.
        if (value > limit) return std::nullopt;
        ++at;
    }
    if (at == first) return std::nullopt;
    return value;
}

bool Literal(std::string_view text, std::size_t& at, std::string_view literal) {
    if (text.substr(at, literal.size()) != literal) return false;
    at += literal.size();
    return true;
}

}  // namespace

std::string DurationText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return std::to_string(seconds / 3600) + " H " + std::to_string(seconds / 60 % 60) + " min. " +
           std::to_string(seconds % 60) + " s.";
}

std::optional<std::int64_t> ReadDuration(std::string_view text) {
    std::size_t at = 0;
    const auto hours = Digits(text, at, kMaxHours);
    if (!hours || !Literal(text, at, " H ")) return std::nullopt;
    const auto minutes = Digits(text, at, 59);
    if (!minutes || !Literal(text, at, " min. ")) return std::nullopt;
    const auto seconds = Digits(text, at, 59);
    // Text left over after the last literal fails the whole read, so a length with anything
    // appended gives no number.
    if (!seconds || !Literal(text, at, " s.") || at != text.size()) return std::nullopt;
    // "1 H 2 min. 5 s." gives 3600 + 120 + 5 = 3725, which DurationText turns back into the same
    // text.
    return *hours * 3600 + *minutes * 60 + *seconds;
}

Board ReadBoard(std::string hbText, StampCache& stamps, const std::optional<RunningSession>& running) {
    Board board;
    board.texts_ = std::make_unique<Board::Texts>();
    Board::Texts& texts = *board.texts_;
    texts.hb = std::move(hbText);
    if (running) {
        texts.clock = running->clock;
        texts.length = running->length;
    }
    const std::string& hb = texts.hb;

    // The fields, as the rebuild takes them: each cut, then the rest of a text that is not empty.
    std::size_t start = 0;
    bool more = !hb.empty();
    auto field = [&]() -> std::optional<std::string_view> {
        if (!more) return std::nullopt;
        const std::size_t from = start;
        if (const auto cut = core::NextHbCut(hb, start, 0)) {
            start = cut->next;
            return std::string_view(hb.data() + from, cut->fieldEnd - from);
        }
        // With no cut left the rest comes out once, and later calls give nullopt.
        more = false;
        return std::string_view(hb.data() + from, hb.size() - from);
    };

    // The records a block at a time, their stamps read together.
    constexpr std::size_t kBlock = 64;
    std::string_view stampTexts[2 * kBlock];
    std::optional<Civil> at[2 * kBlock];
    board.records_.reserve(hb.size() / 60 + 1);
    for (bool done = false; !done;) {
        const std::size_t first = board.records_.size();
        std::size_t n = 0;
        for (; n < kBlock; ++n) {
            const auto begin = field();
            if (!begin) {
                done = true;
                break;
            }
            Record& r = board.records_.emplace_back();
            r.begin = *begin;
            if (const auto end = field()) {
                r.end = *end;
                if (const auto length = field()) r.length = *length;
            } else if (running) {
                r.running = true;
                r.end = texts.clock;
                r.length = texts.length;
            }
            // Begin stamps go to the even places and end stamps to the odd ones, where the loop
            // below picks them up.
            stampTexts[2 * n] = r.begin;
            stampTexts[2 * n + 1] = r.end;
        }
        stamps.Read(stampTexts, at, 2 * n);
        // Records are found again by index, because emplace_back may have moved them while the
        // block was filled.
        for (std::size_t i = 0; i < n; ++i) {
            Record& r = board.records_[first + i];
            r.beginAt = at[2 * i];
            r.endAt = at[2 * i + 1];
            r.seconds = ReadDuration(r.length);
            if (!r.Read()) ++board.unread_;
        }
    }
    return board;
}

void Board::Follow(const RunningSession& running, StampCache& stamps) {
    if (records_.empty() || !records_.back().running) return;
    Record& r = records_.back();
    // Takes the record's old state out of the count before it is read afresh; otherwise a record
    // that stays unread would be counted again at each call.
    if (!r.Read()) --unread_;
    texts_->clock = running.clock;
    texts_->length = running.length;
    // Assigning the strings may move their characters, so the views are taken anew.
    r.end = texts_->clock;
    r.length = texts_->length;
    r.endAt = stamps.Read(r.end);
    r.seconds = ReadDuration(r.length);
    if (!r.Read()) ++unread_;
}

}  // namespace report
