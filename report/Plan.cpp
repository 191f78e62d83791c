/*
 * Applies a usage plan to the board. Sessions become charged seconds by taking out the free hours,
 * then costs through CostOf, and are gathered by period in Charges. For the month period that
 * holds now, UseOf gives the time used, from which OutlookOf and TipText make the forecast, and
 * NoticeDue decides on a warning that NoticeText words. The caller holds the NoticeState between
 * calls, and it can be kept as text. ReadPlan and WritePlan carry the plan to and from the
 * settings, where the allowance is in minutes and not in seconds.
 */
#include "report/Plan.h"

#include <algorithm>
#include <cstdio>

#include "core/SettingsKeys.h"
#include "core/Texts.h"
#include "ui/Utf8.h"

namespace report {

namespace {

constexpr std::int64_t kMinute = 60;

// The free seconds of one day before `x` seconds after its midnight.
std::int64_t FreeBefore(std::int64_t x, const FreeHours& f) {
    const std::int64_t from = f.from * kMinute, to = f.to * kMinute;
    // The part of the span from a to b that lies before x; 0 when x comes before a.
    auto overlap = [x](std::int64_t a, std::int64_t b) { return std::max<std::int64_t>(0, std::min(x, b) - a); };
    if (from < to) return overlap(from, to);
    // With 22:00 to 06:00 and x at 23:00, the morning gives 21600 s and the night 3600 s.
    return overlap(0, to) + overlap(from, kDaySeconds);  // across midnight: the morning and the night
}

// The free seconds from the start of day 0 to `t` (negative before it).
std::int64_t FreeUntil(Civil t, const FreeHours& f) {
    // DayOf rounds down, so the rest after the day's start is never negative, even before 1970.
    const std::int64_t day = DayOf(t);
    return day * FreeBefore(kDaySeconds, f) + FreeBefore(t - StartOf(day), f);
}

bool IsSpan(const FreeHours& f) {
    // Equal ends must be refused here: FreeBefore would take them as a span across midnight and
    // make the whole day free.
    return f.from != f.to && f.from >= 0 && f.from < 24 * 60 && f.to >= 0 && f.to < 24 * 60;
}

std::optional<std::int64_t> ReadWhole(std::string_view text, std::int64_t max) {
    // Eighteen digits fit in int64, so the loop can't overflow whatever the text holds.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

core::Date DateOf(Civil t) { return DateFromDays(DayOf(t)); }

}  // namespace

std::int64_t ChargedSeconds(Civil start, std::int64_t seconds, const std::optional<FreeHours>& free) {
    if (seconds <= 0) return 0;
    if (!free || !IsSpan(*free)) return seconds;
    // The difference of two running totals, so a session over many days costs no more work than a
    // short one. With 22:00 to 06:00 free, 7200 s from 21:00 hold 3600 free seconds and leave 3600
    // charged.
    const std::int64_t freeSeconds = FreeUntil(start + seconds, *free) - FreeUntil(start, *free);
    return seconds - freeSeconds;
}

std::int64_t Billed(std::int64_t charged, Rounding rounding) {
    // 61 s become 120 and 60 s stay 60; a session wholly in free hours stays at 0.
    if (rounding == Rounding::UpToMinute && charged > 0) return (charged + kMinute - 1) / kMinute * kMinute;
    return charged;
}

std::int64_t SessionCost(const Plan& plan, Civil begin, std::int64_t seconds, int digits) {
    if (!plan.HasRate()) return 0;
    // The order matters: free time is taken out first, the remainder is rounded once for the whole
    // session, and then it is priced. Rounding each period's part instead would bill a session
    // across a boundary for extra minutes.
    return CostOf(Billed(ChargedSeconds(begin, seconds, plan.free), plan.rounding), plan.rate, digits);
}

Charges ChargesOf(const Board& board, const std::vector<Period>& periods, const Plan& plan, int digits) {
    Charges c;
    c.charged.assign(periods.size(), 0);
    c.cost.assign(periods.size(), 0);
    c.digits = digits;
    for (const Record& r : board.Records())
        if (r.Read()) AddCharges(c, periods, plan, *r.BeginAt(), *r.Seconds());
    return c;
}

// Splits the charged time over the periods but books the cost whole, so the two arrays need not
// match period by period. The charged seconds are not rounded by the plan. c must already hold one
// element per period in both arrays, as ChargesOf sets up.
void AddCharges(Charges& c, const std::vector<Period>& periods, const Plan& plan, Civil begin, std::int64_t seconds) {
    LayOver(periods, begin, seconds, [&](std::size_t i, std::int64_t inside) {
        // Where this part begins on the clock: the session's own beginning, or the period's start
        // once it has run over. The free hours are found from this moment.
        const Civil from = std::max(begin, periods[i].start);
        const std::int64_t charged = ChargedSeconds(from, inside, plan.free);
        c.charged[i] += charged;
    });
    if (!plan.HasRate()) return;
    // The whole session's cost, once, in the period where it begins.
    const auto it = std::upper_bound(periods.begin(), periods.end(), begin,
                                     [](Civil t, const Period& p) { return t < p.end; });
    // A session begun before the first period has no cost here, though its time inside the periods
    // was counted above.
    if (it == periods.end() || it->start > begin) return;
    std::int64_t& cost = c.cost[static_cast<std::size_t>(it - periods.begin())];
    cost = AddCost(cost, SessionCost(plan, begin, seconds, c.digits));
}

PeriodUse UseOf(const Board& board, Civil now, const Plan& plan) {
    PeriodUse use;
    use.period = MonthPeriodOf(DayOf(now), plan.firstDay);
    // Without a rate AddCharges stops after the charged time, the one figure needed here.
    Plan timeOnly = plan;
    timeOnly.rate = {};
    use.used = ChargesOf(board, {use.period}, timeOnly, 0).charged[0];
    return use;
}

Outlook OutlookOf(const PeriodUse& use, std::int64_t allowance, Civil now) {
    Outlook o;
    const Period& p = use.period;
    o.left = std::max<std::int64_t>(0, allowance - use.used);
    o.lastDay = p.last;
    // False through the whole first day of the period, when no forecast is made.
    o.pace = DayOf(now) > DayOf(p.start);
    if (o.pace && use.used > 0) {
        // The moment the allowance runs out if the use goes on as it went since the start.
        const double elapsed = static_cast<double>(std::max<Civil>(now - p.start, 1));
        // 36000 s allowed and 18000 used in ten days reach to twenty days, so a period from the
        // 1st is used up on the 21st. With the allowance already passed, the day found lies at or
        // before today.
        const double reach = static_cast<double>(allowance) * elapsed / static_cast<double>(use.used);
        if (reach < static_cast<double>(p.end - p.start)) o.usedUpOn = DateOf(p.start + static_cast<Civil>(reach));
    }
    // Today counts as a day left: the last day gives 1. The lower bound of 1 also keeps the
    // division sound if now lies past the period.
    const std::int64_t daysLeft = std::max<std::int64_t>(1, DayOf(p.end - 1) - DayOf(now) + 1);
    o.perDay = o.left / daysLeft;
    return o;
}

std::string HoursText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    // Seconds that remain are not nothing; the tip changes once a minute, so no count of them.
    if (seconds > 0 && seconds < kMinute) return "< 1 min";
    const std::int64_t h = seconds / 3600, m = seconds % 3600 / kMinute;
    std::string text;
    // Seconds over a whole minute are dropped: 3719 gives "1 h 1 min", 7200 gives "2 h", and 0
    // gives "0 min".
    if (h != 0) text.append(std::to_string(h)).append(m != 0 ? " h " : " h");
    if (h == 0 || m != 0) text.append(std::to_string(m)).append(" min");
    return text;
}

std::string TipText(const std::string& title, const Plan& plan, const PeriodUse& use, Civil now, bool french,
                    const core::Regional& regional) {
    if (!plan.HasAllowance()) return title;
    const Outlook o = OutlookOf(use, plan.allowance, now);
    // Takes the way to write a date as a parameter, so that the second try below differs from the
    // first in its dates alone.
    auto compose = [&](auto date) {
        std::string tip = title + "\n";
        tip += core::FillIn(core::FillIn(french ? "Il reste {left} jusqu'au {date}" : "{left} left until {date}", "{left}",
                         HoursText(o.left)),
                    "{date}", date(o.lastDay));
        if (o.pace) {
            // With a pace but no day found, nothing has been used or the allowance reaches the
            // period's end.
            if (o.usedUpOn)
                tip += core::FillIn(french ? "\nÀ ce rythme, épuisé le {date}" : "\nAt this pace, used up on {date}", "{date}",
                            date(*o.usedUpOn));
            else
                tip += french ? "\nÀ ce rythme, il tient la période" : "\nAt this pace, it lasts the period";
        }
        if (o.left > 0)
            tip += core::FillIn(french ? "\nAu plus {perDay} par jour" : "\nKeep to {perDay} a day", "{perDay}", HoursText(o.perDay));
        return tip;
    };
    std::string tip = compose([&](const core::Date& d) { return regional.FormatDate(d, core::DateForm::Short); });
    if (ui::Utf16Units(tip) <= kTipLimit) return tip;
    // A short date too long to leave room for the rest: the dates in the shortest form a reader knows.
    tip = compose([](const core::Date& d) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
        return std::string(text);
    });
    // Only a title longer than a tip can still be too long: cut whole characters from the end.
    while (ui::Utf16Units(tip) > kTipLimit) {
        while (!tip.empty() && (static_cast<unsigned char>(tip.back()) & 0xC0) == 0x80) tip.pop_back();
        // The loop above has removed the continuation bytes, so this takes the lead byte and each
        // round drops one whole character. The limit counts UTF-16 units, hence the new measure
        // each time.
        if (!tip.empty()) tip.pop_back();
    }
    return tip;
}

std::string NoticeStateText(const NoticeState& state) {
    return std::to_string(state.periodDay) + ":" + std::to_string(state.level);
}

NoticeState ReadNoticeState(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {};
    std::string_view day = text.substr(0, colon), level = text.substr(colon + 1);
    // The day is negative for a period before 1970, and ReadWhole accepts no sign, so it is taken
    // off here and put back at the end.
    const bool negative = !day.empty() && day.front() == '-';
    if (negative) day.remove_prefix(1);
    const auto d = ReadWhole(day, 4'000'000);
    const auto l = ReadWhole(level, 100);
    // Text that doesn't fit gives the default state as a whole, not the half that could be read.
    if (!d || !l || (*l != 0 && *l != 80 && *l != 100)) return {};
    return {negative ? -*d : *d, static_cast<int>(*l)};
}

int LevelOf(std::int64_t used, std::int64_t allowance) {
    if (allowance <= 0) return 0;
    if (used >= allowance) return 100;
    // The division is rounded up: of an allowance of 7 the level starts at 6, as 5 is still under
    // four fifths.
    if (used >= (allowance * 4 + 4) / 5) return 80;  // used * 5 >= allowance * 4, without overflow
    return 0;
}

// Gives each level at most once a period as long as the caller keeps the state. The state may
// change even when 0 is returned, since a new period resets it.
int NoticeDue(NoticeState& state, const PeriodUse& use, std::int64_t allowance) {
    const std::int64_t periodDay = DayOf(use.period.start);
    if (state.periodDay != periodDay) state = {periodDay, 0};
    if (allowance <= 0) return 0;
    const int due = LevelOf(use.used, allowance);
    // A use that jumps from below 80 to the whole allowance gives 100 at once, and the 80 is then
    // passed over.
    if (due <= state.level) return 0;
    state.level = due;
    return due;
}

void FollowPlanChange(NoticeState& state, std::int64_t oldPeriodDay, const PeriodUse& use, std::int64_t allowance) {
    // A state of some other period is left alone; NoticeDue resets it when the period differs.
    if (state.periodDay != oldPeriodDay) return;
    // The level can go down but not up. After a 100, an allowance raised so that 85 % is used
    // lowers it to 80, and 100 can be announced again; a level newly reached through a smaller
    // allowance is left for NoticeDue to announce.
    state = {DayOf(use.period.start), std::min(state.level, LevelOf(use.used, allowance))};
}

std::string NoticeText(int level, const Plan& plan, const PeriodUse& use, bool french, const core::Regional& regional) {
    const std::string lastDay = regional.FormatDate(use.period.last, core::DateForm::Short);
    std::string text;
    if (level >= 100)
        text = french ? "Le forfait de {allowance} est épuisé jusqu'au {date}."
                      : "The allowance of {allowance} is used up until {date}.";
    else
        text = french ? "80 % du forfait utilisé : il reste {left} sur {allowance} jusqu'au {date}."
                      : "80 % of the allowance used: {left} left of {allowance} until {date}.";
    text = core::FillIn(text, "{left}", HoursText(std::max<std::int64_t>(0, plan.allowance - use.used)));
    return core::FillIn(core::FillIn(text, "{allowance}", HoursText(plan.allowance)), "{date}", lastDay);
}

std::optional<int> ReadTimeOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    // One or two digits of the hour and exactly two of the minute: "7:05" gives 425, while "7:5"
    // is refused.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon != 3) return std::nullopt;
    const auto h = ReadWhole(text.substr(0, colon), 23);
    const auto m = ReadWhole(text.substr(colon + 1), 59);
    if (!h || !m) return std::nullopt;
    return static_cast<int>(*h * 60 + *m);
}

std::string TimeOfDayText(int minutes) {
    // Keeps the text to five characters that ReadTimeOfDay accepts again; 425 becomes "07:05".
    minutes = std::clamp(minutes, 0, 24 * 60 - 1);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

Plan ReadPlan(core::SettingsStore& store, const std::string& defaultCurrency) {
    using namespace core::setting;
    // Each setting is read by itself, and one that is missing or out of range leaves the plan's
    // default in place.
    Plan plan;
    if (const auto minutes = ReadWhole(core::Read(store, kPlanAllowance, ""), kMaxAllowanceHours * 60 + 59))
        plan.allowance = *minutes * kMinute;
    if (const auto day = ReadWhole(core::Read(store, kPlanFirstDay, ""), 31); day && *day >= 1)
        plan.firstDay = static_cast<int>(*day);
    // Read with a point whatever the region, as WritePlan stores it, so a change of regional
    // formats doesn't alter the rate.
    if (const auto rate = ReadDecimal(core::Read(store, kPlanRate, ""), ".")) plan.rate = *rate;
    plan.currency = core::Read(store, kPlanCurrency, defaultCurrency);
    if (core::Read(store, kPlanRounding, "") == "1") plan.rounding = Rounding::UpToMinute;
    const auto from = ReadTimeOfDay(core::Read(store, kPlanFreeFrom, ""));
    const auto to = ReadTimeOfDay(core::Read(store, kPlanFreeTo, ""));
    // Both ends must be read and differ; otherwise the plan has no free hours.
    if (from && to && *from != *to) plan.free = FreeHours{*from, *to};
    return plan;
}

void WritePlan(core::SettingsStore& store, const Plan& plan) {
    using namespace core::setting;
    // Seconds beyond a whole minute are lost here.
    core::Write(store, kPlanAllowance, std::to_string(plan.allowance / kMinute));
    core::Write(store, kPlanFirstDay, std::to_string(plan.firstDay));
    core::Write(store, kPlanRate, DecimalText(plan.rate));
    core::Write(store, kPlanCurrency, plan.currency);
    core::Write(store, kPlanRounding, plan.rounding == Rounding::UpToMinute ? "1" : "0");
    // Without free hours both ends are written empty, which clears an earlier span and reads back
    // as none.
    core::Write(store, kPlanFreeFrom, plan.free ? TimeOfDayText(plan.free->from) : "");
    core::Write(store, kPlanFreeTo, plan.free ? TimeOfDayText(plan.free->to) : "");
}

}  // namespace report
