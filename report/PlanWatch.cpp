#include "report/PlanWatch.h"

#include <algorithm>
#include <string_view>

#include "core/SettingsKeys.h"
#include "report/Board.h"
#include "ui/Controls.h"

namespace report {

namespace {

constexpr const char* kTitle = "Quorvel";
constexpr int kSecondsPerUpdate = 60;

bool SamePeriod(const Period& a, const Period& b) { return a.start == b.start && a.end == b.end; }

}  // namespace

PlanWatch::PlanWatch(core::Env& env, const core::Models& models, BoardModel& board)
    : env_(env), models_(models), board_(board),
      language_(models.language.Follow([this](core::Language) { LanguageChanged(); })) {}

void PlanWatch::SetPlan(const Plan& plan) {
    // The notices follow a new allowance or first day at the next reckoning, from the plan they
    // were given under.
    if (planRead_ && !changedFrom_ && (plan.allowance != plan_.allowance || plan.firstDay != plan_.firstDay))
        changedFrom_ = plan_;
    plan_ = plan;
    planRead_ = true;
    closedUsedValid_ = false;
    Update();
}

void PlanWatch::ClockTicked() {
    if (!updated_ || --secondsToUpdate_ <= 0) {
        Update();
        return;
    }
    // A session's beginning or end (a change of the HB text) is followed at once; the minute's
    // count goes on.
    if (models_.boardText.Serial() == updatedSerial_) return;
    const int left = secondsToUpdate_;
    Update();
    secondsToUpdate_ = std::min(left, secondsToUpdate_);
}

// The period's use comes from the board, which a reset of the total leaves as it is: the notices
// given stay given.
void PlanWatch::TotalJumped(bool) { Update(); }

// The start applies the language before the board is there: the clock's first tick follows.
void PlanWatch::LanguageChanged() {
    if (updated_) Update();
}

// The clock's moment; before its first tick, the system's.
std::optional<Civil> PlanWatch::Now() {
    StampCache& stamps = board_.Stamps();
    if (const auto now = stamps.Read(models_.clock.Text())) return now;
    return stamps.Read(env_.regional.ClockText());
}

// The closed records' part, kept, and the last record's (the running session's, as the board
// follows it).
PeriodUse PlanWatch::UseNow(const Board& board, Civil now) {
    PeriodUse use;
    use.period = MonthPeriodOf(DayOf(now), plan_.firstDay);
    const std::vector<Period> periods{use.period};
    Plan timeOnly = plan_;  // the use is time alone: no cost worked out
    timeOnly.rate = {};
    const std::vector<Record>& records = board.Records();
    if (!closedUsedValid_ || closedReading_ != board_.Reading() || !SamePeriod(closedPeriod_, use.period)) {
        closedUsed_ = Charges{{0}, {0}, 0};
        for (std::size_t i = 0; i + 1 < records.size(); ++i)
            if (records[i].Read()) AddCharges(closedUsed_, periods, timeOnly, *records[i].BeginAt(), *records[i].Seconds());
        closedPeriod_ = use.period;
        closedReading_ = board_.Reading();
        closedUsedValid_ = true;
    }
    Charges last{{0}, {0}, 0};
    if (!records.empty() && records.back().Read())
        AddCharges(last, periods, timeOnly, *records.back().BeginAt(), *records.back().Seconds());
    use.used = closedUsed_.charged[0] + last.charged[0];
    return use;
}

void PlanWatch::StoreNotices() {
    ui::Skip([&] { core::Write(env_.settings, core::setting::kPlanNotice, NoticeStateText(notices_)); });
}

void PlanWatch::Update() {
    secondsToUpdate_ = kSecondsPerUpdate;
    updated_ = true;
    updatedSerial_ = models_.boardText.Serial();
    if (!planRead_) {
        plan_ = ReadPlan(env_.settings, env_.regional.CurrencySymbol());
        planRead_ = true;
    }
    std::string tip = kTitle;
    // Without an allowance nothing is read: the tip is the title, and no notice is due.
    if (plan_.HasAllowance()) {
        const std::optional<Civil> now = Now();
        // Until the board is read the tip stays as it is, and the next second looks again.
        const Board* const board = board_.Ready();
        if (board == nullptr) {
            secondsToUpdate_ = 1;
            return;
        }
        if (now) {
            ++computations_;
            const PeriodUse use = UseNow(*board, *now);
            const bool french = models_.language.Value() == core::kFrench;
            tip = TipText(kTitle, plan_, use, *now, french, env_.regional);

            if (!noticesRead_) {
                notices_ = ReadNoticeState(core::Read(env_.settings, core::setting::kPlanNotice, ""));
                noticesRead_ = true;
            }
            const NoticeState before = notices_;
            if (changedFrom_) {
                FollowPlanChange(notices_, DayOf(MonthPeriodOf(DayOf(*now), changedFrom_->firstDay).start), use,
                                 plan_.allowance);
                changedFrom_.reset();
            }
            const int due = NoticeDue(notices_, use, plan_.allowance);
            if (!(notices_ == before)) StoreNotices();
            if (due != 0 && showNotice) showNotice(kTitle, NoticeText(due, plan_, use, french, env_.regional));
        }
    }
    if (tip != tip_) {
        tip_ = tip;
        if (showTip) showTip(tip_);
    }
}

}  // namespace report
