// The chart's layout, which its window runs on every change of its data (once a second while the
// report follows a running session) and on every resize: a month of days, and the bars of a
// board whose damaged stamps reach back two thousand years, each with a label to fit.
#include <benchmark/benchmark.h>

#include "platform/win32/toolkit/ChartLayout.h"

namespace {

win32::ChartInput Chart(int bars, int labelWidth) {
    win32::ChartInput in;
    in.width = 640;
    in.height = 260;
    in.dpi = 96;
    in.textHeight = 13;
    for (int i = 0; i < bars; ++i) {
        in.values.push_back((i * 2357) % 13000);
        in.labelWidths.push_back(labelWidth + i % 7);
    }
    in.top = 14400;
    for (int h = 0; h <= 4; ++h) {
        in.lineValues.push_back(h * 3600.0);
        in.lineLabelWidths.push_back(h == 0 ? 7 : 20);
    }
    return in;
}

void BM_ChartLayoutMonth(benchmark::State& state) {
    const win32::ChartInput in = Chart(31, 62);
    for (auto _ : state) benchmark::DoNotOptimize(win32::LayOutChart(in));
}
BENCHMARK(BM_ChartLayoutMonth)->Unit(benchmark::kMicrosecond);

void BM_ChartLayoutTwoThousandYears(benchmark::State& state) {
    const win32::ChartInput in = Chart(2000, 28);
    for (auto _ : state) benchmark::DoNotOptimize(win32::LayOutChart(in));
}
BENCHMARK(BM_ChartLayoutTwoThousandYears)->Unit(benchmark::kMicrosecond);

}  // namespace
