// The user's plan: an allowance of on-line time per billing period, a rate per hour, and free
// hours that count toward neither. The period's use, its cost, the forecast the tray tip shows
// and the notices at 80 % and 100 % of the allowance are worked out here, from the board as the
// usage report reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Regional.h"
#include "core/Settings.h"
#include "report/Board.h"
#include "report/Money.h"
#include "report/Periods.h"

namespace report {

// A daily span of free time, minutes after midnight; `to` before `from` runs across midnight.
// A span of no length is no span.
struct FreeHours {
    int from = 0;  // 0..1439
    int to = 0;    // 0..1439, excluded
    bool operator==(const FreeHours&) const = default;
};

enum class Rounding { None, UpToMinute };

struct Plan {
    std::int64_t allowance = 0;  // seconds per period; 0: no allowance
    int firstDay = 1;            // 1..31, the billing period's first day of the month
    Decimal rate;                // per hour, exact; 0: no cost
    std::string currency;        // shown with a cost
    Rounding rounding = Rounding::None;
    std::optional<FreeHours> free;

    bool HasAllowance() const { return allowance > 0; }
    bool HasRate() const { return rate.units > 0; }
    // With an allowance or a rate the months are the plan's billing periods, wherever they show.
    bool HasPeriod() const { return HasAllowance() || HasRate(); }
    bool operator==(const Plan&) const = default;
};

// The limits the dialog and the store hold a plan to.
inline constexpr std::int64_t kMaxAllowanceHours = 99999;

// The seconds of [start, start + seconds) that fall outside the free hours.
std::int64_t ChargedSeconds(Civil start, std::int64_t seconds, const std::optional<FreeHours>& free);
// One session's charged seconds as the provider bills them: up to the next whole minute, or as
// they are.
std::int64_t Billed(std::int64_t charged, Rounding rounding);

// One session's cost, as a bill makes it: its time outside the free hours, rounded as the plan
// says, at the plan's rate, in units of 10^-digits of the currency, rounded once (half away from
// zero). 0 without a rate.
std::int64_t SessionCost(const Plan& plan, Civil begin, std::int64_t seconds, int digits);

// What the sessions of each period charge. `charged`: the seconds of each session's part in the
// period, outside the free hours, not rounded (the allowance's use). `cost`: each session's whole
// cost, counted in the period where it begins, in units of 10^-digits.
struct Charges {
    std::vector<std::int64_t> charged;
    std::vector<std::int64_t> cost;
    int digits = 2;
};
Charges ChargesOf(const Board& board, const std::vector<Period>& periods, const Plan& plan, int digits);
// Adds one session's charges, `seconds` from `begin`, to `charges` (sized to `periods`).
void AddCharges(Charges& charges, const std::vector<Period>& periods, const Plan& plan, Civil begin, std::int64_t seconds);

// The billing period that holds `now`, and what its sessions (the running one included) used of
// the allowance: their time outside the free hours, not rounded.
struct PeriodUse {
    Period period;
    std::int64_t used = 0;
};
PeriodUse UseOf(const Board& board, Civil now, const Plan& plan);

// The forecast of a period with an allowance, at `now`.
struct Outlook {
    std::int64_t left = 0;          // the allowance less the use, never below 0
    core::Date lastDay;             // the period's last day, as the report names it
    bool pace = false;              // from the period's second day: the lines below are shown
    std::optional<core::Date> usedUpOn;  // at this pace; none when it lasts the period
    std::int64_t perDay = 0;        // a day's use, today included, that keeps within it
};
// Linear: the use so far over the time elapsed, carried to the period's end. The daily use is
// what is left over the days left, today counted whole.
Outlook OutlookOf(const PeriodUse& use, std::int64_t allowance, Civil now);

// "12 h 30 min", "40 h", "5 min", "< 1 min", "0 min": whole minutes, rounded down, and less than a
// minute that is not none.
std::string HoursText(std::int64_t seconds);

// The tray tip: the title alone without an allowance; with one, the title and three lines in the
// language chosen: the time left until the period's last day, from its second day the forecast,
// and while time is left the daily use that keeps within it. Worded to fit what the system shows
// (127 UTF-16 units) with every allowance and a short date of up to 15 characters; with a longer
// one the dates are written as ISO 8601 does (2026-12-31).
std::string TipText(const std::string& title, const Plan& plan, const PeriodUse& use, Civil now, bool french,
                    const core::Regional& regional);
inline constexpr std::size_t kTipLimit = 127;

// The notices of a period, kept across restarts: the period's first day and the highest notice
// given in it (0, 80, 100).
struct NoticeState {
    std::int64_t periodDay = 0;  // days since 1970-01-01 of the period's first day
    int level = 0;
    bool operator==(const NoticeState&) const = default;
};
std::string NoticeStateText(const NoticeState& state);
// A damaged or absent text is no notice given.
NoticeState ReadNoticeState(std::string_view text);
// The notice due at this use: 80 or 100, or 0 for none; `state` moves on. A new period starts
// over; both thresholds passed at once tell 100 alone.
int NoticeDue(NoticeState& state, const PeriodUse& use, std::int64_t allowance);
// The level the use has reached: 100, 80 or 0.
int LevelOf(std::int64_t used, std::int64_t allowance);
// A new allowance or first day: the notices given in the period the old plan had at this moment
// (`oldPeriodDay`, days since 1970-01-01 of its first day) carry over to the new plan's period,
// less the levels its use is now below, so that the next crossing gives its notice again. Notices
// of an older period stay as they are, for NoticeDue to start over.
void FollowPlanChange(NoticeState& state, std::int64_t oldPeriodDay, const PeriodUse& use, std::int64_t allowance);
std::string NoticeText(int level, const Plan& plan, const PeriodUse& use, bool french, const core::Regional& regional);

// The stored plan. Every field is read on its own: a damaged value reads as "no plan" for that
// field (no allowance, day 1, no rate, the default currency, no rounding, no free hours).
Plan ReadPlan(core::SettingsStore& store, const std::string& defaultCurrency);
void WritePlan(core::SettingsStore& store, const Plan& plan);

// A time of day "H:MM" or "HH:MM" in minutes after midnight; nullopt for anything else.
std::optional<int> ReadTimeOfDay(std::string_view text);
std::string TimeOfDayText(int minutes);

}  // namespace report
