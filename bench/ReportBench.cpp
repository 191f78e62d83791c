// The usage report's figures for a board of 100,000 sessions: the board read (its stamps through
// the cache) and one view's figures, with the cache warm (as when the view changes or the report
// follows the running session) and cold (the first view: every date and time not seen yet goes to
// the parser, here the unit tests' stand-in, not the system's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "doubles/Doubles.h"
#include "doubles/RegionalFormats.h"
#include "report/Csv.h"
#include "report/Figures.h"

namespace {

constexpr int kSessions = 100000;

struct Board {
    doubles::FakeRegional regional;
    std::string hb;
    report::Civil now = 0;

    // Sessions a few hours apart over about 25 years, each of up to two hours, at times of day to
    // the second; the last one running.
    Board() {
        std::mt19937 random(20261213);
        report::Civil t = report::StartOf(core::Date{2002, 1, 1});
        for (int i = 0; i < kSessions; ++i) {
            t += 600 + static_cast<report::Civil>(random() % (4 * 3600));
            const auto length = static_cast<std::int64_t>(random() % 7200);
            if (!hb.empty()) hb += " // ";
            hb += doubles::ClockTextAt(regional.formats, t);
            if (i + 1 < kSessions) {
                hb += " // " + doubles::ClockTextAt(regional.formats, t + length) + " // " + report::DurationText(length);
                t += length;
            }
        }
        now = t + 1800;
    }
    report::RunningSession Running() const {
        return {doubles::ClockTextAt(regional.formats, now), report::DurationText(1800)};
    }
};

const Board& TheBoard() {
    static const Board board;
    return board;
}

// The board read once, its cache warm.
struct ReadOnce {
    const Board& b = TheBoard();
    doubles::RegionalStampReader reader{b.regional.formats};
    report::StampCache cache{reader};
    report::Board board = report::ReadBoard(b.hb, cache, b.Running());
};

void Figures(benchmark::State& state, report::View view, bool warm) {
    const Board& b = TheBoard();
    doubles::RegionalStampReader reader(b.regional.formats);
    report::StampCache warmCache(reader);
    if (warm) report::ReadBoard(b.hb, warmCache, b.Running());
    long reads = 0;
    std::int64_t total = 0;
    int unread = 0;
    for (auto _ : state) {
        report::StampCache coldCache(reader);
        report::StampCache& cache = warm ? warmCache : coldCache;
        const report::Board board = report::ReadBoard(b.hb, cache, b.Running());
        const report::Figures f = report::ComputeFigures(board, view, b.now, {0, 1}, b.regional);
        benchmark::DoNotOptimize(f.total);
        total = f.total;
        unread = f.unread;
        reads = cache.SystemReads();
    }
    state.counters["sessions"] = kSessions;
    state.counters["parserReads"] = static_cast<double>(reads);
    state.counters["unread"] = unread;
    state.counters["totalHours"] = static_cast<double>(total) / 3600;
}

void BM_ReportWarm(benchmark::State& state) { Figures(state, static_cast<report::View>(state.range(0)), true); }
void BM_ReportCold(benchmark::State& state) { Figures(state, static_cast<report::View>(state.range(0)), false); }

// The fastest of the repetitions (--benchmark_repetitions=N): on a machine others share, the
// run least disturbed.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Views 0 day, 1 week, 2 month, 3 year; the goal is 20 ms a view.
BENCHMARK(BM_ReportWarm)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->ComputeStatistics("fastest", Fastest);
BENCHMARK(BM_ReportCold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->ComputeStatistics("fastest", Fastest);

// The figures alone, of a board already read: what a change of view costs when the board has
// not changed.
void BM_ReportFiguresOnly(benchmark::State& state) {
    const ReadOnce read;
    const auto view = static_cast<report::View>(state.range(0));
    for (auto _ : state) {
        const report::Figures f = report::ComputeFigures(read.board, view, read.b.now, {0, 1}, read.b.regional);
        benchmark::DoNotOptimize(f.total);
    }
}
BENCHMARK(BM_ReportFiguresOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same with a plan that costs every session: a rate, free hours and rounding up, each
// session's cost worked out once in exact decimals; the months are the plan's periods.
void BM_ReportFiguresWithCost(benchmark::State& state) {
    const ReadOnce read;
    const auto view = static_cast<report::View>(state.range(0));
    report::Plan plan;
    plan.firstDay = 31;
    plan.rate = {15, 1};
    plan.rounding = report::Rounding::UpToMinute;
    plan.free = report::FreeHours{22 * 60, 8 * 60};
    plan.currency = "$";
    std::int64_t cost = 0;
    for (auto _ : state) {
        const report::Figures f =
            report::ComputeFigures(read.board, view, read.b.now, {0, 31, true}, read.b.regional, &plan);
        benchmark::DoNotOptimize(f.totalCost);
        cost = f.totalCost;
    }
    state.counters["totalCost"] = static_cast<double>(cost) / 100;
}
BENCHMARK(BM_ReportFiguresWithCost)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The running session's next second on a board already read: its record follows the clock, and
// the view's figures are made again.
void BM_ReportNextSecond(benchmark::State& state) {
    ReadOnce read;
    const Board& b = read.b;
    const auto view = static_cast<report::View>(state.range(0));
    std::int64_t second = 1800;
    for (auto _ : state) {
        ++second;
        const report::Civil now = b.now - 1800 + second;
        read.board.Follow({doubles::ClockTextAt(b.regional.formats, now), report::DurationText(second)}, read.cache);
        const report::Figures f = report::ComputeFigures(read.board, view, now, {0, 1}, b.regional);
        benchmark::DoNotOptimize(f.total);
    }
}
BENCHMARK(BM_ReportNextSecond)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The export of the same board, read from a warm cache.
void BM_ReportCsv(benchmark::State& state) {
    const ReadOnce read;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string csv = report::CsvText(read.board);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportCsv)->Unit(benchmark::kMillisecond);

}  // namespace
