// The bar chart: the model tells its peer of bars, axis and empty text only when they change,
// and keeps its design's empty text across an unload; the layout scales with the dpi, gives
// each bar its share of the axis, and shows the bars' and the axis's labels only where they
// keep apart. A screen reader meets the bars in the model's reading order, and hears one event
// for what changed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/win32/toolkit/ChartAccess.h"
#include "platform/win32/toolkit/ChartLayout.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Peer.h"

namespace {

using win32::ChartGeometry;
using win32::ChartInput;
using win32::ChartRect;
using win32::LayOutChart;

// --- The model ------------------------------------------------------------------------------

class ChartForm : public ui::Form {
public:
    ChartForm() : ui::Form("ChartForm") {
        Chart1.Design().text = "Nothing yet.";
        EndDesign();
    }
    ui::Chart Chart1{*this, "Chart1"};
};

struct RecordingPeer : ui::ControlPeer {
    std::vector<ui::Prop> changes;
    void Changed(ui::Prop what) override { changes.push_back(what); }
};

std::vector<ui::ChartBar> ThreeBars() {
    return {{"Mon", "1 H 0 min. 0 s.", 3600, false, "1 H 0 min. 0 s."},
            {"Tue", "0 H 30 min. 0 s.", 1800, false, "0 H 30 min. 0 s."},
            {"Wed", "0 H 0 min. 5 s.", 5, true, "0 H 0 min. 5 s."}};
}

ui::ChartAxis TwoHours() { return {7200, {{0, "0"}, {3600, "1 h"}, {7200, "2 h"}}}; }

TEST(ChartModel, TellsThePeerOnlyOfChangedData) {
    ChartForm f;
    f.EnsureLoaded();
    RecordingPeer peer;
    f.Chart1.peer = &peer;
    for (int time = 0; time < 2; ++time) {
        f.Chart1.SetBars(ThreeBars());
        f.Chart1.SetAxis(TwoHours());
        f.Chart1.SetEmptyText("No session in this view.");
        f.Chart1.SetAccessibleName("Day");
        f.Chart1.SetDescription("In the list.");
    }
    f.Chart1.SetEmptyText("No session in this view.");
    f.Chart1.peer = nullptr;
    EXPECT_EQ(peer.changes, (std::vector{ui::Prop::Bars, ui::Prop::Axis, ui::Prop::EmptyText, ui::Prop::Accessible,
                                         ui::Prop::Accessible}));
    EXPECT_EQ(f.Chart1.Bars(), ThreeBars());
    EXPECT_EQ(f.Chart1.Axis(), TwoHours());
    EXPECT_EQ(f.Chart1.EmptyText(), "No session in this view.");
}

// Any one field of any one bar or line is a change: a once-a-second update of the running
// period's figure redraws, and nothing else does.
TEST(ChartModel, EveryFieldOfABarOrALineIsAChange) {
    struct Case {
        const char* what;
        void (*edit)(std::vector<ui::ChartBar>&, ui::ChartAxis&);
        ui::Prop told;
    };
    const Case cases[] = {
        {"a label", [](auto& b, auto&) { b[0].label = "Sun"; }, ui::Prop::Bars},
        {"a tip", [](auto& b, auto&) { b[2].tip = "0 H 0 min. 6 s."; }, ui::Prop::Bars},
        {"a value", [](auto& b, auto&) { b[2].value = 6; }, ui::Prop::Bars},
        {"the current mark", [](auto& b, auto&) { b[2].current = false; }, ui::Prop::Bars},
        {"a figure", [](auto& b, auto&) { b[2].figure = "0 H 0 min. 6 s."; }, ui::Prop::Bars},
        {"one bar more", [](auto& b, auto&) { b.push_back({}); }, ui::Prop::Bars},
        {"no bars", [](auto& b, auto&) { b.clear(); }, ui::Prop::Bars},
        {"the top", [](auto&, auto& a) { a.top = 10800; }, ui::Prop::Axis},
        {"a line's value", [](auto&, auto& a) { a.lines[1].first = 1800; }, ui::Prop::Axis},
        {"a line's label", [](auto&, auto& a) { a.lines[1].second = "60 min"; }, ui::Prop::Axis},
    };
    for (const Case& c : cases) {
        ChartForm f;
        f.Chart1.SetBars(ThreeBars());
        f.Chart1.SetAxis(TwoHours());
        RecordingPeer peer;
        f.Chart1.peer = &peer;
        std::vector<ui::ChartBar> bars = ThreeBars();
        ui::ChartAxis axis = TwoHours();
        c.edit(bars, axis);
        f.Chart1.SetBars(bars);
        f.Chart1.SetAxis(axis);
        f.Chart1.peer = nullptr;
        EXPECT_EQ(peer.changes, std::vector{c.told}) << c.what;
    }
}

TEST(ChartModel, AnUnloadDropsTheDataAndKeepsTheDesignsEmptyText) {
    ChartForm f;
    EXPECT_EQ(f.Chart1.GetKind(), ui::Kind::Chart);
    f.Chart1.SetBars(ThreeBars());  // loads the form, as touching any control does
    EXPECT_TRUE(f.IsLoaded());
    f.Chart1.SetAxis(TwoHours());
    f.Chart1.SetEmptyText("Rien.");
    f.UnloadForm();
    EXPECT_TRUE(f.Chart1.Bars().empty());
    EXPECT_EQ(f.Chart1.Axis(), ui::ChartAxis{});
    EXPECT_EQ(f.Chart1.EmptyText(), "Nothing yet.");
}

// --- What a screen reader reads -------------------------------------------------------------

TEST(ChartReading, TheBarsAreReadInTheChartsOrderNamedByTheirLabelsAndValuedByTheirFigures) {
    ChartForm f;
    f.Chart1.SetBars(ThreeBars());
    f.Chart1.SetAccessibleName("Day");
    f.Chart1.SetDescription("The same figures are in the list below the chart.");
    using Child = win32::ChartReading::Child;
    win32::ChartReading read = win32::ReadingOf(f.Chart1);
    EXPECT_EQ(read.name, "Day");
    EXPECT_EQ(read.description, "The same figures are in the list below the chart.");
    EXPECT_EQ(read.children, (std::vector<Child>{{"Mon", "1 H 0 min. 0 s."}, {"Tue", "0 H 30 min. 0 s."}, {"Wed", "0 H 0 min. 5 s."}}));
    EXPECT_EQ(f.Chart1.BarRead(0), nullptr);
    EXPECT_EQ(f.Chart1.BarRead(4), nullptr);

    // Newest first, as a list beside it holds them.
    f.Chart1.SetOrder(ui::ReadOrder::NewestFirst);
    read = win32::ReadingOf(f.Chart1);
    EXPECT_EQ(read.children, (std::vector<Child>{{"Wed", "0 H 0 min. 5 s."}, {"Tue", "0 H 30 min. 0 s."}, {"Mon", "1 H 0 min. 0 s."}}));
    EXPECT_EQ(f.Chart1.BarIndexRead(1), 2);
    EXPECT_EQ(f.Chart1.BarIndexRead(3), 0);
    EXPECT_EQ(f.Chart1.BarIndexRead(4), -1);

    // What the program told it goes with an unload; the order is the design's and stays.
    f.UnloadForm();
    read = win32::ReadingOf(f.Chart1);
    EXPECT_EQ(read, (win32::ChartReading{"", "", "Nothing yet.", {}}));
    EXPECT_EQ(f.Chart1.Order(), ui::ReadOrder::NewestFirst);
}

TEST(ChartReading, AChangeIsAnnouncedByOneEventThatSaysWhatToReadAgain) {
    using win32::ChartEvent;
    using Child = win32::ChartReading::Child;
    const win32::ChartReading days{"Day", "In the list.", "None.", {{"13/12", "0 H 20 min. 0 s."}, {"12/12", "0 H 10 min. 0 s."}}};
    struct Case {
        const char* what;
        void (*edit)(win32::ChartReading&);
        win32::ChartAnnouncement told;
    };
    const Case cases[] = {
        {"nothing", [](win32::ChartReading&) {}, {}},
        {"the running day's figure", [](win32::ChartReading& r) { r.children[0].value = "0 H 20 min. 1 s."; },
         {ChartEvent::ValueChange, 1}},
        {"an older day's figure", [](win32::ChartReading& r) { r.children[1].value = "0 H 11 min. 0 s."; },
         {ChartEvent::ValueChange, 2}},
        {"every figure (a rate)", [](win32::ChartReading& r) { for (Child& c : r.children) c.value += ", 1.00 EUR"; },
         {ChartEvent::Reorder, 0}},
        {"a new day", [](win32::ChartReading& r) { r.children.insert(r.children.begin(), Child{"14/12", "0 H 0 min. 0 s."}); },
         {ChartEvent::Reorder, 0}},
        {"the same count of other periods", [](win32::ChartReading& r) { r.children[0].name = "2026"; },
         {ChartEvent::Reorder, 0}},
        {"another view with its name", [](win32::ChartReading& r) { r.name = "Year"; r.children = {{"2026", "1 H 0 min. 0 s."}}; },
         {ChartEvent::Reorder, 0}},
        {"the language", [](win32::ChartReading& r) { r.name = "Jour"; r.description = "Dans la liste."; r.empty = "Rien."; },
         {ChartEvent::NameChange, 0}},
        {"the empty text, with bars", [](win32::ChartReading& r) { r.empty = "Rien."; }, {}},
    };
    for (const Case& c : cases) {
        win32::ChartReading after = days;
        c.edit(after);
        EXPECT_EQ(win32::WhatToAnnounce(days, after), c.told) << c.what;
    }
    // With no bars, what the chart says in their place is its value.
    const win32::ChartReading none{"Day", "In the list.", "None.", {}};
    win32::ChartReading french = none;
    french.empty = "Rien.";
    EXPECT_EQ(win32::WhatToAnnounce(none, french), (win32::ChartAnnouncement{ChartEvent::ValueChange, 0}));
    EXPECT_EQ(win32::WhatToAnnounce(days, none), (win32::ChartAnnouncement{ChartEvent::Reorder, 0}));
}

// --- The layout -----------------------------------------------------------------------------

// A chart of `n` bars measured as the window measures at 100 %: 13-pixel text, axis labels of
// 7 and 20 pixels (so the plot starts at 6 + 20 + 6 = 32), labels of `labelWidth`.
ChartInput At96(int width, int height, int n, int labelWidth) {
    ChartInput in;
    in.width = width;
    in.height = height;
    in.dpi = 96;
    in.textHeight = 13;
    in.values.assign(static_cast<std::size_t>(n), 50);
    in.labelWidths.assign(static_cast<std::size_t>(n), labelWidth);
    in.top = 100;
    in.lineValues = {0, 50, 100};
    in.lineLabelWidths = {7, 20, 20};
    return in;
}

// The same chart as the window would measure it at another scale: every length in proportion.
ChartInput ScaledFrom96(const ChartInput& at96, int dpi) {
    ChartInput in = at96;
    in.dpi = dpi;
    auto s = [dpi](int px) { return px * dpi / 96; };
    in.width = s(at96.width);
    in.height = s(at96.height);
    in.textHeight = s(at96.textHeight);
    for (int& w : in.labelWidths) w = s(w);
    for (int& w : in.lineLabelWidths) w = s(w);
    return in;
}

TEST(ChartLayout, ThePlotLeavesRoomForTheAxisAndTheLabelsAtEveryScale) {
    struct Case {
        int dpi;
        ChartRect plot;
    };
    // 100 %: left 6 + 20 + 6, top 6 + 13/2 rounded up, bottom 200 - 6 - 13 - 4.
    const Case cases[] = {
        {96, {32, 13, 394, 177}},
        {120, {41, 16, 492, 221}},   // pad 8, text 16, label 25, gap 5
        {144, {48, 19, 591, 266}},   // pad 9, text 19, label 30, gap 6
        {192, {64, 25, 788, 354}},   // pad 12, text 26, label 40, gap 8
    };
    for (const Case& c : cases) {
        const ChartGeometry g = LayOutChart(ScaledFrom96(At96(400, 200, 4, 10), c.dpi));
        EXPECT_EQ(g.plot, c.plot) << c.dpi << " dpi";
    }
}

TEST(ChartLayout, ABarIsItsShareOfTheTopCutToThePlot) {
    // Plot 32..152 (120 px, four columns of 30, bars of 20 centred) and 13..177 (164 px); with no
    // top the axis has no labels, and the plot runs from 6 (146 px: columns of 36.5, bars of 24).
    struct Case {
        const char* what;
        double value;
        double top;
        int height;
        int left, width;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"nothing", 0, 100, 0, 37, 0},
        {"half", 50, 100, 82, 37, 20},
        {"the top", 100, 100, 164, 37, 20},
        {"above the top", 150, 100, 164, 37, 20},
        {"a trace", 0.01, 100, 1, 37, 20},
        {"below nothing", -5, 100, 0, 37, 0},
        {"not a number", nan, 100, 0, 37, 0},
        {"endless", inf, 100, 0, 37, 0},
        {"no top: the highest bar is full", 50, 0, 164, 12, 24},
        {"a top that is not a number", 50, nan, 164, 12, 24},
    };
    for (const Case& c : cases) {
        ChartInput in = At96(158, 200, 4, 10);
        in.values = {c.value, 0, 0, 50};
        in.top = c.top;
        const ChartGeometry g = LayOutChart(in);
        ASSERT_EQ(g.bars.size(), 4u) << c.what;
        EXPECT_EQ(g.bars[0].Height(), c.height) << c.what;
        EXPECT_EQ(g.bars[0].bottom, 177) << c.what;
        EXPECT_EQ(g.bars[0].left, c.left) << c.what;
        EXPECT_EQ(g.bars[0].Width(), c.width) << c.what;
    }
}

TEST(ChartLayout, BarsStandInEqualColumnsAtEveryScale) {
    for (int dpi : {96, 120, 144, 192}) {
        const ChartGeometry g = LayOutChart(ScaledFrom96(At96(158, 200, 4, 10), dpi));
        ASSERT_EQ(g.bars.size(), 4u);
        const int width = g.bars[0].Width();
        EXPECT_NEAR(width, g.plot.Width() * 2 / 12, 1) << dpi;  // two thirds of a quarter
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(g.bars[i].Width(), width) << dpi << " bar " << i;
            EXPECT_EQ(g.bars[i].bottom, g.plot.bottom) << dpi;
            // Its column holds it, and the columns tile the plot.
            EXPECT_LE(g.slots[i].left, g.bars[i].left) << dpi;
            EXPECT_GE(g.slots[i].right, g.bars[i].right) << dpi;
            EXPECT_EQ(g.slots[i].left, i == 0 ? g.plot.left : g.slots[i - 1].right) << dpi;
        }
        EXPECT_EQ(g.slots[3].right, g.plot.right) << dpi;
    }
}

TEST(ChartLayout, BarsKeepAPixelApartWhenTheyAreMany) {
    ChartInput in = At96(32 + 100 + 6, 200, 50, 10);  // columns of 2 px
    const ChartGeometry g = LayOutChart(in);
    for (std::size_t i = 1; i < g.bars.size(); ++i) {
        EXPECT_EQ(g.bars[i].Width(), 1) << i;
        EXPECT_GE(g.bars[i].left, g.bars[i - 1].right + 1) << i;
    }
}

TEST(ChartLayout, TheBarsLabelsShowAtTheLeastStrideBackFromTheNewest) {
    // Plot 32..(width - 6); columns of `width - 38` / n.
    struct Case {
        const char* what;
        int width, n, labelWidth;
        std::vector<int> labelled;
    };
    const Case cases[] = {
        {"all fit", 158, 4, 10, {0, 1, 2, 3}},
        {"just fit: 22 + 8 in columns of 30", 158, 4, 22, {0, 1, 2, 3}},
        {"every other", 218, 6, 40, {1, 3, 5}},
        {"every other, odd count", 188, 5, 40, {0, 2, 4}},
        {"every third", 218, 6, 60, {2, 5}},
        {"only the newest", 158, 4, 100, {3}},
        {"none wider than the plot", 158, 4, 121, {}},
        {"no plot", 38, 4, 10, {}},
        // Every fourth would do but for the newest, pushed left off the edge onto its neighbour.
        {"thirty-one days", 638, 31, 62, {0, 5, 10, 15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        const ChartGeometry g = LayOutChart(At96(c.width, 200, c.n, c.labelWidth));
        EXPECT_EQ(g.labelled, c.labelled) << c.what;
        EXPECT_EQ(g.labels.size(), g.labelled.size()) << c.what;
    }
}

// Whatever the widths, the size and the scale: no two labels closer than the space, all
// inside the room right of the axis and under the plot, and the newest labelled when it can be.
TEST(ChartLayout, TheBarsLabelsNeverTouchNorLeaveTheirRoom) {
    for (int dpi : {96, 120, 144, 192}) {
        const int space = win32::kChartLabelSpace * dpi / 96;
        for (int width = 40; width <= 900; width += 37) {
            for (int n : {1, 2, 7, 12, 26, 31, 60}) {
                ChartInput in = At96(width, 220, n, 0);
                in.dpi = dpi;
                for (int i = 0; i < n; ++i) in.labelWidths[static_cast<std::size_t>(i)] = 20 + (i * 37) % 53;
                const ChartGeometry g = LayOutChart(in);
                const std::string at = std::to_string(dpi) + " dpi, " + std::to_string(width) + " px, " + std::to_string(n);
                for (std::size_t i = 0; i < g.labels.size(); ++i) {
                    EXPECT_GE(g.labels[i].left, g.plot.left) << at;
                    EXPECT_LE(g.labels[i].right, width) << at;
                    EXPECT_GE(g.labels[i].top, g.plot.bottom) << at;
                    EXPECT_EQ(g.labels[i].Width(), in.labelWidths[static_cast<std::size_t>(g.labelled[i])]) << at;
                    if (i > 0) {
                        EXPECT_GE(g.labels[i].left, g.labels[i - 1].right + space) << at;
                    }
                }
                const bool newestFits = in.labelWidths.back() <= g.plot.right - g.plot.left;
                if (newestFits && g.plot.Width() > 0) {
                    ASSERT_FALSE(g.labelled.empty()) << at;
                    EXPECT_EQ(g.labelled.back(), n - 1) << at;
                }
            }
        }
    }
}

TEST(ChartLayout, AxisLinesStandAtTheirShareAndTheirLabelsKeepClear) {
    struct Case {
        const char* what;
        int height;
        std::vector<double> values;
        std::vector<int> y;
        std::vector<bool> labelled;
    };
    // The plot runs from 13 down to height - 23.
    const Case cases[] = {
        {"room for all", 200, {0, 50, 100}, {177, 95, 13}, {true, true, true}},
        {"crowded: each other one", 68, {0, 25, 50, 75, 100}, {45, 37, 29, 21, 13}, {true, false, true, false, true}},
        {"off the axis", 200, {-1, 0, 150, 100}, {-1, 177, -1, 13}, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        ChartInput in = At96(300, c.height, 3, 10);
        in.lineValues = c.values;
        in.lineLabelWidths.assign(c.values.size(), 20);
        const ChartGeometry g = LayOutChart(in);
        EXPECT_EQ(g.lineY, c.y) << c.what;
        ASSERT_EQ(g.lineLabels.size(), c.values.size()) << c.what;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(!g.lineLabels[i].Empty(), c.labelled[i]) << c.what << ", line " << i;
            if (g.lineLabels[i].Empty()) continue;
            // Right-aligned against the gap before the plot, centred on its line.
            EXPECT_EQ(g.lineLabels[i].right, g.plot.left - win32::kChartAxisGap) << c.what;
            EXPECT_EQ(g.lineLabels[i].top, g.lineY[i] - 6) << c.what;
        }
    }
}

TEST(ChartLayout, APointFindsTheBarOfItsColumn) {
    const ChartGeometry g = LayOutChart(At96(158, 200, 4, 10));  // columns 32, 62, 92, 122, 152
    struct Case {
        int x, y, bar;
    };
    const Case cases[] = {
        {40, 170, 0},  {61, 100, 0},   {62, 20, 1},   {151, 176, 3}, {100, 190, 2},  // the label row too
        {31, 100, -1}, {152, 100, -1},   {100, 12, -1}, {100, 200, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(win32::BarAt(g, c.x, c.y), c.bar) << c.x << "," << c.y;
}

TEST(ChartLayout, NoRoomAndNoDataGiveAnEmptyChart) {
    const ChartInput cases[] = {
        At96(0, 0, 5, 10),
        At96(-20, -20, 5, 10),
        At96(300, 200, 0, 10),
        [] {
            ChartInput in = At96(300, 200, 3, 10);
            in.labelWidths.clear();  // widths that do not match the bars show no label
            return in;
        }(),
    };
    for (const ChartInput& in : cases) {
        const ChartGeometry g = LayOutChart(in);
        EXPECT_EQ(g.bars.size(), in.values.size());
        if (in.width <= 0 || in.height <= 0) {
            for (const ChartRect& bar : g.bars) EXPECT_TRUE(bar.Empty());
        }
        if (in.labelWidths.size() != in.values.size() || in.width <= 0) {
            EXPECT_TRUE(g.labelled.empty());
        }
        EXPECT_EQ(win32::BarAt(g, 1, 1), -1);
    }
}

}  // namespace
