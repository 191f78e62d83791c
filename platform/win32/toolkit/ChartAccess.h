// What an accessibility client reads of a chart, and which one event tells it of a change.
// Portable, so that the rules are unit-tested natively; the chart's window answers the client
// (ChartAccessible) and sends the event.
#pragma once

#include <string>
#include <vector>

#include "ui/Controls.h"

namespace win32 {

// The chart as a screen reader meets it: its name and description, what it says when it has no
// bars, and each bar's name and value in reading order (child 1 first).
struct ChartReading {
    std::string name, description, empty;
    struct Child {
        std::string name, value;
        bool operator==(const Child&) const = default;
    };
    std::vector<Child> children;
    bool operator==(const ChartReading&) const = default;
};
ChartReading ReadingOf(const ui::Chart& chart);

// The one event that tells a client what changed between two readings: the children came, went
// or moved (or several changed at once: read them again), the chart's own texts changed, or the
// value of one child. `child` is 0 for the chart itself.
enum class ChartEvent { None, Reorder, NameChange, ValueChange };
struct ChartAnnouncement {
    ChartEvent event = ChartEvent::None;
    int child = 0;
    bool operator==(const ChartAnnouncement&) const = default;
};
ChartAnnouncement WhatToAnnounce(const ChartReading& before, const ChartReading& after);

}  // namespace win32
