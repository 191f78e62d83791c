// The plan in the notification area: the tray tip's lines and the notices at 80 % and 100 % of
// the allowance, from the board and the running session. The board's closed records are read once
// and again only when the HB text changes otherwise than by appending to its last record; each
// minute adds the running session to their part. The first reading runs on a thread of its own, so
// that a long board never holds the window up; the tip waits for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Env.h"
#include "core/Form1.h"
#include "report/Plan.h"
#include "report/ReportOs.h"
#include "report/StampReader.h"

namespace report {

class PlanWatch {
public:
    // The main window gives the HB text, the running session, the clock and the language; `os`
    // the thread of the first reading.
    PlanWatch(core::Env& env, const core::Form1& form1, StampReader& stamps, ReportOs& os);

    // The plan in force; the tip follows at once.
    void SetPlan(const Plan& plan);
    const Plan& CurrentPlan() const { return plan_; }
    // Once a clock second: the tip and the notices at most once a minute.
    void ClockTicked();
    // The total jumped: the tip follows at once (the notices stay: the use is the board's).
    void TotalJumped(bool reset);
    // The language changed: the tip follows at once.
    void LanguageChanged();

    // The tip to show; the notice's title and text to show from the tray icon.
    std::function<void(const std::string& tip)> showTip;
    std::function<void(const std::string& title, const std::string& text)> showNotice;

    // What the tip shows now, and how often the board was read whole and the use computed.
    const std::string& Tip() const { return tip_; }
    long BoardReadings() const { return boardReadings_; }
    long Computations() const { return computations_; }

private:
    struct Session {
        Civil begin = 0;
        std::int64_t seconds = 0;
    };
    // The HB text as read: its closed records up to `tailStart`, a hash of that part, and the rest
    // (the last record, perhaps a running session's beginning alone).
    struct TextPart {
        std::size_t tailStart = 0;
        std::uint64_t prefixHash = 0;
        std::string tail;
        std::vector<Session> closed;
    };
    // The first reading, the worker's alone until the UI thread takes it after the job ended.
    struct Ahead {
        std::string text;
        std::uint64_t serial = 0;
        std::string formats;
        std::unique_ptr<StampCache> cache;
        TextPart part;
        std::unique_ptr<Aside> worker;  // last, so that the job ends before the rest goes
    };
    static void ReadFrom(const std::string& text, std::size_t from, StampCache& cache, TextPart& part);
    void Update();
    // Whether the board is read under `formats`; else its reading is under way aside.
    bool BoardReady(const std::string& formats);
    bool TakeAhead(const std::string& formats);
    void FollowText();
    std::optional<Civil> Now();
    PeriodUse UseNow(Civil now);
    void StoreNotices();

    core::Env& env_;
    const core::Form1& form1_;
    StampReader& stamps_;
    ReportOs& os_;
    std::unique_ptr<StampCache> cache_;
    std::string cacheFormats_;
    Plan plan_;
    bool planRead_ = false;

    // The HB text as last read.
    bool textRead_ = false;
    std::uint64_t serial_ = 0;
    TextPart part_;
    // The closed records' part of the period, kept while they, the plan and the period stay.
    bool closedUsedValid_ = false;
    Period closedPeriod_;
    Charges closedUsed_;

    NoticeState notices_;
    std::optional<Plan> changedFrom_;  // the plan before a new allowance or first day, until reckoned
    bool noticesRead_ = false;
    bool updated_ = false;  // the first clock tick updates
    int secondsToUpdate_ = 0;
    std::string tip_ = "Quorvel";
    long boardReadings_ = 0;
    long computations_ = 0;
    core::LanguageFollower language_;
    std::unique_ptr<Ahead> ahead_;  // last: its job ends before the rest goes
};

}  // namespace report
