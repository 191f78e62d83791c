#include "platform/win32/toolkit/ChartAccess.h"

#include <algorithm>

namespace win32 {

ChartReading ReadingOf(const ui::Chart& chart) {
    ChartReading r{chart.AccessibleName(), chart.Description(), chart.EmptyText(), {}};
    const int n = static_cast<int>(chart.Bars().size());
    r.children.reserve(static_cast<std::size_t>(n));
    for (int position = 1; position <= n; ++position) {
        const ui::ChartBar& bar = *chart.BarRead(position);
        r.children.push_back({bar.label, bar.figure});
    }
    return r;
}

ChartAnnouncement WhatToAnnounce(const ChartReading& before, const ChartReading& after) {
    const bool sameNames = before.children.size() == after.children.size() &&
                           std::equal(before.children.begin(), before.children.end(), after.children.begin(),
                                      [](const auto& a, const auto& b) { return a.name == b.name; });
    if (!sameNames) return {ChartEvent::Reorder, 0};
    if (before.name != after.name || before.description != after.description) return {ChartEvent::NameChange, 0};
    int changed = 0, child = 0;
    for (std::size_t i = 0; i < after.children.size(); ++i) {
        if (before.children[i].value == after.children[i].value) continue;
        ++changed;
        child = static_cast<int>(i) + 1;
    }
    if (changed == 1) return {ChartEvent::ValueChange, child};
    if (changed > 1) return {ChartEvent::Reorder, 0};
    // With no bars, what the chart says in their place is its value.
    if (before.empty != after.empty && after.children.empty()) return {ChartEvent::ValueChange, 0};
    return {};
}

}  // namespace win32
