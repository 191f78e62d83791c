#include "report/BoardModel.h"

#include <string_view>
#include <utility>

namespace report {

namespace {

// FNV-1a, carried on from `hash` over more bytes.
std::uint64_t Extend(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
constexpr std::uint64_t kHashStart = 14695981039346656037ull;

}  // namespace

BoardModel::BoardModel(core::Env& env, const core::Models& models, StampReader& reader, ReportOs& os)
    : env_(env), models_(models), reader_(reader), os_(os) {}

BoardModel::~BoardModel() = default;

std::optional<RunningSession> BoardModel::Running() const {
    if (!models_.session.Running()) return std::nullopt;
    return RunningSession{models_.clock.Text(), models_.session.LengthText()};
}

void BoardModel::FollowFormats() {
    const std::string formats = FormatsKey(env_.regional);
    if (cache_ && formats == formats_) return;
    formats_ = formats;
    cache_ = std::make_unique<StampCache>(reader_);
    board_.reset();
}

StampCache& BoardModel::Stamps() {
    FollowFormats();
    return *cache_;
}

void BoardModel::ReadAhead() {
    if (board_ || ahead_ || aheadAsked_) return;
    aheadAsked_ = true;
    StartAside();
}

void BoardModel::ClockTicked() {
    if (ahead_ && ahead_->worker->Done()) TakeAhead();
}

// The job touches only its Ahead and the system's parser, which keeps no state of ours.
bool BoardModel::StartAside() {
    auto ahead = std::make_unique<Ahead>();
    ahead->text = models_.boardText.Text();
    ahead->serial = models_.boardText.Serial();
    ahead->formats = FormatsKey(env_.regional);
    ahead->running = Running();
    Ahead* const a = ahead.get();
    StampReader& reader = reader_;
    ahead->worker = os_.StartAside([a, &reader] {
        auto cache = std::make_unique<StampCache>(reader);
        a->board = ReadBoardOf(a->text, *cache, a->running);
        a->prefixHash = Extend(kHashStart, std::string_view(a->text).substr(0, a->board->TailStart()));
        a->cache = std::move(cache);
    });
    if (!ahead->worker) return false;
    ahead_ = std::move(ahead);
    return true;
}

// A whole reading's answers are many (every time of day a long board holds) and not asked again:
// what follows (a record appended, the clock) needs a few.
void BoardModel::DropStamps() { cache_ = std::make_unique<StampCache>(reader_); }

bool BoardModel::TakeAhead() {
    const std::unique_ptr<Ahead> ahead = std::move(ahead_);
    ahead->worker->Finish();
    if (!ahead->cache || !ahead->board || ahead->formats != FormatsKey(env_.regional)) return false;
    // Read under the formats of now: its answers stand, whatever became of the text.
    formats_ = ahead->formats;
    cache_ = std::move(ahead->cache);
    board_.reset();
    const std::string& text = models_.boardText.Text();
    const std::size_t tail = ahead->board->TailStart();
    const bool same = ahead->serial == models_.boardText.Serial();
    if (!same && (text.size() < tail || text.compare(0, tail, ahead->text, 0, tail) != 0)) return false;
    DropStamps();
    board_ = std::move(ahead->board);
    // The records' fields now lie in the HB text itself; the worker's copy goes with the Ahead.
    board_->Rebind(text);
    prefixHash_ = ahead->prefixHash;
    serial_ = ahead->serial;
    runningRead_ = ahead->running.has_value();
    ++wholeReadings_;
    ++reading_;
    return true;
}

void BoardModel::ReadHere() {
    board_ = ReadBoardOf(models_.boardText.Text(), *cache_, Running());
    DropStamps();
    Taken();
    ++wholeReadings_;
    ++readingsHere_;
}

void BoardModel::Taken() {
    const std::string& text = models_.boardText.Text();
    prefixHash_ = Extend(kHashStart, std::string_view(text).substr(0, board_->TailStart()));
    serial_ = models_.boardText.Serial();
    runningRead_ = models_.session.Running();
    ++reading_;
}

void BoardModel::FollowText() {
    const std::string& text = models_.boardText.Text();
    const std::uint64_t serial = models_.boardText.Serial();
    const bool inSession = models_.session.Running();
    if (serial == serial_ && inSession == runningRead_) {
        if (inSession) board_->Follow(*Running(), *cache_);
        return;
    }
    const std::size_t tail = board_->TailStart();
    if (serial != serial_ &&
        (text.size() < tail || Extend(kHashStart, std::string_view(text).substr(0, tail)) != prefixHash_)) {
        board_.reset();
        return;
    }
    board_->ReadOnFrom(*cache_, Running());
    prefixHash_ = Extend(prefixHash_, std::string_view(text).substr(tail, board_->TailStart() - tail));
    serial_ = serial;
    runningRead_ = inSession;
    ++reading_;
}

const Board& BoardModel::Current() {
    if (ahead_) TakeAhead();
    FollowFormats();
    if (board_) FollowText();
    if (!board_) ReadHere();
    return *board_;
}

const Board* BoardModel::Ready() {
    if (ahead_) {
        if (!ahead_->worker->Done()) return nullptr;
        TakeAhead();
    }
    FollowFormats();
    if (board_) FollowText();
    // Only the first reading goes aside; an edit of the board later is read here, as it comes.
    if (!board_) {
        if (wholeReadings_ == 0 && StartAside()) return nullptr;
        ReadHere();
    }
    return &*board_;
}

}  // namespace report
