// Sleep and wake: before the computer sleeps the session and the total are stored; on waking the
// line is probed at once. A connection that did not survive the sleep is recorded with the end and
// length it had before the sleep, not the time of the wake; one that survived goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Form1Rig.h"

namespace {

using rig::Form1Rig;
namespace setting = core::setting;

std::string Stored(const Form1Rig& q, const core::SettingKey& key) { return q.Stored(key); }

void Sleep(Form1Rig& q, std::int64_t ms) { q.Sleep(ms); }

enum class After { Offline, Survived, Redialed };

struct SleepCase {
    const char* name;
    bool dialup;
    After after;
};

TEST(Sleep, AConnectionLostDuringTheSleepEndsBeforeItOneThatSurvivedGoesOn) {
    const SleepCase cases[] = {
        {"dial-up, off-line after", true, After::Offline},
        {"dial-up, the same connection after", true, After::Survived},
        {"dial-up, another connection on the same handle after", true, After::Redialed},
        {"without statistics, off-line after", false, After::Offline},
        {"without statistics, on-line after", false, After::Survived},
    };
    for (const SleepCase& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kHbText.app, setting::kHbText.section, setting::kHbText.key, "A // B // 0 H 5 min. 0 s.");
        q.Load();
        if (c.dialup) {
            q.Connect();
        } else {
            q.w.line.online = true;
        }
        q.Run(5500);
        const std::string begin = Form1Rig::Fields(q.Hb()).back();
        const std::string before = q.f.Label6.Caption();
        const std::string total = q.Total();
        const std::string length = c.dialup ? "0 H 0 min. 5 s." : "0 H 0 min. 0 s.";

        q.f.RaisePower(ui::PowerChange::Suspending);
        EXPECT_EQ(Stored(q, setting::kSessionEnd), before) << c.name;
        EXPECT_EQ(Stored(q, setting::kSessionDuration), length) << c.name;
        q.Run(700);  // the moments before the sleep: the tick stands still
        if (c.after == After::Offline) q.Disconnect();
        if (c.after == After::Redialed) q.connectedAt = q.timeBase + q.loop.Now() + 600'000 - 2000;
        Sleep(q, 600'000);
        q.f.RaisePower(ui::PowerChange::Resumed);
        q.f.RaisePower(ui::PowerChange::Resumed);  // both notices of one wake
        q.Run(1500);

        const std::string closed = "A // B // 0 H 5 min. 0 s. // " + begin + " // " + before + " // " + length;
        switch (c.after) {
            case After::Offline:
                EXPECT_EQ(q.Hb(), closed) << c.name;
                EXPECT_EQ(q.Row(1), (std::vector<std::string>{begin, before, length})) << c.name;
                EXPECT_EQ(q.Total(), total) << c.name;
                EXPECT_FALSE(q.f.InSession()) << c.name;
                break;
            case After::Survived:
                EXPECT_EQ(q.Hb(), "A // B // 0 H 5 min. 0 s. // " + begin) << c.name;
                EXPECT_TRUE(q.f.InSession()) << c.name;
                EXPECT_EQ(q.Row(1)[1], q.f.Label6.Caption()) << c.name;
                // A dial-up connection counts from its own duration, which ran on while asleep.
                EXPECT_EQ(q.Total(), c.dialup ? "0:10:7" : total) << c.name;
                break;
            case After::Redialed:
                EXPECT_EQ(q.Hb(), closed + " // " + q.Began()) << c.name;
                EXPECT_EQ(q.Total(), "0:0:8") << c.name;  // 5 s before the sleep, 3 s of the new one
                break;
        }
    }
}

// A dial-up session of `ms`, then the notice of the sleep: answers the session's beginning and the
// clock before the sleep.
std::pair<std::string, std::string> AsleepAfter(Form1Rig& q, std::int64_t ms) {
    q.Load();
    q.Connect();
    q.Run(ms);
    const std::string begin = q.Began();
    const std::string before = q.f.Label6.Caption();
    q.f.RaisePower(ui::PowerChange::Suspending);
    return {begin, before};
}

// Killed (or the power cut) while asleep: the checkpoint stored at the notice closes the record at
// the next start with its end before the sleep.
TEST(Sleep, AKillDuringTheSleepClosesTheRecordWithItsEndBeforeTheSleep) {
    Form1Rig q;
    const auto [begin, before] = AsleepAfter(q, 3500);
    Form1Rig next;
    next.After(q, 3'600'000);
    next.Disconnect();
    next.Load();
    EXPECT_EQ(next.Hb(), begin + " // " + before + " // 0 H 0 min. 3 s.");
    EXPECT_EQ(next.Total(), "0:0:3");
}

// The wake's notice never came: once the ticks have seen the clock change for half a minute, the
// program probes the line as at a wake; until then the session stands as it was.
TEST(Sleep, AWakeWithoutItsNoticeIsFoundWithinHalfAMinute) {
    Form1Rig q;
    const auto [begin, before] = AsleepAfter(q, 4500);
    Sleep(q, 60'000);
    q.Disconnect();
    q.Run(20'000);
    EXPECT_TRUE(q.f.InSession());
    EXPECT_EQ(q.Hb(), begin);
    q.Run(12'000);
    EXPECT_FALSE(q.f.InSession());
    EXPECT_EQ(q.Hb(), begin + " // " + before + " // 0 H 0 min. 4 s.");
}

// A notice before the start has finished, or a wake without a sleep, changes nothing.
TEST(Sleep, AWakeWithoutASleepChangesNothing) {
    Form1Rig q;
    q.f.RaisePower(ui::PowerChange::Suspending);
    q.Load();
    q.Connect();
    q.Run(2500);
    q.f.RaisePower(ui::PowerChange::Resumed);
    q.Run(1000);
    EXPECT_TRUE(q.f.InSession());
    EXPECT_EQ(q.Total(), "0:0:3");
    EXPECT_EQ(q.Hb(), q.Began());
}

}  // namespace
