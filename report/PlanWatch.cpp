#include "report/PlanWatch.h"

#include <string_view>

#include "core/SettingsKeys.h"
#include "report/Board.h"
#include "ui/Controls.h"

namespace report {

namespace {

constexpr const char* kTitle = "Quorvel";
constexpr int kSecondsPerUpdate = 60;

// FNV-1a, carried on from `hash` over more bytes.
std::uint64_t Extend(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
constexpr std::uint64_t kHashStart = 14695981039346656037ull;

bool SamePeriod(const Period& a, const Period& b) { return a.start == b.start && a.end == b.end; }

}  // namespace

PlanWatch::PlanWatch(core::Env& env, const core::Form1& form1, StampReader& stamps)
    : env_(env), form1_(form1), stamps_(stamps) {}

void PlanWatch::SetPlan(const Plan& plan) {
    plan_ = plan;
    planRead_ = true;
    closedUsedValid_ = false;
    Update();
}

void PlanWatch::ClockTicked() {
    if (updated_ && --secondsToUpdate_ > 0) return;
    Update();
}

void PlanWatch::TotalJumped(bool reset) {
    if (reset) {
        if (!noticesRead_) {
            notices_ = ReadNoticeState(core::Read(env_.settings, core::setting::kPlanNotice, ""));
            noticesRead_ = true;
        }
        notices_.level = 0;
        StoreNotices();
    }
    Update();
}

// The start applies the language before the board is there: the clock's first tick follows.
void PlanWatch::LanguageChanged() {
    if (updated_) Update();
}

// The HB text's records before its last one are read once; a text that only grew after them (a
// session's beginning, or its end and length) is read from its last record on.
void PlanWatch::FollowText() {
    const std::uint64_t serial = form1_.Text1.TextSerial();
    if (textRead_ && serial == serial_) return;
    const std::string& text = form1_.Text1.Text();
    const bool grew = textRead_ && text.size() >= tailStart_ &&
                      Extend(kHashStart, std::string_view(text).substr(0, tailStart_)) == prefixHash_;
    std::size_t from = 0;
    if (grew) {
        from = tailStart_;
    } else {
        closed_.clear();
        prefixHash_ = kHashStart;
        ++boardReadings_;
    }
    const Board board = ReadBoard(text.substr(from), *cache_, std::nullopt);
    const std::vector<Record>& records = board.Records();
    std::size_t tail = text.size() - from;  // no record: the rest is empty
    if (!records.empty()) {
        for (std::size_t i = 0; i + 1 < records.size(); ++i)
            if (records[i].Read()) closed_.push_back({*records[i].beginAt, *records[i].seconds});
        tail = board.OffsetOf(records.back().begin);
    }
    prefixHash_ = Extend(prefixHash_, std::string_view(text).substr(from, tail));
    tailStart_ = from + tail;
    tail_ = text.substr(tailStart_);
    serial_ = serial;
    textRead_ = true;
    closedUsedValid_ = false;
}

// The clock's moment; before its first tick, the system's.
std::optional<Civil> PlanWatch::Now() {
    if (const auto now = cache_->Read(form1_.Label6.Caption())) return now;
    return cache_->Read(env_.regional.ClockText());
}

// The closed records' part, kept, and the last record's (the running session's), read again.
PeriodUse PlanWatch::UseNow(Civil now) {
    PeriodUse use;
    use.period = MonthPeriodOf(DayOf(now), plan_.firstDay);
    const std::vector<Period> periods{use.period};
    if (!closedUsedValid_ || !SamePeriod(closedPeriod_, use.period)) {
        closedUsed_ = Charges{{0}, {0.0}};
        for (const Session& s : closed_) AddCharges(closedUsed_, periods, plan_, s.begin, s.seconds);
        closedPeriod_ = use.period;
        closedUsedValid_ = true;
    }
    Charges last{{0}, {0.0}};
    std::optional<RunningSession> running;
    if (form1_.InSession()) running = RunningSession{form1_.Label6.Caption(), form1_.DurationText()};
    const Board tail = ReadBoard(tail_, *cache_, running);
    for (const Record& r : tail.Records())
        if (r.Read()) AddCharges(last, periods, plan_, *r.beginAt, *r.seconds);
    use.used = closedUsed_.charged[0] + last.charged[0];
    use.cost = closedUsed_.cost[0] + last.cost[0];
    return use;
}

void PlanWatch::StoreNotices() {
    ui::Skip([&] { core::Write(env_.settings, core::setting::kPlanNotice, NoticeStateText(notices_)); });
}

void PlanWatch::Update() {
    secondsToUpdate_ = kSecondsPerUpdate;
    updated_ = true;
    if (!planRead_) {
        plan_ = ReadPlan(env_.settings, env_.regional.CurrencySymbol());
        planRead_ = true;
    }
    std::string tip = kTitle;
    // Without an allowance nothing is read: the tip is the title, and no notice is due.
    if (plan_.HasAllowance()) {
        const std::string formats = FormatsKey(env_.regional);
        if (!cache_ || formats != cacheFormats_) {
            cache_ = std::make_unique<StampCache>(stamps_);
            cacheFormats_ = formats;
            textRead_ = false;
        }
        const std::optional<Civil> now = Now();
        if (now) {
            FollowText();
            ++computations_;
            const PeriodUse use = UseNow(*now);
            const bool french = form1_.Lang == core::kFrench;
            tip = TipText(kTitle, plan_, use, *now, french, env_.regional);

            if (!noticesRead_) {
                notices_ = ReadNoticeState(core::Read(env_.settings, core::setting::kPlanNotice, ""));
                noticesRead_ = true;
            }
            const NoticeState before = notices_;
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
