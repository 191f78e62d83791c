// Runs that end without a word (killed, a crash, a power cut) or with the quit command while the
// dial-up connection goes on, and the user's changes of the date and time: the total counts the
// connection once, and the board holds one record for it with its true beginning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Form1Rig.h"

namespace {

using rig::Form1Rig;

std::int64_t Seconds(const Form1Rig& q) { return q.TotalSeconds(); }
std::int64_t StoredSeconds(const Form1Rig& q) { return q.StoredTotalSeconds(); }

// The connection's own age at the present moment of a run, in whole seconds.
std::int64_t ConnectedSeconds(const Form1Rig& q) { return (q.timeBase + q.loop.Now() - q.connectedAt) / 1000; }

// The first run: a stored total of 1 H 2 min 39 s, an enabled board with one earlier session,
// and a dial-up connection made now. Answers once the session counts.
std::unique_ptr<Form1Rig> FirstRun(std::int64_t runMs) {
    auto q = std::make_unique<Form1Rig>();
    q->w.settings.Set(setting::kBoardFlag, "1");
    q->w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
    q->w.settings.Set(setting::kTotalHours, "1");
    q->w.settings.Set(setting::kTotalMinutes, "2");
    q->w.settings.Set(setting::kTotalSeconds, "39");
    q->Load();
    q->Connect();
    q->Run(runMs);
    return q;
}

constexpr std::int64_t kBase = 3600 + 2 * 60 + 39;

TEST(Restart, KillsDuringOneConnectionCountItOnceInOneRecordWithItsTrueBeginning) {
    auto q = FirstRun(14'500);
    const std::string begin = q->Began();
    ASSERT_EQ(q->Hb(), "A // B // 0 H 5 min. 0 s. // " + begin);
    ASSERT_EQ(Seconds(*q), kBase + 14);
    // Gaps between the kill and the next start, and how long each run lasts: some end before
    // their session has gone on, one within the first millisecond.
    const std::pair<std::int64_t, std::int64_t> runs[] = {
        {3000, 4200}, {0, 700}, {12'000, 2500}, {500, 1}, {60'000, 1800}, {200, 30'000},
    };
    for (const auto& [gap, length] : runs) {
        auto next = std::make_unique<Form1Rig>();
        next->After(*q, gap);
        next->Load();
        next->Run(length);
        q = std::move(next);
        const std::string hb = q->Hb();
        EXPECT_EQ(hb, "A // B // 0 H 5 min. 0 s. // " + begin) << "gap " << gap << " run " << length;
        if (q->f.InSession()) {
            EXPECT_LE(std::llabs(Seconds(*q) - (kBase + ConnectedSeconds(*q))), 1)
                << q->Total() << " after " << ConnectedSeconds(*q) << " s connected";
            EXPECT_EQ(q->Rows().size(), 2u);
            EXPECT_EQ(q->Row(1)[0], begin);
        }
    }
    // The connection ends: one record, from its true beginning, as long as the connection was.
    q->Run(1500);
    const std::int64_t connected = ConnectedSeconds(*q);
    q->Disconnect();
    q->Run(1);
    const auto fields = Form1Rig::Fields(q->Hb());
    ASSERT_EQ(fields.size(), 6u) << q->Hb();
    EXPECT_EQ(fields[3], begin);
    EXPECT_EQ(fields[4], q->f.Label6.Caption());
    const std::int64_t h = connected / 3600, m = connected / 60 % 60, s = connected % 60;
    EXPECT_EQ(fields[5], std::to_string(h) + " H " + std::to_string(m) + " min. " + std::to_string(s) + " s.");
    EXPECT_LE(std::llabs(Seconds(*q) - (kBase + connected)), 1) << q->Total();
    for (const core::SettingKey& key : {setting::kSessionBegin, setting::kSessionHandle, setting::kSessionBaseSeconds})
        EXPECT_EQ(q->Stored(key), "") << key.key;
}

// The run killed, the next one starts elsewhere: off-line, on a new connection, or on a new one
// that happens to get the same handle. The old record is closed with its checkpoint and the new
// connection is counted from the total stored, as any other.
TEST(Restart, AStartWithoutTheSameConnectionClosesTheRecordAndCountsAsBefore) {
    enum class Then { Offline, NewHandle, SameHandleRedialed };
    for (Then then : {Then::Offline, Then::NewHandle, Then::SameHandleRedialed}) {
        auto q = FirstRun(10'500);
        const std::string begin = q->Began();
        const std::string lastEnd = Form1Rig::Stamp(10'000);
        ASSERT_EQ(q->Total(), "1:2:49");
        Form1Rig next;
        next.After(*q, 20'000);
        if (then == Then::Offline) {
            next.Disconnect();
        } else {
            if (then == Then::NewHandle) next.w.line.handle = 0x9999;
            next.connectedAt = next.timeBase - 4000;  // made 4 s ago
            next.SetClocks(0);
        }
        next.Load();
        const std::string closed = "A // B // 0 H 5 min. 0 s. // " + begin + " // " + lastEnd + " // 0 H 0 min. 10 s.";
        EXPECT_EQ(next.Hb(), closed) << static_cast<int>(then);
        next.Run(1500);
        if (then == Then::Offline) {
            EXPECT_EQ(next.Total(), "1:2:49");
            EXPECT_EQ(next.Hb(), closed);
        } else {
            EXPECT_EQ(next.Total(), "1:2:54") << static_cast<int>(then);  // 49 s + the new 5 s
            EXPECT_EQ(next.Hb(), closed + " // " + next.Began());
        }
    }
}

// Quitting on-line records the session; a start during the same connection takes that end back
// and goes on, so the connection is neither counted twice nor split into two records.
TEST(Restart, AQuitOnLineThenAStartDuringTheSameConnectionReopensItsRecord) {
    auto q = FirstRun(8500);
    const std::string begin = q->Began();
    q->w.app.answers = {ui::vbYes};
    q->f.tEXIT_Click();
    ASSERT_EQ(q->Hb(), "A // B // 0 H 5 min. 0 s. // " + begin + " // " + Form1Rig::Stamp(8500) +
                           " // 0 H 0 min. 8 s.");
    Form1Rig next;
    next.After(*q, 5000);
    next.Load();
    EXPECT_EQ(next.Hb(), "A // B // 0 H 5 min. 0 s. // " + begin);
    EXPECT_EQ(next.Rows(), (std::vector<std::vector<std::string>>{{begin, "", ""}, {"A", "B", "0 H 5 min. 0 s."}}));
    next.Run(2500);
    EXPECT_EQ(Seconds(next), kBase + 15);
    next.Disconnect();
    next.Run(1);
    EXPECT_EQ(next.Hb(), "A // B // 0 H 5 min. 0 s. // " + begin + " // " + next.f.Label6.Caption() +
                             " // 0 H 0 min. 15 s.");
}

// The connection ends, or the program quits, before the session found at the start could go on:
// seen by a tick before the clock changes, or by the very tick at which it changes, whose change
// comes first. Either way the session is closed as its checkpoint left it, and nothing else is
// recorded or counted.
TEST(Restart, ASessionLeftWaitingIsClosedWhenItsConnectionEnds) {
    for (const bool atTheClocksChange : {false, true}) {
        SCOPED_TRACE(atTheClocksChange ? "off-line at the clock's change" : "off-line before the clock changes");
        auto q = FirstRun(6500);
        const std::string begin = q->Began();
        Form1Rig next;
        next.After(*q, 2000);
        next.Load();
        next.Run(300);  // still waiting for the clock to change
        ASSERT_FALSE(next.f.InSession());
        // To the last tick before the clock's change.
        if (atTheClocksChange) next.Run(999 - (next.timeBase + next.loop.Now()) % 1000);
        next.Disconnect();
        next.Run(1);
        ASSERT_EQ(next.Stamp(next.timeBase + next.loop.Now()) != next.Stamp(next.timeBase + next.loop.Now() - 1),
                  atTheClocksChange);
        const std::string closed =
            "A // B // 0 H 5 min. 0 s. // " + begin + " // " + Form1Rig::Stamp(6000) + " // 0 H 0 min. 6 s.";
        EXPECT_EQ(next.Hb(), closed);
        EXPECT_EQ(next.Row(1), (std::vector<std::string>{begin, Form1Rig::Stamp(6000), "0 H 0 min. 6 s."}));
        EXPECT_EQ(next.Rows().size(), 2u);
        EXPECT_EQ(next.Total(), "1:2:45");
        EXPECT_EQ(next.StoredTotalSeconds(), kBase + 6);
        EXPECT_EQ(next.Stored(setting::kSessionBegin), "");
        // The next connection is a session of its own.
        next.Connect(3000);
        next.Run(1500);
        EXPECT_EQ(next.Hb(), closed + " // " + next.Began());
        EXPECT_EQ(next.Total(), "1:2:49");
    }
}

// The connection's reported duration runs behind the clock, by more or less than in the run
// before: a start during the same connection still goes on with its record, counts the
// connection once, and the stored total never goes back.
TEST(Restart, ADurationRunningBehindTheClockIsStillTheSameConnection) {
    struct Case {
        std::int64_t lagThen, lagNow;
        bool quit;  // quit on-line, or killed
    };
    const Case cases[] = {
        {0, 2500, true}, {0, 2500, false}, {0, 30'000, true}, {3000, 0, false}, {2000, 2000, true}, {0, 0, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.lagThen) + " then " + std::to_string(c.lagNow) +
                                 (c.quit ? " after a quit" : " after a kill");
        auto q = std::make_unique<Form1Rig>();
        q->lagMs = c.lagThen;
        q->w.settings.Set(setting::kBoardFlag, "1");
        q->w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
        q->w.settings.Set(setting::kTotalSeconds, "0");
        q->Load();
        q->Connect(120'000);
        q->Run(60'500);
        if (c.quit) {
            q->w.app.answers = {ui::vbYes};
            q->f.tEXIT_Click();
        }
        const std::int64_t storedThen = StoredSeconds(*q);
        Form1Rig next;
        next.lagMs = c.lagNow;
        next.After(*q, 3000);
        next.Load();
        EXPECT_EQ(next.Hb(), "A // B // 0 H 5 min. 0 s. // " + q->Began()) << name;
        std::int64_t stored = storedThen;
        for (int second = 0; second < 40; ++second) {
            next.Run(1000);
            EXPECT_GE(StoredSeconds(next), stored) << name << ", second " << second << ": " << next.Total();
            stored = StoredSeconds(next);
        }
        EXPECT_EQ(next.Rows().size(), 2u) << name;
        // Counted once: the connection's age less what the reading lags.
        const std::int64_t counted = ConnectedSeconds(next) - (c.lagNow + 999) / 1000;
        EXPECT_LE(std::llabs(Seconds(next) - counted), 1) << name << ": " << next.Total() << " for " << counted;
    }
}

// The checkpoint's beginning of the connection is the earliest its readings gave: a reading that
// lags puts the beginning later, and the next start takes the beginning plus the stored length
// for a moment the connection was there, which must never be later than the truth.
TEST(Restart, TheCheckpointKeepsTheEarliestBeginningTheReadingsGave) {
    Form1Rig q;
    q.lagMs = 3000;
    q.Load();
    q.Connect(10'000);  // made at tick count 4 990 000
    q.Run(2500);
    EXPECT_EQ(q.Stored(setting::kSessionSince), "4993000");
    q.lagMs = 0;
    q.Run(2000);
    EXPECT_EQ(q.Stored(setting::kSessionSince), "4990000");
    q.lagMs = 5000;
    q.Run(2000);
    EXPECT_EQ(q.Stored(setting::kSessionSince), "4990000");
    EXPECT_EQ(q.Stored(setting::kSessionHandle), std::to_string(q.w.line.handle));
}

// Killed in the session's first second, when the stored length is still "0 H 0 min. 0 s.", then
// started with the reading a little behind: the length's seconds are whole, the reading they came
// from up to a second later, so the same connection is still known.
TEST(Restart, AKillInTheSessionsFirstSecondStillFindsTheSameConnection) {
    for (const std::int64_t lagNow : {0, 200, 900}) {
        Form1Rig q;
        q.w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
        q.Load();
        q.Run(300);
        q.Connect();
        q.Run(900);
        ASSERT_EQ(q.Stored(setting::kSessionDuration), "0 H 0 min. 0 s.");
        Form1Rig next;
        next.lagMs = lagNow;
        next.After(q, 500);
        next.Load();
        next.Run(1500);
        EXPECT_EQ(next.Hb(), "A // B // 0 H 5 min. 0 s. // " + q.Began()) << lagNow;
    }
}

// A connection older than 49.7 days: its duration wrapped while no run watched it. The next start
// counts the wrap, goes on with the record, and the record's length is the connection's.
TEST(Restart, AWrapMadeWhileNoRunWatchedIsCounted) {
    constexpr std::int64_t kWrapMs = std::int64_t{1} << 32;
    auto q = std::make_unique<Form1Rig>();
    q->w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
    q->Load();
    q->Connect(kWrapMs - 5000);
    q->Run(3500);  // killed 1.5 s before the wrap
    Form1Rig next;
    next.After(*q, 10'000);
    next.Load();
    next.Run(2500);
    EXPECT_EQ(next.Hb(), "A // B // 0 H 5 min. 0 s. // " + q->Began());
    EXPECT_LE(std::llabs(Seconds(next) - ConnectedSeconds(next)), 1) << next.Total();
    EXPECT_EQ(next.f.Label9.Caption(), "1193");
    next.Disconnect();
    next.Run(1);
    const auto fields = Form1Rig::Fields(next.Hb());
    ASSERT_EQ(fields.size(), 6u) << next.Hb();
    EXPECT_EQ(fields[5], "1193 H 2 min. 57 s.");  // 47.3 s at the wrap, read 10.5 s later
    EXPECT_EQ(next.Total(), "1193:2:57");
}

// The board cleared during the session, then the run killed: the running session stayed as the
// only record, and the next start goes on with it, counting from its base.
TEST(Restart, ABoardClearedBeforeTheKillKeepsTheSessionAsItsOnlyRecord) {
    auto q = FirstRun(5500);
    q->w.app.answers = {ui::vbYes};
    q->f.resetHB_Click();
    q->Run(2000);
    ASSERT_EQ(q->Hb(), q->Began());
    Form1Rig next;
    next.After(*q, 1000);
    next.Load();
    next.Run(1500);
    EXPECT_EQ(next.Hb(), q->Began());
    EXPECT_EQ(next.Rows().size(), 1u);
    EXPECT_LE(std::llabs(Seconds(next) - (kBase + ConnectedSeconds(next))), 1) << next.Total();
}

// The HB text lost the session's beginning (edited in the HB editor) before the kill: the
// session goes on counting from its base, and a new record carries its true beginning.
TEST(Restart, ABeginningLostFromTheTextComesBackWithTheSession) {
    auto q = FirstRun(5500);
    q->f.Text1.SetText("");
    q->Run(2000);
    ASSERT_EQ(q->Hb(), "");
    Form1Rig next;
    next.After(*q, 1000);
    next.Load();
    next.Run(1500);
    EXPECT_EQ(next.Hb(), q->Began());
    EXPECT_LE(std::llabs(Seconds(next) - (kBase + ConnectedSeconds(next))), 1) << next.Total();
}

// A damaged checkpoint cannot say which connection it was: the run is handled as one on another
// connection, never stopped, and the board stays in groups of three.
TEST(Restart, ADamagedCheckpointIsTakenForAnotherConnection) {
    const std::string megabyte(1 << 20, '7');
    const core::SettingKey& handle = setting::kSessionHandle;
    const core::SettingKey& since = setting::kSessionSince;
    const std::pair<core::SettingKey, std::string> damages[] = {
        {handle, ""}, {handle, "x"}, {handle, megabyte}, {since, ""}, {since, "abc"},
        {since, "-5"}, {since, "1E+300"}, {since, megabyte},
    };
    for (const auto& [setting, value] : damages) {
        const char* key = setting.key;
        auto q = FirstRun(3500);
        q->w.settings.Set(setting, value);
        Form1Rig next;
        next.After(*q, 1000);
        next.Load();
        next.Run(1500);
        const auto fields = Form1Rig::Fields(next.Hb());
        EXPECT_EQ(fields.size(), 7u) << key << " " << value.substr(0, 20);
        EXPECT_TRUE(next.f.InSession()) << key;
    }
    // Damaged bases are counted as any damaged total field is: as 0.
    auto q = FirstRun(3500);
    q->w.settings.Set(setting::kSessionBaseHours, "abc");
    q->w.settings.Set(setting::kSessionBase, "abc");  // no whole base to prefer
    Form1Rig next;
    next.After(*q, 1000);
    next.Load();
    next.Run(1500);
    EXPECT_LE(std::llabs(Seconds(next) - (2 * 60 + 39 + ConnectedSeconds(next))), 1) << next.Total();
}

// The user sets the date and time back or forward by hours during a session: the total comes
// from the connection's own duration and does not move; the record's end stamp shows the clock
// as it was set, and its duration the time really connected. A kill after the change still finds
// the same connection, which is told by the system's tick count, not by the clock.
TEST(Clock, SettingTheClockBackOrForwardChangesTheStampsNotTheTotal) {
    for (const std::int64_t shift : {-3 * 3600 * 1000LL, 5 * 3600 * 1000LL}) {
        auto q = FirstRun(5500);
        const std::string begin = q->Began();
        q->clockShift = shift;
        q->Run(5000);
        EXPECT_EQ(q->Total(), "1:2:49") << shift;
        Form1Rig next;
        next.After(*q, 2000);
        next.Load();
        next.Run(3000);
        const std::int64_t counted = Seconds(next) - kBase;
        EXPECT_LE(std::llabs(counted - ConnectedSeconds(next)), 1) << shift << " " << next.Total();
        next.Disconnect();
        next.Run(1);
        const auto fields = Form1Rig::Fields(next.Hb());
        ASSERT_EQ(fields.size(), 6u) << next.Hb();
        EXPECT_EQ(fields[3], begin);
        EXPECT_EQ(fields[4], Form1Rig::Stamp(next.timeBase + next.loop.Now() + shift));
        EXPECT_EQ(fields[5], "0 H 0 min. " + std::to_string(counted) + " s.");
    }
}

}  // namespace
