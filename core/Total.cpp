#include "core/Total.h"

#include <cmath>
#include <limits>

#include "core/Convert.h"
#include "core/SettingsKeys.h"

namespace core {

namespace {

const SettingKey* const kPartKeys[] = {&setting::kTotalHours, &setting::kTotalMinutes, &setting::kTotalSeconds};

}  // namespace

std::int64_t Total::Whole(const std::string& text) const {
    const double value = std::trunc(NumOr0(text, regional_));
    // 2^63 as a double: the first value an integer no longer holds.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

void Total::Take(const TotalParts& total) {
    const bool secondsChanged = total[2] != parts_[2];
    parts_ = total;
    for (std::size_t i = 0; i < parts_.size(); ++i) values_[i] = Whole(parts_[i]);
    ++serial_;
    Changed.Raise(secondsChanged);
}

void Total::Jump(const TotalParts& total, bool reset) {
    Set(total);
    Jumped.Raise(reset);
}

void Total::Set(const TotalParts& total) {
    if (total == parts_) return;
    Write(settings_, setting::kTotalWhole, WholeTotal(total, parts_));
    for (std::size_t i = 0; i < total.size(); ++i)
        if (total[i] != parts_[i]) Write(settings_, *kPartKeys[i], total[i]);
    Take(total);
}

void Total::Step(int seconds) {
    // Beyond what an integer holds the seconds stay where they are.
    using Limits = std::numeric_limits<std::int64_t>;
    const std::int64_t now = values_[2];
    if ((seconds > 0 && now > Limits::max() - seconds) || (seconds < 0 && now < Limits::min() - seconds)) return;
    Set({parts_[0], parts_[1], NumToText(static_cast<double>(now + seconds), regional_)});
}

// Without stored seconds the total is 0, whatever else is stored.
TotalParts Total::StoredParts() {
    if (Read(settings_, setting::kTotalSeconds, parts_[2]).empty()) return {"0", "0", "0"};
    return {Read(settings_, setting::kTotalHours, parts_[0]), Read(settings_, setting::kTotalMinutes, parts_[1]),
            Read(settings_, setting::kTotalSeconds, parts_[2])};
}

TotalParts Total::Stored() { return StartingTotal(StoredParts(), Read(settings_, setting::kTotalWhole, "")); }

void Total::Restore() {
    const TotalParts stored = StoredParts();
    const TotalParts total = StartingTotal(stored, Read(settings_, setting::kTotalWhole, ""));
    if (total != stored) {
        Write(settings_, setting::kTotalWhole, WholeTotal(total, stored));
        for (std::size_t i = 0; i < total.size(); ++i)
            if (total[i] != stored[i]) Write(settings_, *kPartKeys[i], total[i]);
    }
    // Shown whether or not it differs from the start's "0": the alarm copies take it whole.
    Take(total);
}

}  // namespace core
