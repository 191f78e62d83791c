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
    double rate = 0;             // per hour; 0: no cost
    std::string currency;        // shown with a cost
    Rounding rounding = Rounding::None;
    std::optional<FreeHours> free;

    bool HasAllowance() const { return allowance > 0; }
    bool HasRate() const { return rate > 0; }
    bool operator==(const Plan&) const = default;
};

// The limits the dialog and the store hold a plan to.
inline constexpr std::int64_t kMaxAllowanceHours = 99999;
inline constexpr double kMaxRate = 1e9;

// The seconds of [start, start + seconds) that fall outside the free hours.
std::int64_t ChargedSeconds(Civil start, std::int64_t seconds, const std::optional<FreeHours>& free);
// One session's charged seconds as the provider bills them: up to the next whole minute, or as
// they are.
std::int64_t Billed(std::int64_t charged, Rounding rounding);

// What the sessions of each period charge: each session's part in a period, its free hours left
// out, rounded as chosen. `charged` holds the seconds, `cost` the money at the plan's rate.
struct Charges {
    std::vector<std::int64_t> charged;
    std::vector<double> cost;
};
Charges ChargesOf(const Board& board, const std::vector<Period>& periods, const Plan& plan);
// Adds one session's charges, `seconds` from `begin`, to `charges` (sized to `periods`).
void AddCharges(Charges& charges, const std::vector<Period>& periods, const Plan& plan, Civil begin, std::int64_t seconds);

// The billing period that holds `now`, and what its sessions (the running one included) used of
// the allowance: their time outside the free hours, not rounded.
struct PeriodUse {
    Period period;
    std::int64_t used = 0;
    double cost = 0;
};
PeriodUse UseOf(const Board& board, Civil now, const Plan& plan);

// The forecast of a period with an allowance, at `now`.
struct Outlook {
    std::int64_t left = 0;          // the allowance less the use, never below 0
    core::Date renewal;             // the next period's first day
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

// The tray tip: the title alone without an allowance; with one, the title and the forecast's
// lines in the language chosen. Lines from the last are left out while the tip is longer than
// the system shows (127 UTF-16 units).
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
std::string NoticeText(int level, const Plan& plan, const PeriodUse& use, bool french, const core::Regional& regional);

// The stored plan. Every field is read on its own: a damaged value reads as "no plan" for that
// field (no allowance, day 1, no rate, the default currency, no rounding, no free hours).
Plan ReadPlan(core::SettingsStore& store, const std::string& defaultCurrency);
void WritePlan(core::SettingsStore& store, const Plan& plan);

// A decimal number as the user types it, with the regional separator (or none): digits, at most
// one separator, digits; nullopt for anything else or a number over kMaxRate.
std::optional<double> ReadDecimal(std::string_view text, std::string_view separator);
// A time of day "H:MM" or "HH:MM" in minutes after midnight; nullopt for anything else.
std::optional<int> ReadTimeOfDay(std::string_view text);
std::string TimeOfDayText(int minutes);

}  // namespace report
