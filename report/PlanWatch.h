// The plan in the notification area: the tray tip's lines and the notices at 80 % and 100 % of
// the allowance, from the board and the running session. The board is the program's one reading
// of it (BoardModel), whose first reading runs aside, so that a long board never holds the window
// up: the tip waits for it, never the window. The closed records' part of the period is kept
// while the records stay; each minute adds the running session to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Env.h"
#include "core/Models.h"
#include "report/BoardModel.h"
#include "report/Plan.h"

namespace report {

class PlanWatch {
public:
    // The models give the running session, the clock, the language and the HB text's changes;
    // `board` the records.
    PlanWatch(core::Env& env, const core::Models& models, BoardModel& board);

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
    long BoardReadings() const { return board_.WholeReadings(); }
    long Computations() const { return computations_; }

private:
    void Update();
    std::optional<Civil> Now();
    PeriodUse UseNow(const Board& board, Civil now);
    void StoreNotices();

    core::Env& env_;
    const core::Models& models_;
    BoardModel& board_;
    Plan plan_;
    bool planRead_ = false;

    // The closed records' part of the period, kept while they, the plan and the period stay.
    bool closedUsedValid_ = false;
    std::uint64_t closedReading_ = 0;  // the board's reading they were added up from
    Period closedPeriod_;
    Charges closedUsed_;

    NoticeState notices_;
    std::optional<Plan> changedFrom_;  // the plan before a new allowance or first day, until reckoned
    bool noticesRead_ = false;
    bool updated_ = false;  // the first clock tick updates
    int secondsToUpdate_ = 0;
    std::uint64_t updatedSerial_ = 0;  // the HB text's when last updated
    std::string tip_ = "Quorvel";
    long computations_ = 0;
    core::LanguageFollower language_;
};

}  // namespace report
