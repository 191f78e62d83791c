// The total connected time, owned here and nowhere else: its three parts as the store keeps them
// and the main window shows them, their whole-second values, and their writes to the store. The
// main window's Label3, Label2 and Label1 display it; the count, the reset, the one-second steps,
// the start and the HB editor set it; the alarm, the alarm dialog and the editor read it.
#pragma once

#include <array>
#include <cstdint>

#include "core/Regional.h"
#include "core/Settings.h"
#include "core/StoredTotal.h"
#include "ui/Event.h"

namespace core {

class Total {
public:
    Total(SettingsStore& settings, const Regional& regional) : settings_(settings), regional_(regional) {}
    Total(const Total&) = delete;
    Total& operator=(const Total&) = delete;

    // Hours, minutes, seconds as stored and shown ("0", "0", "0" until the start restores them).
    const TotalParts& Parts() const { return parts_; }
    // Each part in whole seconds, hours, minutes and seconds apart: a part whose text holds no
    // number (a damaged setting, an edit) counts as 0, a fraction by its whole part, and one
    // beyond what an integer holds at its limit. Read when the part is set, never from a display.
    std::int64_t Hours() const { return values_[0]; }
    std::int64_t Minutes() const { return values_[1]; }
    std::int64_t Seconds() const { return values_[2]; }
    // Changes with every change of the total, so that a reader can tell it has not moved.
    std::uint64_t Serial() const { return serial_; }

    // A new total: the whole of it in one value first, then each part that changed, seconds last
    // (a run may end between any two writes; the start completes them). Nothing when it is the
    // total already held.
    void Set(const TotalParts& total);
    // The user set the total: to zero (`reset`, the reset command) or to what an edit says (the HB
    // editor). Set, then Jumped: a session in progress goes on from it, the plan's tip follows.
    void Jump(const TotalParts& total, bool reset);
    // One second more or less, without carry or borrow: the seconds may pass 59 or go below 0.
    void Step(int seconds);
    // The start: the three stored values, unless the whole one shows that a run ended while
    // writing them; then the total they were becoming, whose writes are completed now.
    void Restore();
    // The total as stored, with the whole value's completion of writes cut short.
    TotalParts Stored();

    // After each change, the parts set: `secondsChanged` when the seconds' text changed.
    ui::Event<bool> Changed;
    // After Jump, with its `reset`.
    ui::Event<bool> Jumped;

private:
    TotalParts StoredParts();
    void Take(const TotalParts& total);
    std::int64_t Whole(const std::string& text) const;

    SettingsStore& settings_;
    const Regional& regional_;
    TotalParts parts_{"0", "0", "0"};
    std::array<std::int64_t, 3> values_{};
    std::uint64_t serial_ = 0;
};

}  // namespace core
