// The alarm's target (a time of the total connected time) and the copies of the total it is
// compared with, owned here: the main window's hidden Label18-Label20 show the target and
// Label21-Label23 the copies. The alarm dialog and the alarm's stop set the target; the main window
// copies its total in; the alarm matches their lengths and compares them.
#pragma once

#include "core/Settings.h"
#include "core/StoredTotal.h"
#include "ui/Event.h"

namespace core {

class AlarmTarget {
public:
    explicit AlarmTarget(SettingsStore& settings) : settings_(settings) {}
    AlarmTarget(const AlarmTarget&) = delete;
    AlarmTarget& operator=(const AlarmTarget&) = delete;

    // Hours, minutes, seconds; "999" three times (the design's) until the start restores them.
    const TotalParts& Target() const { return target_; }
    const TotalParts& Copies() const { return copies_; }

    // A new target; whenever it changes, all three parts are stored.
    void SetTarget(const TotalParts& target);
    // A new target that the alarm checks from now on (the dialog's OK or Apply).
    void Arm(const TotalParts& target);
    // The total as the alarm compares it.
    void SetCopies(const TotalParts& copies);
    // The start: the target as stored.
    void Restore();
    // From now on, after each part set, each pair (copy, target) is brought to equal length with
    // zeros in front of the shorter, so that their text order is their numeric order. The parts
    // are set hours first, each matched against the others as they stand.
    void KeepLengthsMatched() { matching_ = true; }

    // After each change of the target or the copies.
    ui::Event<> Changed;
    // The target was armed.
    ui::Event<> Armed;

private:
    enum class Side { Target, Copies };
    void Take(Side side, const TotalParts& parts);
    void MatchLengths();

    SettingsStore& settings_;
    TotalParts target_{"999", "999", "999"};
    TotalParts copies_{"0", "0", "0"};
    bool matching_ = false;
};

}  // namespace core
