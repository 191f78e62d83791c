// The History Board as records, read once for the whole program: the usage report and the plan's
// tip and notices read it here, and nothing else holds its records. The first reading runs aside,
// on one thread at a low priority, over a copy of the HB text that goes as soon as the reading is
// taken; from then on the records lie in the main window's HB text itself. A change of that text
// is followed in place when the text only grew after the board's last record (a session's
// beginning, or its end and length, appended); any other change (an edit, a reset) reads it again
// whole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Env.h"
#include "core/Models.h"
#include "report/Board.h"
#include "report/ReportOs.h"
#include "report/StampReader.h"

namespace report {

class BoardModel {
public:
    // The main window gives the HB text and the running session; `os` the thread of the reading
    // aside; `reader` the system's parser of stamps.
    BoardModel(core::Env& env, const core::Models& models, StampReader& reader, ReportOs& os);
    ~BoardModel();

    // Starts the reading aside, once: nothing when the board is read or being read.
    void ReadAhead();
    // Once a clock second: a reading aside that has ended is taken at once, asked for or not, so
    // that its copy of the HB text goes.
    void ClockTicked();
    // The board as the HB text, the running session and the user's formats stand now: the
    // reading aside taken (waited for when it has not ended: its thread is raised to this one's
    // priority), followed on, or read here.
    const Board& Current();
    // The same without ever waiting: nullptr while a reading aside runs (one is started when the
    // board needs a whole reading), so that the caller looks again later.
    const Board* Ready();
    // The system's answers for the user's formats now, for a stamp beside the board (the clock).
    StampCache& Stamps();

    // Changes whenever the records are read again or on; not when the running session is
    // followed.
    std::uint64_t Reading() const { return reading_; }
    // How many times the HB text was read whole, aside or here, and how many of those here.
    long WholeReadings() const { return wholeReadings_; }
    long ReadingsHere() const { return readingsHere_; }

private:
    // The reading aside: the worker's alone until this thread takes it, after the job ended.
    struct Ahead {
        std::string text;  // a copy for the worker: the HB text may change meanwhile
        std::uint64_t serial = 0;
        std::string formats;
        std::optional<RunningSession> running;
        std::unique_ptr<StampCache> cache;
        std::optional<Board> board;
        std::uint64_t prefixHash = 0;
        std::unique_ptr<Aside> worker;  // last, so that the job ends before the rest goes
    };
    std::optional<RunningSession> Running() const;
    // Drops the cache and the board when the user's formats changed.
    void FollowFormats();
    bool StartAside();
    // Takes the ended reading aside when it still holds (the same formats, the HB text the one
    // read or grown after it); false when it was dropped.
    bool TakeAhead();
    void ReadHere();
    void DropStamps();
    // The board follows the HB text and the running session as they stand.
    void FollowText();
    void Taken();

    core::Env& env_;
    const core::Models& models_;
    StampReader& reader_;
    ReportOs& os_;
    std::string formats_;
    std::unique_ptr<StampCache> cache_;
    std::optional<Board> board_;
    std::uint64_t serial_ = 0;          // the HB text's serial that the board follows
    std::uint64_t prefixHash_ = 0;      // of the HB text before the board's last record
    bool runningRead_ = false;          // the board's last record is read as the running session
    bool aheadAsked_ = false;
    std::uint64_t reading_ = 0;
    long wholeReadings_ = 0;
    long readingsHere_ = 0;
    std::unique_ptr<Ahead> ahead_;  // last: its job ends before the rest goes
};

}  // namespace report
