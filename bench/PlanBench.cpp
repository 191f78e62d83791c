// The plan's tray tip on a board of 100,000 sessions: the first reading of the board, and the
// minute's work after it (the closed records' part kept, the last record read again).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/Form1.h"
#include "doubles/Doubles.h"
#include "report/PlanWatch.h"

namespace {

constexpr int kSessions = 100000;

// Sessions a few hours apart up to the clock, each of up to two hours, all closed.
struct Setup {
    doubles::World w;
    core::Models models{w.settings, w.regional};
    core::Form1 form1{w.env, models};
    report::Plan plan;

    Setup() {
        std::mt19937 random(20261213);
        report::Civil t = report::StartOf(core::Date{2026, 12, 13}) - static_cast<report::Civil>(kSessions) * 3 * 3600;
        std::string hb;
        for (int i = 0; i < kSessions; ++i) {
            t += 600 + static_cast<report::Civil>(random() % (4 * 3600));
            const auto length = static_cast<std::int64_t>(random() % 7200);
            if (!hb.empty()) hb += " // ";
            hb += doubles::ClockTextAt(w.regional.formats, t) + " // " +
                  doubles::ClockTextAt(w.regional.formats, t + length) + " // " + report::DurationText(length);
            t += length;
        }
        w.regional.clock = doubles::ClockTextAt(w.regional.formats, t + 1800);
        form1.Text1.SetText(hb);
        plan.allowance = 40 * 3600;
        plan.rate = {15, 1};
        plan.free = report::FreeHours{22 * 60, 8 * 60};
        // The first reading runs here rather than aside, so that its cost is what is timed.
        w.reportOs.noThreads = true;
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void BM_PlanFirstReading(benchmark::State& state) {
    Setup& s = TheSetup();
    for (auto _ : state) {
        report::BoardModel board(s.w.env, s.models, s.w.stamps, s.w.reportOs);
        report::PlanWatch watch(s.w.env, s.models, board);
        watch.SetPlan(s.plan);
        benchmark::DoNotOptimize(watch.Tip().data());
        state.counters["tipLength"] = static_cast<double>(watch.Tip().size());
    }
}
BENCHMARK(BM_PlanFirstReading)->Unit(benchmark::kMillisecond);

void BM_PlanMinute(benchmark::State& state) {
    Setup& s = TheSetup();
    report::BoardModel board(s.w.env, s.models, s.w.stamps, s.w.reportOs);
    report::PlanWatch watch(s.w.env, s.models, board);
    watch.SetPlan(s.plan);
    for (auto _ : state) {
        watch.TotalJumped(false);
        benchmark::DoNotOptimize(watch.Tip().data());
    }
    state.counters["boardReadings"] = static_cast<double>(watch.BoardReadings());
    state.counters["computations"] = static_cast<double>(watch.Computations());
}
BENCHMARK(BM_PlanMinute)->Unit(benchmark::kMicrosecond);

}  // namespace
