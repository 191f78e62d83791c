#include "report/Board.h"

#include <limits>

#include "core/HbText.h"

namespace report {

namespace {

constexpr std::int64_t kMaxHours = std::numeric_limits<std::int64_t>::max() / 3600 - 1;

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

std::optional<Civil> ReadStamp(StampCache& stamps, std::string_view text) {
    if (text.empty()) return std::nullopt;
    return stamps.Read(text);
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
    board.texts_ = std::make_unique<Board::Texts>();
    Board::Texts& texts = *board.texts_;
    texts.hb = std::move(hbText);
    if (running) {
        texts.clock = running->clock;
        texts.length = running->length;
    }
    const std::string& hb = texts.hb;

    // The fields, as the rebuild takes them: each cut, then the rest of a text that is not empty.
    std::vector<std::string_view> fields;
    fields.reserve(hb.size() / 20 + 1);
    std::size_t start = 0;
    while (const auto cut = core::NextHbCut(hb, start, 0)) {
        fields.emplace_back(hb.data() + start, cut->fieldEnd - start);
        start = cut->next;
    }
    if (!hb.empty()) fields.emplace_back(hb.data() + start, hb.size() - start);

    board.records_.reserve(fields.size() / 3 + 1);
    for (std::size_t i = 0; i < fields.size(); i += 3) {
        Record r;
        r.begin = fields[i];
        if (i + 1 < fields.size()) r.end = fields[i + 1];
        if (i + 2 < fields.size()) r.length = fields[i + 2];
        if (i + 1 == fields.size() && running) {
            r.running = true;
            r.end = texts.clock;
            r.length = texts.length;
        }
        r.beginAt = ReadStamp(stamps, r.begin);
        r.endAt = ReadStamp(stamps, r.end);
        r.seconds = ReadDuration(r.length);
        if (!r.Read()) ++board.unread_;
        board.records_.push_back(r);
    }
    return board;
}

}  // namespace report
