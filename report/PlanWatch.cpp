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

PlanWatch::PlanWatch(core::Env& env, const core::Form1& form1, StampReader& stamps, ReportOs& os)
    : env_(env), form1_(form1), stamps_(stamps), os_(os),
      language_(form1.language.Follow([this](core::Language) { LanguageChanged(); })) {}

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
    if (updated_ && --secondsToUpdate_ > 0) return;
    Update();
}

// The period's use comes from the board, which a reset of the total leaves as it is: the notices
// given stay given.
void PlanWatch::TotalJumped(bool) { Update(); }

// The start applies the language before the board is there: the clock's first tick follows.
void PlanWatch::LanguageChanged() {
    if (updated_) Update();
}

// Reads `text` from `from` on into `part`, which holds what came before: its closed records are
// added, its hash carried on, its last record kept as the tail.
void PlanWatch::ReadFrom(const std::string& text, std::size_t from, StampCache& cache, TextPart& part) {
    const Board board = ReadBoard(text.substr(from), cache, std::nullopt);
    const std::vector<Record>& records = board.Records();
    std::size_t tail = text.size() - from;  // no record: the rest is empty
    if (!records.empty()) {
        for (std::size_t i = 0; i + 1 < records.size(); ++i)
            if (records[i].Read()) part.closed.push_back({*records[i].beginAt, *records[i].seconds});
        tail = board.OffsetOf(records.back().begin);
    }
    part.prefixHash = Extend(part.prefixHash, std::string_view(text).substr(from, tail));
    part.tailStart = from + tail;
    part.tail = text.substr(part.tailStart);
}

// The first reading goes aside; the tip waits for it, looking again each second. With no thread
// the board is read here, as it would have been.
bool PlanWatch::BoardReady(const std::string& formats) {
    if (textRead_) return true;
    if (ahead_ && TakeAhead(formats)) return true;
    if (!ahead_) {
        auto ahead = std::make_unique<Ahead>();
        ahead->text = form1_.Text1.Text();
        ahead->serial = form1_.Text1.TextSerial();
        ahead->formats = formats;
        // The job touches only its Ahead and the system's parser, which keeps no state of ours.
        Ahead* const a = ahead.get();
        StampReader& reader = stamps_;
        ahead->worker = os_.StartAside([a, &reader] {
            auto cache = std::make_unique<StampCache>(reader);
            a->part.prefixHash = kHashStart;
            ReadFrom(a->text, 0, *cache, a->part);
            a->cache = std::move(cache);
        });
        if (!ahead->worker) {
            cache_ = std::make_unique<StampCache>(stamps_);
            FollowText();
            return true;
        }
        ahead_ = std::move(ahead);
    }
    secondsToUpdate_ = 1;
    return false;
}

// Takes the reading once its job has ended, when the HB text and the formats are still the ones
// read; a reading overtaken by a change is dropped (and started again by the caller).
bool PlanWatch::TakeAhead(const std::string& formats) {
    if (!ahead_->worker->Done()) return false;
    const std::unique_ptr<Ahead> ahead = std::move(ahead_);
    ahead->worker->Finish();
    if (!ahead->cache || ahead->formats != formats || ahead->serial != form1_.Text1.TextSerial()) return false;
    cache_ = std::move(ahead->cache);
    part_ = std::move(ahead->part);
    serial_ = ahead->serial;
    textRead_ = true;
    closedUsedValid_ = false;
    ++boardReadings_;
    return true;
}

// The HB text's records before its last one are read once; a text that only grew after them (a
// session's beginning, or its end and length) is read from its last record on.
void PlanWatch::FollowText() {
    const std::uint64_t serial = form1_.Text1.TextSerial();
    if (textRead_ && serial == serial_) return;
    const std::string& text = form1_.Text1.Text();
    const bool grew = textRead_ && text.size() >= part_.tailStart &&
                      Extend(kHashStart, std::string_view(text).substr(0, part_.tailStart)) == part_.prefixHash;
    std::size_t from = 0;
    if (grew) {
        from = part_.tailStart;
    } else {
        part_.closed.clear();
        part_.prefixHash = kHashStart;
        ++boardReadings_;
    }
    ReadFrom(text, from, *cache_, part_);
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
    Plan timeOnly = plan_;  // the use is time alone: no cost worked out
    timeOnly.rate = {};
    if (!closedUsedValid_ || !SamePeriod(closedPeriod_, use.period)) {
        closedUsed_ = Charges{{0}, {0}, 0};
        for (const Session& s : part_.closed) AddCharges(closedUsed_, periods, timeOnly, s.begin, s.seconds);
        closedPeriod_ = use.period;
        closedUsedValid_ = true;
    }
    Charges last{{0}, {0}, 0};
    std::optional<RunningSession> running;
    if (form1_.InSession()) running = RunningSession{form1_.Label6.Caption(), form1_.DurationText()};
    const Board tail = ReadBoard(part_.tail, *cache_, running);
    for (const Record& r : tail.Records())
        if (r.Read()) AddCharges(last, periods, timeOnly, *r.beginAt, *r.seconds);
    use.used = closedUsed_.charged[0] + last.charged[0];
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
        if (formats != cacheFormats_) {
            cache_.reset();
            cacheFormats_ = formats;
            textRead_ = false;
        }
        // Until the board is read the tip stays as it is.
        if (!BoardReady(formats)) return;
        const std::optional<Civil> now = Now();
        if (now) {
            FollowText();
            ++computations_;
            const PeriodUse use = UseNow(*now);
            const bool french = form1_.language.Value() == core::kFrench;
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
