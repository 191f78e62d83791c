/*
 * Passes new targets and new copies through one routine, which replaces the parts that differ and
 * pads the pairs once matching is on. Storing and Changed follow after the last part, so listeners
 * meet a complete set. Arming raises its own event after that, even when the target is unchanged.
 */
#include "core/AlarmTarget.h"

#include "core/SettingsKeys.h"

namespace core {

namespace {

void PadTo(std::string& text, std::size_t size) {
    if (text.size() < size) text.insert(0, size - text.size(), '0');
}

}  // namespace

void AlarmTarget::Take(Side side, const TotalParts& parts) {
    const TotalParts target = target_, copies = copies_;
    TotalParts& taken = side == Side::Target ? target_ : copies_;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (taken[i] == parts[i]) continue;
        taken[i] = parts[i];
        MatchLengths();
    }
    // Judged against the values at entry: longer copies can pad the target, which is then stored
    // too, while "9" taken over "09" and padded back stores nothing.
    if (target_ != target) {
        Write(settings_, setting::kAlarmHours, target_[0]);
        Write(settings_, setting::kAlarmMinutes, target_[1]);
        Write(settings_, setting::kAlarmSeconds, target_[2]);
    }
    if (target_ != target || copies_ != copies) Changed.Raise();
}

void AlarmTarget::SetTarget(const TotalParts& target) { Take(Side::Target, target); }

void AlarmTarget::Arm(const TotalParts& target) {
    SetTarget(target);
    Armed.Raise();
}

void AlarmTarget::SetCopies(const TotalParts& copies) { Take(Side::Copies, copies); }

// All three read before any is taken.
void AlarmTarget::Restore() {
    SetTarget({Read(settings_, setting::kAlarmHours, target_[0]), Read(settings_, setting::kAlarmMinutes, target_[1]),
               Read(settings_, setting::kAlarmSeconds, target_[2])});
}

void AlarmTarget::MatchLengths() {
    if (!matching_) return;
    for (std::size_t i = 0; i < target_.size(); ++i) {
        PadTo(copies_[i], target_[i].size());
        PadTo(target_[i], copies_[i].size());
    }
}

}  // namespace core
