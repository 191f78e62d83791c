// What the main window costs: a tick of the 1 ms monitor, the store writes of an hour on-line,
// and rebuilding the board from the HB text at start.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"
#include "doubles/MemoryReportOs.h"
#include "doubles/RegionalFormats.h"
#include "ui/TimerLoop.h"

namespace {

// The clock text of a virtual time, so the clock changes once a second as the real one does.
class LoopClock : public doubles::FakeRegional {
public:
    explicit LoopClock(const ui::TimerLoop& loop) : loop_(loop) {}
    const std::string& ClockText() const override {
        const std::int64_t s = 10 * 3600 + loop_.Now() / 1000;
        char buf[32];
        std::snprintf(buf, sizeof buf, "13/12/2026 %02d:%02d:%02d", static_cast<int>(s / 3600 % 24),
                      static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
        text_ = buf;
        return text_;
    }

private:
    mutable std::string text_;
    const ui::TimerLoop& loop_;
};

// Qovix on the doubles, loaded, with its timers on a virtual loop.
struct Rig {
    ui::TimerLoop loop;
    doubles::MemorySettings settings;
    LoopClock regional{loop};
    doubles::ScriptedLine line;
    core::Internet internet{line};
    doubles::FakeApp app;
    doubles::FakeSystem system;
    doubles::FakeTrayOs tray;
    doubles::RegionalStampReader stamps;
    doubles::MemoryReportOs reportOs;
    core::Env env{app, settings, regional, internet, system};
    qovix::Program program{env, tray, stamps, reportOs};
    core::Form1& f = program.form1;

    Rig() {
        loop.WatchAll(f);
        f.EnsureLoaded();
    }
    void GoOnline() {
        line.online = true;
        line.dialup = true;
        line.stats.bps = 56000;
    }
    // Advances virtual time, the system's tick count and the connect duration following it.
    void Run(std::int64_t ms, std::int64_t step = 1) {
        for (std::int64_t t = 0; t < ms; t += step) {
            line.tick = kBootTick + static_cast<std::uint64_t>(loop.Now() + step);
            if (line.dialup) line.stats.connectDuration = static_cast<std::uint32_t>(loop.Now() + step);
            loop.Advance(step);
        }
    }
    static constexpr std::uint64_t kBootTick = 5'000'000;
};

// One tick off-line, the clock unchanged: the cost of every millisecond of an idle day.
void BM_IdleTick(benchmark::State& state) {
    Rig rig;
    rig.Run(2000);
    for (auto _ : state) rig.f.Timer1_Timer();
}
BENCHMARK(BM_IdleTick);

// One tick in a counting session: the total is recomputed from the base and the session length.
void BM_CountingTick(benchmark::State& state) {
    Rig rig;
    rig.GoOnline();
    rig.Run(3000);  // connected, the session started, counting
    for (auto _ : state) rig.f.Timer1_Timer();
    state.counters["inSession"] = rig.f.sessionOpen && !rig.f.awaitStart;
}
BENCHMARK(BM_CountingTick);

// An hour of a dial-up session at 100 ticks a second: the writes that reach the store should
// follow the values that change (about one total field a second), not the 360,000 ticks.
void BM_StoreWritesInAnHour(benchmark::State& state) {
    for (auto _ : state) {
        Rig rig;
        rig.f.Timer1.SetInterval(10);
        rig.GoOnline();
        const long before = rig.settings.writes;
        rig.Run(3600 * 1000, 10);
        state.counters["writes"] = static_cast<double>(rig.settings.writes - before);
        state.counters["ticks"] = 3600 * 100;
    }
}
BENCHMARK(BM_StoreWritesInAnHour)->Unit(benchmark::kMillisecond)->Iterations(1);

std::string HbText(int sessions) {
    std::string text;
    for (int i = 0; i < sessions; ++i) {
        if (!text.empty()) text += " // ";
        text += "12/08/2004 21:03:10 // 12/08/2004 21:40:52 // 0 H 37 min. 42 s.";
    }
    return text;
}

// Rebuilding the board from the HB text, as the start does: it must grow linearly.
void BM_RebuildBoard(benchmark::State& state) {
    Rig rig;
    const std::string text = HbText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        rig.f.lv.Clear();
        rig.f.Text1.SetText(text);
        rig.f.Text1.SetSelStart(0);
        rig.f.parseState = 0;
        state.ResumeTiming();
        rig.f.cmdTimer3_Click();
    }
    state.counters["rows"] = rig.f.lv.ItemCount();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RebuildBoard)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
