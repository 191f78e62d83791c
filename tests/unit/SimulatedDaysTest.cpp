// Random days on the doubles: a line whose connections come and go as they do for a user (dial-up
// connections, cards, VPNs over either, appearing and going while the line stays on-line, their
// durations sometimes starting late or reading 0 and then jumping to the hours they have lasted), sleeps, runs killed at any moment and started again, the
// date and time set, Count Every Connection switched. After each day the total, the board and the
// time on-line that should count agree.
// A failing day prints its seed and what happened in it; QOVIX_SIM_SEED=<seed> replays that day
// alone (QOVIX_SIM_TRACE=1 prints the program's figures each second), QOVIX_SIM_DAYS=<n> runs more
// days, QOVIX_SIM_FIRST_SEED=<seed> from another first seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Convert.h"
#include "core/Form1.h"
#include "doubles/Doubles.h"
#include "shell/Traffic.h"
#include "ui/TimerLoop.h"

namespace {

constexpr std::uint64_t kBootTick = 5'000'000;  // the system's tick count when the day begins
constexpr std::uintptr_t kHandles[] = {6, 7, 0x1234};

// The world outside the program, which goes on while no run watches it.
struct Outside {
    std::int64_t now = 0;    // true milliseconds since the day began
    std::int64_t shift = 0;  // the user's clock less the true time
    std::int64_t slept = 0;  // milliseconds asleep so far
    bool card = false;
    struct Dialup {
        std::uintptr_t handle = 0;
        std::int64_t begin = 0;
        bool overCard = false;            // a VPN, which goes with the card
        std::int64_t lag = 0;             // its reported duration reads 0 so long, then runs behind
        std::int64_t zeroUntil = -1;      // or reads 0 until then, then jumps to all it has lasted
        std::int64_t appeared = 0;        // when it came up as far as the program can know
        std::int64_t lastSeen = -1;       // the end of the last moment a run saw it up
        std::int64_t lastCounted = -1;    // the same, a session of the run counting
    };
    std::vector<Dialup> dialups;
    int up = -1;  // the dial-up connection up now, or -1
    bool Online() const { return card || up >= 0; }
};

// The clock text: the time of day on the user's clock, then the true second, which only this test
// reads (the program takes the clock text as it is).
std::string Stamp(std::int64_t trueMs, std::int64_t shift) {
    auto floorDiv = [](std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((b - 1 - a) / b); };
    const std::int64_t shown = 10 * 3600 + floorDiv(trueMs + shift, 1000);
    const std::int64_t inDay = (shown % 86400 + 86400) % 86400;
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d @%" PRId64, static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60), floorDiv(trueMs, 1000));
    return text;
}

std::optional<std::int64_t> TrueSecond(const std::string& stamp) {
    const std::size_t at = stamp.find('@');
    if (at == std::string::npos) return std::nullopt;
    return std::strtoll(stamp.c_str() + at + 1, nullptr, 10);
}

// "1 H 2 min. 3 s." in seconds.
std::optional<std::int64_t> LengthSeconds(const std::string& text) {
    long long h = 0, m = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%lld H %lld min. %lld s%c", &h, &m, &s, &tail) != 4 || tail != '.') return std::nullopt;
    return h * 3600 + m * 60 + s;
}

// One run of the program, as the program makes its main window and its traffic display.
struct Run {
    doubles::World w;
    core::Models models{w.settings, w.regional};
    core::Form1 f{w.env, models};
    shell::Traffic traffic{f};
    ui::TimerLoop loop;
    const Outside& o;

    Run(const Outside& outside, const std::map<doubles::MemorySettings::Key, std::string>& store, int tickMs)
        : o(outside) {
        w.settings.values = store;
        f.Command1.Click = [] {};  // Send to Tray: no tray here
        w.regional.clockAgo = [this](std::uint64_t ms) { return Stamp(o.now - static_cast<std::int64_t>(ms), o.shift); };
        loop.WatchAll(f);
        Sync();
        f.EnsureLoaded();
        f.Timer1.SetInterval(tickMs);  // the system's timer is coarser than a millisecond anyway
    }
    // The clocks and the line as the world has them now.
    void Sync() {
        w.regional.clock = Stamp(o.now, o.shift);
        w.line.tick = kBootTick + static_cast<std::uint64_t>(o.now);
        w.line.awake = (kBootTick + static_cast<std::uint64_t>(o.now - o.slept)) * 10'000;
        w.line.online = o.Online();
        w.line.dialup = o.up >= 0;
        if (o.up >= 0) {
            const auto& d = o.dialups[static_cast<std::size_t>(o.up)];
            w.line.handle = d.handle;
            w.line.stats.connectDuration =
                o.now < d.zeroUntil ? 0 : static_cast<std::uint32_t>(std::max<std::int64_t>(0, o.now - d.begin - d.lag));
        }
    }
    std::int64_t TotalSeconds() const {
        return std::llround(core::NumOr0(f.Label3.Caption(), w.regional) * 3600 +
                            core::NumOr0(f.Label2.Caption(), w.regional) * 60 +
                            core::NumOr0(f.Label1.Caption(), w.regional));
    }
};

class Day {
public:
    explicit Day(std::uint64_t seed) : seed_(seed), rng_(seed) {
        static constexpr int kTicks[] = {1, 10, 16, 31, 47, 100, 250};
        tickMs_ = kTicks[Pick(std::size(kTicks))];
        if (tickMs_ == 1) length_ = 8'000;  // the real timer: a short day
        store_[doubles::MemorySettings::KeyOf(setting::kBoardFlag)] = "1";
        if (Pick(2) == 1) store_[doubles::MemorySettings::KeyOf(setting::kCountEvery)] = "1";
        Note(store_.count(doubles::MemorySettings::KeyOf(setting::kCountEvery)) ? "option on at the first start"
                                                                                : "option off at the first start");
    }

    // Lives the day; answers what went wrong, empty when nothing did.
    std::string Live() {
        // Before the first start the line may already be on-line, a dial-up connection up.
        if (Pick(3) == 0) Do("card up", [&] { o_.card = true; });
        if (Pick(3) == 0) Dial();
        restartAt_ = Steps(Pick(4'000));
        std::int64_t nextEvent = restartAt_ + Gap();
        while (o_.now < length_) {
            if (!run_ && o_.now >= restartAt_) Start();
            if (o_.now >= nextEvent) {
                Event();
                nextEvent = o_.now + Gap();
            }
            Step();
        }
        if (!run_) Start();
        // The day ends off-line with the program running: every session is recorded.
        Do("line off at the end of the day", [&] {
            HangUp();
            o_.card = false;
        });
        for (std::int64_t until = o_.now + 2'000; o_.now < until;) Step();
        return Check();
    }

    std::string Story() const {
        std::ostringstream out;
        out << "day " << seed_ << " (replay with QOVIX_SIM_SEED=" << seed_ << "), a tick every " << tickMs_ << " ms:\n";
        for (const std::string& line : story_) out << "  " << line << '\n';
        return out.str();
    }

private:
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
    std::int64_t Steps(std::int64_t ms) const { return ms / tickMs_ * tickMs_; }
    std::int64_t Gap() { return Steps(300 + static_cast<std::int64_t>(Pick(6'000))); }

    void Note(const std::string& what) {
        char at[32];
        std::snprintf(at, sizeof at, "%7.3f s  ", static_cast<double>(o_.now) / 1000);
        story_.push_back(at + what);
    }
    template <class F>
    void Do(const std::string& what, F change) {
        Note(what);
        change();
        if (run_) run_->Sync();
    }

    void Dial() {
        Outside::Dialup d;
        // The same handle again, now and then: a new connection is known by its beginning.
        d.handle = kHandles[Pick(std::size(kHandles))];
        d.begin = o_.now;
        d.appeared = o_.now;
        d.overCard = o_.card && Pick(4) != 0;
        std::string how;
        if (Pick(6) == 0) {
            // Seen now, though it has lasted a while: its duration reads 0 for a few seconds, then
            // all it has lasted.
            const auto ahead = static_cast<std::int64_t>(600'000 + Pick(7'200'000));
            d.begin -= ahead;
            d.zeroUntil = o_.now + Steps(static_cast<std::int64_t>(300 + Pick(5'000)));
            earliestJump_ = std::min(earliestJump_, d.appeared / 1000);
            jumpsAhead_ += ahead;
            jumpBegins_.push_back((d.begin - 999) / 1000);
            lags_ += d.zeroUntil - o_.now;
            how = ", its duration 0 until " + std::to_string(static_cast<double>(d.zeroUntil) / 1000) + " s, then " +
                  std::to_string(ahead) + " ms more";
        } else if (Pick(3) == 0) {
            d.lag = static_cast<std::int64_t>(Pick(1'500));
            how = ", its duration " + std::to_string(d.lag) + " ms behind";
        }
        lags_ += d.lag;  // what its own duration never tells
        ++handOvers_;
        Do(std::string(d.overCard ? "VPN dialled over the card" : "dial-up connection made") + ", handle " +
               std::to_string(d.handle) + how,
           [&] {
               o_.dialups.push_back(d);
               o_.up = static_cast<int>(o_.dialups.size()) - 1;
           });
    }
    void HangUp() {
        if (o_.up < 0) return;
        ++handOvers_;
        Do("dial-up connection ends", [&] { o_.up = -1; });
    }

    void Start() {
        Note("program starts");
        run_ = std::make_unique<Run>(o_, store_, tickMs_);
    }
    void Kill() {
        // Cut short after some of the writes of the next moment, or between two moments.
        const std::size_t writes = Pick(5);
        if (writes < 4) {
            run_->w.settings.stopAfter = run_->w.settings.writes + static_cast<long>(writes);
            Step();
        }
        store_ = run_->w.settings.values;
        run_.reset();
        ++kills_;
        restartAt_ = o_.now + Steps(static_cast<std::int64_t>(Pick(15'000)));
        Note("program killed" + (writes < 4 ? " after " + std::to_string(writes) + " writes of its last moment"
                                             : std::string()) +
             ", starts again at " + std::to_string(static_cast<double>(restartAt_) / 1000) + " s");
    }
    void Sleep() {
        if (run_) run_->f.RaisePower(ui::PowerChange::Suspending);
        const std::int64_t drowsy = Steps(static_cast<std::int64_t>(Pick(400)));
        const std::int64_t asleep = Steps(5'000 + static_cast<std::int64_t>(Pick(40'000)));
        const bool cardSurvives = Pick(2) == 0;
        Note("the computer goes to sleep in " + std::to_string(drowsy) + " ms for " + std::to_string(asleep) + " ms" +
             (o_.card ? cardSurvives ? ", the card survives" : ", the card does not survive" : std::string()));
        for (std::int64_t until = o_.now + drowsy; o_.now < until;) Step();
        // A dial-up connection does not survive a sleep.
        if (o_.up >= 0) ++handOvers_;
        o_.up = -1;
        if (!cardSurvives && o_.card) {
            o_.card = false;
            ++handOvers_;
        }
        o_.now += asleep;
        o_.slept += asleep;
        ++handOvers_;
        if (run_) {
            run_->Sync();
            run_->f.RaisePower(ui::PowerChange::Resumed);
        }
    }

    void Event() {
        for (;;) {
            switch (Pick(12)) {
                case 0:
                case 1:
                    if (o_.card) continue;
                    ++handOvers_;
                    Do("card up", [&] { o_.card = true; });
                    return;
                case 2:
                    if (!o_.card) continue;
                    ++handOvers_;
                    Do("card down", [&] {
                        o_.card = false;
                        if (o_.up >= 0 && o_.dialups[static_cast<std::size_t>(o_.up)].overCard) o_.up = -1;
                    });
                    return;
                case 3:
                case 4:
                    if (o_.up >= 0) continue;
                    Dial();
                    return;
                case 5:
                case 6:
                    if (o_.up < 0) continue;
                    HangUp();
                    return;
                case 7:
                    Sleep();
                    return;
                case 8:
                case 9:
                    if (!run_) continue;
                    Kill();
                    return;
                case 10: {
                    const std::int64_t by = Pick(2) == 0 ? (static_cast<std::int64_t>(Pick(7)) - 3) * 3'600'000
                                                         : static_cast<std::int64_t>(Pick(11'000)) - 5'000;
                    Do("the clock set by " + std::to_string(by) + " ms", [&] { o_.shift += by; });
                    return;
                }
                default:
                    if (!run_) continue;
                    ++switches_;
                    Note(run_->f.CountsEvery() ? "option switched off" : "option switched on");
                    run_->f.countEvery.RaiseClick();
                    return;
            }
        }
    }

    // One tick's time: what should count is noted first, as the world stands during it.
    void Step() {
        if (run_) {
            if (o_.Online() && run_->f.CountsEvery()) watchedOnline_.emplace_back(o_.now, o_.now + tickMs_);
            // A dial-up connection counts from its own beginning to the last moment a run saw it
            // (at most), or a session of a run counted it (at least).
            if (o_.up >= 0) {
                auto& d = o_.dialups[static_cast<std::size_t>(o_.up)];
                d.lastSeen = o_.now + tickMs_;
                if (run_->f.InSession()) d.lastCounted = o_.now + tickMs_;
            }
        }
        o_.now += tickMs_;
        if (run_) {
            run_->Sync();
            run_->loop.Advance(tickMs_);
            if (trace_ && o_.now / 1000 != (o_.now - tickMs_) / 1000)
                std::printf("%7.3f s  %s%s total %lld, length %s, duration %s\n", static_cast<double>(o_.now) / 1000,
                            o_.Online() ? "on-line" : "off-line", o_.up >= 0 ? " dial-up" : "",
                            static_cast<long long>(run_->TotalSeconds()), run_->f.DurationText().c_str(),
                            run_->f.Txt5.Caption().c_str());
        }
    }

    // What should count: the time on-line while a run watched with the option on, and each dial-up
    // connection a run saw, from its own beginning to the last moment a run saw it (at most), or
    // from the moment it came up (at least: a duration that jumps ahead tells its time before the
    // program could see it, which counting every connection does not take).
    std::int64_t ShouldCountMs(bool atMost) const {
        std::vector<std::pair<std::int64_t, std::int64_t>> spans = watchedOnline_;
        std::int64_t ahead = 0;
        for (const auto& d : o_.dialups) {
            const std::int64_t last = atMost ? d.lastSeen : d.lastCounted;
            if (last < 0) continue;
            spans.emplace_back(d.appeared, last);
            // Its time before it came up, which it tells by its duration alone, may count on top.
            if (atMost) ahead += d.appeared - d.begin;
        }
        std::sort(spans.begin(), spans.end());
        std::int64_t total = 0, from = 0, to = 0;
        if (!spans.empty()) from = to = spans.front().first;
        for (const auto& [b, e] : spans) {
            if (b > to) {
                total += std::max<std::int64_t>(0, to - from);
                from = b;
                to = e;
            } else {
                to = std::max(to, e);
            }
        }
        return total + std::max<std::int64_t>(0, to - from) + ahead;
    }

    std::string Check() {
        std::ostringstream fault;
        const core::Form1& f = run_->f;
        const std::string hb = f.Text1.Text();
        const std::int64_t total = run_->TotalSeconds();
        auto stored = [&](const core::SettingKey& key) { return run_->w.settings.Get(key).value_or("<none>"); };
        // A part of the total never written is the "0" the labels start with.
        auto storedPart = [&](const core::SettingKey& key) { return run_->w.settings.Get(key).value_or("0"); };
        if (stored(setting::kHbText) != hb && !(hb.empty() && stored(setting::kHbText) == "<none>"))
            fault << "the HB text stored is not the one shown\n";
        const std::string shownTotal = f.Label3.Caption() + ":" + f.Label2.Caption() + ":" + f.Label1.Caption();
        const std::string storedTotal =
            storedPart(setting::kTotalHours) + ":" + storedPart(setting::kTotalMinutes) + ":" + storedPart(setting::kTotalSeconds);
        if (storedTotal != shownTotal)
            fault << "the total stored " << storedTotal << " is not the one shown " << shownTotal << '\n';
        if (f.InSession() || f.sessionOpen) fault << "a session is still open off-line\n";

        // The records, oldest first.
        struct Record {
            std::string begin, end, length;
            std::int64_t b = 0, e = 0, s = 0;
        };
        std::vector<Record> records;
        std::vector<std::string> fields;
        if (!hb.empty())
            for (std::size_t from = 0;;) {
                const std::size_t at = hb.find(" // ", from);
                fields.push_back(hb.substr(from, at == std::string::npos ? std::string::npos : at - from));
                if (at == std::string::npos) break;
                from = at + 4;
            }
        if (fields.size() % 3 != 0) fault << "the board's fields are not in threes\n";
        std::int64_t sum = 0;
        for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
            Record r{fields[i], fields[i + 1], fields[i + 2]};
            const auto b = TrueSecond(r.begin), e = TrueSecond(r.end);
            const auto s = LengthSeconds(r.length);
            if (!b || !e || !s) {
                fault << "record " << i / 3 + 1 << " does not read: " << r.begin << " // " << r.end << " // " << r.length << '\n';
                continue;
            }
            r.b = *b;
            r.e = *e;
            r.s = *s;
            sum += r.s;
            records.push_back(r);
        }
        if (static_cast<std::size_t>(f.lv.ItemCount()) != fields.size() / 3) {
            fault << "the board shows " << f.lv.ItemCount() << " rows for " << fields.size() / 3 << " records\n";
        } else {
            for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
                const int row = f.lv.ItemCount() - static_cast<int>(i / 3);
                if (f.lv.GetItem(row).text != fields[i] || f.lv.SubItem(row, 1) != fields[i + 1] ||
                    f.lv.SubItem(row, 2) != fields[i + 2])
                    fault << "row " << row << " is not record " << i / 3 + 1 << '\n';
            }
        }
        if (sum != total) fault << "the board's lengths add up to " << sum << " s, the total is " << total << " s\n";

        // A record's length fits between its beginning and its end (the clock's second either side;
        // a duration that jumps ahead adds the time before its beginning as first written), and no
        // two records count the same seconds, nor lie one within another (a 0 s record too): each
        // begins at the earliest in the second before the one before it ended.
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            if (r.s > r.e - std::min(r.b, earliestJump_) + 1 + jumpsAhead_ / 1000)
                fault << "record " << i + 1 << " is longer than its time: " << r.begin << " // " << r.end << " // "
                      << r.length << '\n';
            const bool atJumpBegin = std::any_of(jumpBegins_.begin(), jumpBegins_.end(),
                                                 [&](std::int64_t b) { return r.b >= b && r.b <= b + 1; });
            for (std::size_t j = 0; j < i && !atJumpBegin; ++j) {
                const Record& q = records[j];
                const std::int64_t overlap =
                    std::min(q.e, r.e) - std::max(std::max(q.b, q.e - q.s), std::max(r.b, r.e - r.s));
                if (overlap > 1 || r.b < q.e - 1)
                    fault << "records " << j + 1 << " and " << i + 1 << " share " << overlap << " s: " << q.begin
                          << " // " << q.end << " // " << q.length << " and " << r.begin << " // " << r.end
                          << " // " << r.length << '\n';
            }
        }

        // Never more than the time that may count; less than the time that should count by at
        // most a second for each kill and each hand-over (and the second a record's length leaves
        // when it is cut to whole seconds).
        const std::int64_t most = ShouldCountMs(true), least = ShouldCountMs(false);
        const std::int64_t slack =
            1000 * (kills_ + handOvers_ + switches_ + static_cast<std::int64_t>(records.size())) + lags_;
        if (total * 1000 > most + tickMs_)
            fault << "counted " << total << " s, more than the " << most << " ms on-line that may count\n";
        if (total * 1000 < least - slack)
            fault << "counted " << total << " s, less than the " << least << " ms on-line that should count by more "
                  << "than " << slack << " ms\n";
        if (fault.str().empty()) return {};
        return fault.str() + "board: " + hb + "\n";
    }

    std::uint64_t seed_;
    std::mt19937_64 rng_;
    int tickMs_ = 16;
    std::int64_t length_ = 40'000;
    Outside o_;
    std::unique_ptr<Run> run_;
    std::map<doubles::MemorySettings::Key, std::string> store_;
    std::int64_t restartAt_ = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> watchedOnline_;
    std::int64_t kills_ = 0, handOvers_ = 0, switches_ = 0, lags_ = 0;
    // Connections whose durations jump ahead: the second the earliest came up in, and the time they
    // tell of before they came up. A record (begun when the program first saw one, or as it stood
    // when the same handle took one over) may be longer than its own time by that much.
    std::int64_t earliestJump_ = INT64_MAX, jumpsAhead_ = 0;
    // The seconds such connections began in: a run that first reads one after its jump begins its
    // record there, before records of connections the program saw meanwhile.
    std::vector<std::int64_t> jumpBegins_;
    std::vector<std::string> story_;
    bool trace_ = std::getenv("QOVIX_SIM_TRACE") != nullptr;  // the program's figures each second
};

std::optional<std::uint64_t> EnvNumber(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::strtoull(value, nullptr, 10);
}

TEST(SimulatedDays, EverySecondOnLineIsCountedOnceAndTheBoardAddsUpToTheTotal) {
    constexpr std::uint64_t kFirstSeed = 20'270'103;
    std::vector<std::uint64_t> seeds;
    if (const auto one = EnvNumber("QOVIX_SIM_SEED")) {
        seeds.push_back(*one);
    } else {
        const std::uint64_t days = EnvNumber("QOVIX_SIM_DAYS").value_or(10'000);
        const std::uint64_t firstSeed = EnvNumber("QOVIX_SIM_FIRST_SEED").value_or(kFirstSeed);
        for (std::uint64_t i = 0; i < days; ++i) seeds.push_back(firstSeed + i);
    }
    int failed = 0;
    for (const std::uint64_t seed : seeds) {
        Day day(seed);
        const std::string fault = day.Live();
        if (fault.empty()) continue;
        ADD_FAILURE() << fault << day.Story();
        if (++failed == 5) break;  // enough to go on with
    }
}

}  // namespace
