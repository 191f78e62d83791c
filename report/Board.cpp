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
    if (!seconds || !Literal(text, at, " s.") || at != text.size()) return std::nullopt;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

Board ReadBoard(std::string hbText, StampCache& stamps, const std::optional<RunningSession>& running) {
    Board board;
    board.own_ = std::make_unique<std::string>(std::move(hbText));
    board.text_ = board.own_.get();
    board.ReadFrom(0, stamps, running);
    return board;
}

Board ReadBoardOf(const std::string& hbText, StampCache& stamps, const std::optional<RunningSession>& running) {
    Board board;
    board.text_ = &hbText;
    board.ReadFrom(0, stamps, running);
    return board;
}

std::string_view Board::FieldText(Field f) const {
    if (text_ == nullptr || f.at > text_->size()) return {};
    return std::string_view(*text_).substr(f.at, f.size);
}

void Board::ReadOnFrom(StampCache& stamps, const std::optional<RunningSession>& running) {
    // The cut before the last record again: a text that ended within the separator cut it short.
    std::size_t from = tailStart_;
    if (tailCutFrom_ && from < text_->size())
        if (const auto cut = core::NextHbCut(*text_, *tailCutFrom_, 0)) from = cut->next;
    if (!records_.empty()) {
        if (!records_.back().Read()) --unread_;
        records_.pop_back();
    }
    ReadFrom(from, stamps, running);
}

// The records from `from` (where a record starts) to the end of the text, appended.
void Board::ReadFrom(std::size_t from, StampCache& stamps, const std::optional<RunningSession>& running) {
    const std::string& hb = *text_;
    if (running) {
        clock_ = running->clock;
        length_ = running->length;
    }
    const std::optional<std::size_t> origin = tailCutFrom_;
    tailStart_ = hb.size();
    if (from >= hb.size()) return;

    // The fields, as the rebuild takes them: each cut, then the rest of a text that is not empty.
    std::size_t start = from;
    bool more = true;
    // Where the field before the one cut next starts (its cut gave that one's start).
    std::optional<std::size_t> before = from == 0 ? std::nullopt : origin;
    std::optional<std::size_t> cutFrom;
    auto field = [&]() -> std::optional<Field> {
        if (!more) return std::nullopt;
        const std::size_t first = start;
        cutFrom = before;
        before = first;
        if (const auto cut = core::NextHbCut(hb, start, 0)) {
            start = cut->next;
            return Field{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(cut->fieldEnd - first)};
        }
        more = false;
        return Field{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(hb.size() - first)};
    };
    const auto view = [&](Field f) { return std::string_view(hb).substr(f.at, f.size); };

    // The records a block at a time, their stamps read together.
    constexpr std::size_t kBlock = 64;
    std::string_view stampTexts[2 * kBlock];
    std::optional<Civil> at[2 * kBlock];
    if (from == 0) records_.reserve(hb.size() / 60 + 1);
    for (bool done = false; !done;) {
        const std::size_t first = records_.size();
        std::size_t n = 0;
        for (; n < kBlock; ++n) {
            const auto begin = field();
            if (!begin) {
                done = true;
                break;
            }
            Record& r = records_.emplace_back();
            r.begin = *begin;
            tailStart_ = begin->at;
            tailCutFrom_ = cutFrom;
            if (const auto end = field()) {
                r.end = *end;
                if (const auto length = field()) r.length = *length;
            } else if (running) {
                r.running = true;
            }
            stampTexts[2 * n] = view(r.begin);
            stampTexts[2 * n + 1] = r.running ? std::string_view(clock_) : view(r.end);
        }
        stamps.Read(stampTexts, at, 2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            Record& r = records_[first + i];
            r.beginAt = at[2 * i];
            r.endAt = at[2 * i + 1];
            r.seconds = ReadDuration(r.running ? std::string_view(length_) : view(r.length));
            if (!r.Read()) ++unread_;
        }
    }
}

void Board::Follow(const RunningSession& running, StampCache& stamps) {
    if (records_.empty() || !records_.back().running) return;
    Record& r = records_.back();
    if (!r.Read()) --unread_;
    clock_ = running.clock;
    length_ = running.length;
    r.endAt = stamps.Read(clock_);
    r.seconds = ReadDuration(length_);
    if (!r.Read()) ++unread_;
}

}  // namespace report
