// Where a bar chart puts its parts, in pixels of its client area: the plot, a rectangle per bar,
// the axis lines and their labels on the left, and the bars' labels underneath, as many as fit
// without touching. Portable, so that the rules are unit-tested natively; the window measures
// the texts and draws.
#pragma once

#include <vector>

namespace win32 {

struct ChartRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const ChartRect&) const = default;
};

// What the window knows before it lays out: its size and scale, and its texts measured in its font.
struct ChartInput {
    int width = 0, height = 0;       // the client area
    int dpi = 96;
    int textHeight = 0;              // one line of the font
    std::vector<double> values;      // the bars' heights, oldest first, in the axis's unit
    std::vector<int> labelWidths;    // the bars' labels, one per bar (0: none)
    double top = 0;                  // the axis's top value
    std::vector<double> lineValues;  // the axis lines, from 0 up
    std::vector<int> lineLabelWidths;
};

struct ChartGeometry {
    ChartRect plot;                  // where the bars stand; its bottom is the base line
    std::vector<ChartRect> bars;     // one per bar; empty for a bar of nothing
    std::vector<ChartRect> slots;    // one per bar: its column, plot and label row, where its tip shows
    std::vector<int> labelled;       // the bars whose labels show, oldest first
    std::vector<ChartRect> labels;   // where each of those labels goes
    std::vector<int> lineY;          // one per axis line: its y, or -1 when it is off the axis
    std::vector<ChartRect> lineLabels;  // one per axis line: its label's place, empty when it does not show
};

// Lengths of the layout at 100 %; they scale with the dpi.
inline constexpr int kChartPadding = 6;     // around everything
inline constexpr int kChartAxisGap = 6;     // between an axis label and the plot
inline constexpr int kChartLabelGap = 4;    // between the base line and the bars' labels
inline constexpr int kChartLabelSpace = 8;  // at least between two bars' labels

// Bars take two thirds of their column, at least a pixel, and leave at least a pixel between
// them. A bar's height is its share of the top (of the highest bar when the top is not above
// 0), cut to the plot. Labels of bars show at every k-th bar counted back from the newest, with
// the least k at which none touches another or leaves the space right of the axis; a label
// wider than that space never shows. Axis labels show from 0 up, each that keeps clear of the
// one below it.
ChartGeometry LayOutChart(const ChartInput& in);

// The bar whose column holds the point, or -1.
int BarAt(const ChartGeometry& geometry, int x, int y);

}  // namespace win32
