// The stored total never tears: a run ended between any two store writes (a power cut, a kill)
// leaves a total that the next start shows within a second of what was shown before, on-line or
// off-line, never the hour too many of a carry's hours written without its minutes and seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Form1Rig.h"
#include "core/StoredTotal.h"

namespace {

using core::TotalParts;
using rig::Form1Rig;
namespace setting = core::setting;

void Store(Form1Rig& q, const core::SettingKey& key, const std::string& value) {
    q.w.settings.Set(key.app, key.section, key.key, value);
}

std::string Stored(const Form1Rig& q, const core::SettingKey& key) { return q.Stored(key); }

std::int64_t Seconds(const Form1Rig& q) {
    return std::llround(core::NumOr0(q.f.Label3.Caption(), q.w.regional) * 3600 +
                        core::NumOr0(q.f.Label2.Caption(), q.w.regional) * 60 +
                        core::NumOr0(q.f.Label1.Caption(), q.w.regional));
}

std::int64_t LengthSeconds(const Form1Rig& q) {
    return std::llround(core::NumOr0(q.f.Label9.Caption(), q.w.regional) * 3600 +
                        core::NumOr0(q.f.Label8.Caption(), q.w.regional) * 60 +
                        core::NumOr0(q.f.Label7.Caption(), q.w.regional));
}

struct StartCase {
    const char* name;
    TotalParts stored;
    const char* whole;
    TotalParts taken;
};

TEST(StoredTotal, TheStartTakesTheWholeTotalOnlyWhenTheThreeAreItsWritesCutShort) {
    const StartCase cases[] = {
        {"hours written, then the end", {"1", "59", "59"}, "1:0:0|0:59:59", {"1", "0", "0"}},
        {"hours and minutes written", {"1", "0", "59"}, "1:0:0|0:59:59", {"1", "0", "0"}},
        {"nothing of the three written", {"0", "59", "59"}, "1:0:0|0:59:59", {"1", "0", "0"}},
        {"all three written", {"1", "0", "0"}, "1:0:0|0:59:59", {"1", "0", "0"}},
        {"a minute's carry, minutes written", {"0", "5", "59"}, "0:5:0|0:4:59", {"0", "5", "0"}},
        {"after one field set on its own", {"2", "3", "4"}, "2:3:4|2:3:4", {"2", "3", "4"}},
        {"another program counted since", {"1", "0", "30"}, "1:0:0|0:59:59", {"1", "0", "30"}},
        {"the three edited since", {"7", "7", "7"}, "1:0:0|0:59:59", {"7", "7", "7"}},
        {"no whole value", {"1", "59", "59"}, "", {"1", "59", "59"}},
        {"a whole value without the former total", {"1", "59", "59"}, "1:0:0", {"1", "59", "59"}},
        {"a whole value of two fields", {"1", "59", "59"}, "1:0|0:59:59", {"1", "59", "59"}},
        {"a whole value of four fields", {"1", "59", "59"}, "1:0:0:0|0:59:59", {"1", "59", "59"}},
        {"damaged", {"1", "59", "59"}, "garbage", {"1", "59", "59"}},
        {"fields that are not numbers are kept as texts", {"x", "", "5"}, "x::5|y::4", {"x", "", "5"}},
        {"a decimal comma", {"1", "0,5", "0"}, "1:0,5:1|1:0,5:0", {"1", "0,5", "1"}},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(core::StartingTotal(c.stored, c.whole), c.taken) << c.name;
}

TEST(StoredTotal, TheWholeValueReadsBackAsWritten) {
    const TotalParts next{"12", "0", "0"}, previous{"11", "59", "59"};
    EXPECT_EQ(core::WholeTotal(next, previous), "12:0:0|11:59:59");
    EXPECT_EQ(core::SplitTotal(core::JoinTotal(next)), next);
    EXPECT_EQ(core::SplitTotal("::"), (TotalParts{"", "", ""}));
    EXPECT_FALSE(core::SplitTotal("1:2").has_value());
    EXPECT_FALSE(core::SplitTotal("1:2:3:4").has_value());
}

// What a run shows at a moment: its total, and the base its session counts from (the total
// itself before a session has started), in seconds.
struct Shown {
    std::int64_t total = -1;
    std::int64_t base = -1;
};

Shown Now(const Form1Rig& q) {
    const std::int64_t base = std::llround(core::NumOr0(q.f.Text2.Text(), q.w.regional) * 3600 +
                                           core::NumOr0(q.f.Text3.Text(), q.w.regional) * 60 +
                                           core::NumOr0(q.f.Text4.Text(), q.w.regional));
    return {Seconds(q), q.f.InSession() ? base : Seconds(q)};
}

// A session of a dial-up connection counted from a stored 0:59:58, with `action` done to the
// running program at 2.5 s; the run ends at store write `stopAfter` + 1 (none when -1). `shown` is
// what it showed after the last step that ended before the stop, `meant` what the step in which
// it stopped would have shown.
struct Scene {
    std::unique_ptr<Form1Rig> run;
    Shown shown;
    Shown meant;
    long writes = 0;
};

Scene RunUntilStopped(long stopAfter, const std::function<void(Form1Rig&)>& action) {
    Scene scene;
    scene.run = std::make_unique<Form1Rig>();
    Form1Rig& q = *scene.run;
    Store(q, setting::kTotalHours, "0");
    Store(q, setting::kTotalMinutes, "59");
    Store(q, setting::kTotalSeconds, "58");
    Store(q, setting::kHbText, "A // B // 0 H 5 min. 0 s.");
    q.w.settings.stopAfter = stopAfter;
    q.Load();
    if (!q.w.settings.stopped) scene.shown = Now(q);
    q.Connect();
    for (std::int64_t ms = 1; ms <= 5000 && !q.w.settings.stopped; ++ms) {
        for (int step = 0; step < 2 && !q.w.settings.stopped; ++step) {
            if (step == 0 && (ms != 2500 || !action)) continue;
            if (step == 0)
                action(q);
            else
                q.Run(1);
            (q.w.settings.stopped ? scene.meant : scene.shown) = Now(q);
        }
    }
    scene.writes = q.w.settings.writes;
    return scene;
}

struct Action {
    const char* name;
    std::function<void(Form1Rig&)> act;
};

// Every point between two store writes of the start, the session's start, the carry of the hour
// and a change of the total by the user: the next start, off-line or during the same connection,
// counts on from within a second of the total shown before the end (or of the one the step cut
// short was showing).
TEST(StoredTotal, AKillAtEveryPointBetweenTheWritesLeavesTheTotalShown) {
    const Action actions[] = {
        {"the carry of the hour", nullptr},
        {"Reset the Timer at the carry",
         [](Form1Rig& q) {
             q.w.app.answers = {ui::vbYes};
             q.f.resetTimer_Click();
         }},
        {"a total set by the HB editor",
         [](Form1Rig& q) {
             q.f.total.Jump({"5", "59", "59"}, false);
         }},
        {"one second more", [](Form1Rig& q) { q.f.Command3_Click(); }},
    };
    for (const Action& action : actions) {
        const long all = RunUntilStopped(-1, action.act).writes;
        ASSERT_GT(all, 10) << action.name;
        for (long stopAfter = 0; stopAfter <= all; ++stopAfter) {
            const Scene scene = RunUntilStopped(stopAfter, action.act);
            if (scene.shown.total < 0) continue;  // ended before the start had shown a total
            const std::string at = std::string(action.name) + ", stopped after write " + std::to_string(stopAfter);
            for (const bool online : {false, true}) {
                Form1Rig next;
                next.After(*scene.run, 3000);
                if (!online) next.Disconnect();
                next.Load();
                next.Run(1500);
                // Off-line the total shown; during the same connection the base under it.
                const Shown restarted = Now(next);
                auto near = [&](const Shown& before) {
                    return online ? std::llabs(restarted.base - before.base) <= 1
                                  : std::llabs(restarted.total - before.total) <= 1;
                };
                EXPECT_TRUE(near(scene.shown) || (scene.meant.total >= 0 && near(scene.meant)))
                    << at << (online ? ", on-line: " : ", off-line: ") << next.Total() << " from a base of "
                    << restarted.base << " s, for " << scene.shown.total << " s shown from " << scene.shown.base
                    << " s, or " << scene.meant.total << " s from " << scene.meant.base << " s";
                // The store now holds the total shown, in the three values.
                const std::string stored = Stored(next, setting::kTotalHours) + ":" +
                                           Stored(next, setting::kTotalMinutes) + ":" +
                                           Stored(next, setting::kTotalSeconds);
                if (Stored(next, setting::kTotalSeconds) != "<none>") {
                    EXPECT_EQ(stored, next.Total()) << at;
                }
            }
        }
    }
}

// The whole value goes before the three: when the three change, the store has the total being
// written, and the one it replaces, before their first write.
TEST(StoredTotal, TheWholeValueIsWrittenFirstAtEveryChangeOfTheTotal) {
    Form1Rig q;
    Store(q, setting::kTotalHours, "0");
    Store(q, setting::kTotalMinutes, "59");
    Store(q, setting::kTotalSeconds, "59");
    q.Load();
    q.Connect();
    q.w.settings.logWrites = true;
    q.Run(1500);
    const auto& log = q.w.settings.writeLog;
    auto is = [](const doubles::MemorySettings::Key& k, const core::SettingKey& key) {
        return k == doubles::MemorySettings::Key{key.app, key.section, key.key};
    };
    std::size_t hours = log.size(), whole = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (is(log[i], setting::kTotalHours) && hours == log.size()) hours = i;
        if (is(log[i], setting::kTotalWhole) && whole == log.size()) whole = i;
    }
    ASSERT_LT(hours, log.size());
    EXPECT_LT(whole, hours);
    EXPECT_EQ(Stored(q, setting::kTotalWhole), "1:0:0|0:59:59");
    EXPECT_EQ(q.Total(), "1:0:0");
}

// The three written by another program after the whole value (an older version, an edit of the
// registry): the start keeps them.
TEST(StoredTotal, ThreeValuesWrittenSinceByAnotherProgramAreKept) {
    Form1Rig q;
    Store(q, setting::kTotalHours, "3");
    Store(q, setting::kTotalMinutes, "10");
    Store(q, setting::kTotalSeconds, "5");
    Store(q, setting::kTotalWhole, "1:0:0|0:59:59");
    q.Load();
    EXPECT_EQ(q.Total(), "3:10:5");
    q.w.line.online = true;
    q.f.cmdAdd1_Click();
    EXPECT_EQ(Stored(q, setting::kTotalWhole), "3:10:6|3:10:5");
}

// A base in the checkpoint whose three values were cut short is taken from the whole base.
TEST(StoredTotal, ASessionGoesOnFromTheWholeBaseWhenTheThreeDisagree) {
    const Scene scene = RunUntilStopped(-1, nullptr);
    Form1Rig& q = *scene.run;
    ASSERT_EQ(Stored(q, setting::kSessionBase), "0:59:58");
    Store(q, setting::kSessionBaseHours, "7");  // as if the run had ended after this write only
    Store(q, setting::kSessionBase, "7:0:0");
    Store(q, setting::kSessionBaseMinutes, "59");
    Form1Rig next;
    next.After(q, 1000);
    next.Load();
    next.Run(1500);
    EXPECT_EQ(Seconds(next) - LengthSeconds(next), 7 * 3600) << next.Total();
    for (const char* damaged : {"", "7:0", "x"}) {
        Form1Rig again;
        again.After(q, 1000);
        Store(again, setting::kSessionBase, damaged);
        again.Load();
        again.Run(1500);
        EXPECT_EQ(Seconds(again) - LengthSeconds(again), 7 * 3600 + 59 * 60 + 58) << damaged << " " << again.Total();
    }
}

}  // namespace
