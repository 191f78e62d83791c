#include "platform/win32/toolkit/ChartLayout.h"

#include <algorithm>
#include <cmath>

namespace win32 {

namespace {

int Scale(int px96, int dpi) { return (px96 * dpi + 48) / 96; }

bool OnAxis(double value, double top) { return std::isfinite(top) && top > 0 && std::isfinite(value) && value >= 0 && value <= top; }

// What a full bar stands for: the top, or the highest bar when the top says nothing.
double FullScale(const ChartInput& in) {
    if (std::isfinite(in.top) && in.top > 0) return in.top;
    double highest = 0;
    for (double v : in.values)
        if (std::isfinite(v)) highest = std::max(highest, v);
    return highest;
}

ChartRect Plot(const ChartInput& in, int dpi) {
    int widestLine = 0;
    for (std::size_t i = 0; i < in.lineValues.size() && i < in.lineLabelWidths.size(); ++i)
        if (OnAxis(in.lineValues[i], in.top)) widestLine = std::max(widestLine, in.lineLabelWidths[i]);
    const int pad = Scale(kChartPadding, dpi);
    ChartRect plot;
    plot.left = pad + (widestLine > 0 ? widestLine + Scale(kChartAxisGap, dpi) : 0);
    plot.right = std::max(plot.left, in.width - pad);
    // The top line's label is centred on it; the bars' labels go under the base line.
    plot.top = pad + (in.textHeight + 1) / 2;
    plot.bottom = std::max(plot.top, in.height - pad - in.textHeight - Scale(kChartLabelGap, dpi));
    return plot;
}

// The labels of every k-th bar back from the newest, or false when two of them would touch.
bool PlaceLabels(const ChartInput& in, const ChartRect& plot, double slot, int right, int space, int labelTop, int k,
                 std::vector<int>& labelled, std::vector<ChartRect>& labels) {
    labelled.clear();
    labels.clear();
    const int n = static_cast<int>(in.values.size());
    for (int i = n - 1; i >= 0; i -= k) {
        const int w = in.labelWidths[static_cast<std::size_t>(i)];
        if (w <= 0 || w > right - plot.left) continue;  // nothing to show, or never room for it
        const double centre = plot.left + (i + 0.5) * slot;
        const int left = std::clamp(static_cast<int>(std::lround(centre - w / 2.0)), plot.left, right - w);
        const ChartRect r{left, labelTop, left + w, labelTop + in.textHeight};
        if (!labels.empty() && r.right + space > labels.back().left) return false;
        labelled.push_back(i);
        labels.push_back(r);
    }
    std::reverse(labelled.begin(), labelled.end());
    std::reverse(labels.begin(), labels.end());
    return true;
}

}  // namespace

ChartGeometry LayOutChart(const ChartInput& in) {
    const int dpi = in.dpi > 0 ? in.dpi : 96;
    ChartGeometry g;
    g.plot = Plot(in, dpi);
    const ChartRect& plot = g.plot;
    const int n = static_cast<int>(in.values.size());
    const int labelTop = plot.bottom + Scale(kChartLabelGap, dpi);

    // The bars, all of one width, centred in equal columns.
    if (n > 0) {
        const double slot = static_cast<double>(plot.Width()) / n;
        int barWidth = std::max(1, static_cast<int>(slot * 2 / 3));
        if (slot >= 2) barWidth = std::min(barWidth, static_cast<int>(slot) - 1);
        const double full = FullScale(in);
        for (int i = 0; i < n; ++i) {
            const double v = in.values[static_cast<std::size_t>(i)];
            const double share = full > 0 && std::isfinite(v) ? std::clamp(v / full, 0.0, 1.0) : 0.0;
            int h = static_cast<int>(std::lround(share * plot.Height()));
            if (share > 0) h = std::clamp(h, 1, plot.Height());  // some time is never nothing
            ChartRect bar;
            bar.left = std::clamp(plot.left + static_cast<int>(std::lround(i * slot + (slot - barWidth) / 2)), plot.left, plot.right);
            bar.right = std::min(bar.left + barWidth, plot.right);
            bar.bottom = plot.bottom;
            bar.top = plot.bottom - h;
            if (bar.Empty()) bar = ChartRect{bar.left, plot.bottom, bar.left, plot.bottom};
            g.bars.push_back(bar);
            g.slots.push_back(ChartRect{plot.left + static_cast<int>(std::lround(i * slot)), plot.top,
                                        plot.left + static_cast<int>(std::lround((i + 1) * slot)),
                                        std::min(in.height, labelTop + in.textHeight)});
        }

        // The bars' labels: the least stride at which they keep apart. Two neighbours' centres
        // are k columns apart and need at least the narrower label and the space between them,
        // so smaller strides cannot do.
        const int right = std::max(plot.left, in.width - Scale(kChartPadding, dpi));
        const int space = Scale(kChartLabelSpace, dpi);
        if (static_cast<int>(in.labelWidths.size()) == n && labelTop + in.textHeight <= in.height && slot > 0) {
            int narrowest = 0;
            for (int w : in.labelWidths)
                if (w > 0) narrowest = narrowest == 0 ? w : std::min(narrowest, w);
            int k = static_cast<int>(std::clamp(std::ceil((narrowest + space) / slot), 1.0, static_cast<double>(n)));
            while (!PlaceLabels(in, plot, slot, right, space, labelTop, k, g.labelled, g.labels)) ++k;
        }
    }

    // The axis lines, and their labels from 0 up while they keep clear of the one below.
    int clearAbove = in.height;
    for (std::size_t i = 0; i < in.lineValues.size(); ++i) {
        const double v = in.lineValues[i];
        if (!OnAxis(v, in.top)) {
            g.lineY.push_back(-1);
            g.lineLabels.push_back({});
            continue;
        }
        const int y = plot.bottom - static_cast<int>(std::lround(v / in.top * plot.Height()));
        g.lineY.push_back(y);
        const int w = i < in.lineLabelWidths.size() ? in.lineLabelWidths[i] : 0;
        const int labelRight = plot.left - Scale(kChartAxisGap, dpi);
        const ChartRect r{labelRight - w, y - in.textHeight / 2, labelRight, y - in.textHeight / 2 + in.textHeight};
        if (w > 0 && r.top >= 0 && r.bottom <= clearAbove) {
            g.lineLabels.push_back(r);
            clearAbove = r.top;
        } else {
            g.lineLabels.push_back({});
        }
    }
    return g;
}

int BarAt(const ChartGeometry& geometry, int x, int y) {
    for (std::size_t i = 0; i < geometry.slots.size(); ++i)
        if (geometry.slots[i].Contains(x, y)) return static_cast<int>(i);
    return -1;
}

}  // namespace win32
