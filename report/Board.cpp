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

namespace {

// The fields of an HB text from a field's start on, as the rebuild takes them: each cut, then the
// rest of a text that is not empty.
class Cutter {
public:
    Cutter(const std::string& text, std::size_t from, std::optional<std::size_t> before)
        : text_(text), start_(from), before_(before) {}
    // The next field's place; nullopt after the last.
    std::optional<std::pair<std::size_t, std::size_t>> Next() {
        if (!more_) return std::nullopt;
        const std::size_t first = start_;
        cutFrom_ = before_;
        before_ = first;
        if (const auto cut = core::NextHbCut(text_, start_, 0)) {
            start_ = cut->next;
            return std::pair(first, cut->fieldEnd - first);
        }
        more_ = false;
        return std::pair(first, text_.size() - first);
    }
    std::string_view View(const std::pair<std::size_t, std::size_t>& f) const {
        return std::string_view(text_).substr(f.first, f.second);
    }
    // Where the field before the one just given starts: its cut gave that one's start.
    std::optional<std::size_t> CutFrom() const { return cutFrom_; }

private:
    const std::string& text_;
    std::size_t start_;
    std::optional<std::size_t> before_, cutFrom_;
    bool more_ = true;
};

}  // namespace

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
    Cutter fields(hb, from, from == 0 ? std::nullopt : origin);

    // The records a block at a time, their stamps read together.
    constexpr std::size_t kBlock = 64;
    std::string_view stampTexts[2 * kBlock];
    std::string_view lengths[kBlock];
    std::optional<Civil> at[2 * kBlock];
    if (from == 0) records_.reserve(hb.size() / 60 + 1);
    for (bool done = false; !done;) {
        const std::size_t first = records_.size();
        std::size_t n = 0;
        for (; n < kBlock; ++n) {
            const auto begin = fields.Next();
            if (!begin) {
                done = true;
                break;
            }
            Record& r = records_.emplace_back();
            tailStart_ = begin->first;
            tailCutFrom_ = fields.CutFrom();
            stampTexts[2 * n] = fields.View(*begin);
            stampTexts[2 * n + 1] = {};
            lengths[n] = {};
            if (const auto end = fields.Next()) {
                stampTexts[2 * n + 1] = fields.View(*end);
                if (const auto length = fields.Next()) lengths[n] = fields.View(*length);
            } else if (running) {
                r.running = true;
                stampTexts[2 * n + 1] = clock_;
                lengths[n] = length_;
            }
        }
        stamps.Read(stampTexts, at, 2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            Record& r = records_[first + i];
            r.SetBeginAt(at[2 * i]);
            r.SetEndAt(at[2 * i + 1]);
            r.SetSeconds(ReadDuration(lengths[i]));
            if (!r.Read()) ++unread_;
        }
    }
    if (from == 0) records_.shrink_to_fit();
}

void Board::EachWithTexts(const std::function<void(const Record&, const RecordTexts&)>& each) const {
    if (text_ == nullptr) return;
    Cutter fields(*text_, 0, std::nullopt);
    for (const Record& r : records_) {
        RecordTexts texts;
        if (const auto begin = fields.Next()) texts.begin = fields.View(*begin);
        if (r.running) {
            texts.end = clock_;
            texts.length = length_;
        } else if (const auto end = fields.Next()) {
            texts.end = fields.View(*end);
            if (const auto length = fields.Next()) texts.length = fields.View(*length);
        }
        each(r, texts);
    }
}

void Board::Follow(const RunningSession& running, StampCache& stamps) {
    if (records_.empty() || !records_.back().running) return;
    Record& r = records_.back();
    if (!r.Read()) --unread_;
    clock_ = running.clock;
    length_ = running.length;
    r.SetEndAt(stamps.Read(clock_));
    r.SetSeconds(ReadDuration(length_));
    if (!r.Read()) ++unread_;
}

}  // namespace report
