// Count Every Connection: on, the time on-line without dial-up statistics counts by the system's
// awake time (never the date and time, never a sleep), a dial-up duration counts as ever, and a
// second on-line counts once whichever connections carry it. Off, nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Form1Rig.h"

namespace {

using rig::Form1Rig;

std::int64_t Seconds(const Form1Rig& q) { return q.TotalSeconds(); }
std::int64_t StoredSeconds(const Form1Rig& q) { return q.StoredTotalSeconds(); }

std::string Length(std::int64_t s) {
    return std::to_string(s / 3600) + " H " + std::to_string(s / 60 % 60) + " min. " + std::to_string(s % 60) + " s.";
}

// Loads with the option as stored, then goes on-line through a card (no dial-up statistics).
void OnLineThroughACard(Form1Rig& q, bool countEvery) {
    if (countEvery) q.w.settings.Set(setting::kCountEvery, "1");
    q.Load();
    q.w.line.online = true;
}

// A dial-up connection (a VPN) over the line already on-line, made `agoMs` before now.
void DialUpOver(Form1Rig& q, std::int64_t agoMs = 0) {
    q.w.line.dialup = true;
    q.connectedAt = q.timeBase + q.loop.Now() - agoMs;
    q.SetClocks(q.loop.Now());
}

TEST(CountEvery, TheStoredChoiceIsOnOnlyFor1) {
    const std::optional<std::string> stored[] = {std::nullopt, "0", "", "2", " 1", "1 ", "on", "yes", "1"};
    for (const auto& value : stored) {
        Form1Rig q;
        if (value) q.w.settings.Set(setting::kCountEvery, *value);
        q.Load();
        const bool on = value == "1";
        EXPECT_EQ(q.f.CountsEvery(), on) << value.value_or("<absent>");
        EXPECT_EQ(q.f.countEvery.Checked(), on) << value.value_or("<absent>");
        EXPECT_EQ(q.Stored(setting::kCountEvery), value.value_or("<none>")) << "the start writes nothing";
    }
}

TEST(CountEvery, EachClickSwitchesChecksAndStoresTheChoice) {
    Form1Rig q;
    q.Load();
    q.f.countEvery.RaiseClick();
    EXPECT_TRUE(q.f.CountsEvery());
    EXPECT_TRUE(q.f.countEvery.Checked());
    EXPECT_EQ(q.Stored(setting::kCountEvery), "1");
    q.f.countEvery.RaiseClick();
    EXPECT_FALSE(q.f.CountsEvery());
    EXPECT_FALSE(q.f.countEvery.Checked());
    EXPECT_EQ(q.Stored(setting::kCountEvery), "0");
}

// On-line through a card for 10.5 s, then off-line: on, the session and the total have 10 s and the
// alarm's copies follow; off, as ever, nothing is counted and the record has no length.
TEST(CountEvery, OnLineWithoutStatisticsCountsTheAwakeTimeOnlyWhenOn) {
    for (const bool on : {false, true}) {
        Form1Rig q;
        q.w.settings.Set(setting::kTotalMinutes, "59");
        q.w.settings.Set(setting::kTotalSeconds, "55");
        OnLineThroughACard(q, on);
        q.Run(10'500);
        const std::int64_t counted = on ? 10 : 0;
        EXPECT_EQ(Seconds(q), 59 * 60 + 55 + counted) << on;
        EXPECT_EQ(StoredSeconds(q), Seconds(q)) << on;
        EXPECT_EQ(q.f.Label23.Caption(), q.f.Label1.Caption()) << on;
        EXPECT_EQ(q.f.DurationText(), Length(counted)) << on;
        q.w.line.online = false;
        q.Run(1000);
        const auto fields = Form1Rig::Fields(q.Hb());
        ASSERT_EQ(fields.size(), 3u) << q.Hb();
        EXPECT_EQ(fields[2], Length(counted)) << on;
        EXPECT_EQ(q.Row(1)[2], Length(counted)) << on;
    }
}

// The user sets the date and time forward an hour, then back two: the stamps follow the clock,
// the counted time does not.
TEST(CountEvery, SettingTheDateAndTimeChangesNothing) {
    Form1Rig q;
    OnLineThroughACard(q, true);
    q.Run(5'500);
    q.clockShift += 3'600'000;
    q.Run(5'000);
    q.clockShift -= 7'200'000;
    q.Run(5'000);
    EXPECT_EQ(Seconds(q), 15);
    EXPECT_EQ(q.f.DurationText(), Length(15));
}

// The computer sleeps ten minutes: a connection that survived goes on without them; one that did
// not is recorded with what it had before the sleep.
TEST(CountEvery, TheTimeAsleepIsNotOnLine) {
    for (const bool survived : {true, false}) {
        Form1Rig q;
        OnLineThroughACard(q, true);
        q.Run(5'500);
        const std::string before = q.f.Label6.Caption();
        q.f.RaisePower(ui::PowerChange::Suspending);
        EXPECT_EQ(q.Stored(setting::kSessionDuration), Length(5));
        EXPECT_EQ(q.Stored(setting::kSessionEnd), before);
        q.Run(300);  // awake until the sleep takes the computer
        q.Sleep(600'000);
        if (!survived) q.w.line.online = false;
        q.f.RaisePower(ui::PowerChange::Resumed);
        q.Run(4'500);
        if (survived) {
            EXPECT_EQ(Seconds(q), 10) << q.Total();
            EXPECT_TRUE(q.f.InSession());
            EXPECT_EQ(Form1Rig::Fields(q.Hb()).size(), 1u);
        } else {
            EXPECT_EQ(Seconds(q), 5) << q.Total();
            const auto fields = Form1Rig::Fields(q.Hb());
            ASSERT_EQ(fields.size(), 3u) << q.Hb();
            EXPECT_EQ(fields[1], before);
            EXPECT_EQ(fields[2], Length(5));
        }
    }
}

// A VPN over a card: the time is counted once, by the VPN's duration while it runs and by the
// awake time around it. A second may be lost where one hands over to the other, never doubled.
TEST(CountEvery, ADialUpConnectionOverACardCountsEachSecondOnce) {
    // The card first for 100 s, the VPN for 50 s, the card alone again for 20 s.
    {
        Form1Rig q;
        OnLineThroughACard(q, true);
        q.Run(100'500);
        EXPECT_EQ(Seconds(q), 100);
        DialUpOver(q);
        q.Run(50'000);
        EXPECT_GE(Seconds(q), 149);
        EXPECT_LE(Seconds(q), 151);
        q.w.line.dialup = false;
        q.Run(20'000);
        EXPECT_GE(Seconds(q), 168);
        EXPECT_LE(Seconds(q), 171);
        q.w.line.online = false;
        q.Run(1000);
        const auto fields = Form1Rig::Fields(q.Hb());
        ASSERT_EQ(fields.size(), 3u) << "one record for the time on-line: " << q.Hb();
        EXPECT_EQ(fields[2], q.f.DurationText());
    }
    // The VPN already 30 s old at the start: its time before the start counts, as ever; then it
    // ends and the card goes on for 10 s.
    {
        Form1Rig q;
        q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.w.line.online = true;
        DialUpOver(q, 30'000);
        q.Run(10'500);
        EXPECT_EQ(Seconds(q), 40);
        q.w.line.dialup = false;
        q.Run(10'000);
        EXPECT_GE(Seconds(q), 49);
        EXPECT_LE(Seconds(q), 50);
    }
}

// Switched on during a session: it counts from that moment, from the length as it stands; switched
// off, the length stands still and what was counted stays.
TEST(CountEvery, SwitchingDuringASessionTakesEffectFromThatMoment) {
    Form1Rig q;
    OnLineThroughACard(q, false);
    q.Run(10'500);
    EXPECT_EQ(Seconds(q), 0);
    q.f.countEvery.RaiseClick();
    q.Run(20'100);
    EXPECT_EQ(Seconds(q), 20);
    q.f.countEvery.RaiseClick();
    q.Run(10'000);
    EXPECT_EQ(Seconds(q), 20);
    EXPECT_EQ(StoredSeconds(q), 20);
    q.w.line.online = false;
    q.Run(1000);
    EXPECT_EQ(Form1Rig::Fields(q.Hb()).back(), Length(20));
}

// A run killed during a session counted by the awake time: the next start closes the record with
// its last checkpoint and opens a new one; the total keeps what was stored, never counting the time
// no run watched, nor anything twice. Tried at each write of a counted second.
TEST(CountEvery, AKillEndsTheRecordAtItsLastCheckpointAndTheRestartOpensANewOne) {
    // The writes of one counted second: the whole total, the seconds, the end.
    for (long write = 0; write <= 3; ++write) {
        Form1Rig q;
        q.w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
        OnLineThroughACard(q, true);
        q.Run(9'900);
        const std::string begin = Form1Rig::Fields(q.Hb()).back();
        q.w.settings.stopAfter = q.w.settings.writes + write;
        q.Run(600);  // the tenth second
        const std::int64_t shown = Seconds(q);
        ASSERT_EQ(shown, 10);

        Form1Rig next;
        next.After(q, 5'000);
        next.Load();
        EXPECT_GE(Seconds(next), shown - 1) << "kill at write " << write;
        EXPECT_LE(Seconds(next), shown) << "kill at write " << write;
        const std::int64_t restored = Seconds(next);
        next.Run(3'500);
        EXPECT_EQ(Seconds(next), restored + 3) << "kill at write " << write;
        const auto fields = Form1Rig::Fields(next.Hb());
        ASSERT_EQ(fields.size(), 7u) << next.Hb();
        EXPECT_EQ(fields[3], begin);
        // The record has the length the total kept: the total less the session's base.
        EXPECT_EQ(fields[5], Length(restored)) << "kill at write " << write;
        EXPECT_TRUE(next.f.InSession());
    }
}

// Off, a session that nothing counts writes its end once, not every second: the restart after a
// kill closes its record at that end, with its length of nothing, as before.
TEST(CountEvery, OffASessionNothingCountsWritesNoEndEachSecond) {
    Form1Rig q;
    OnLineThroughACard(q, false);
    q.Run(2'500);
    const std::string firstEnd = q.Stored(setting::kSessionEnd);
    const long writes = q.w.settings.writes;
    q.Run(30'000);
    EXPECT_EQ(q.w.settings.writes, writes);
    EXPECT_EQ(q.Stored(setting::kSessionEnd), firstEnd);
    const std::string begin = Form1Rig::Fields(q.Hb()).back();

    Form1Rig next;
    next.After(q, 5'000);
    next.Load();
    const auto fields = Form1Rig::Fields(next.Hb());
    ASSERT_GE(fields.size(), 3u) << next.Hb();
    EXPECT_EQ(fields[0], begin);
    EXPECT_EQ(fields[1], firstEnd);
    EXPECT_EQ(fields[2], Length(0));
}

// On, a counted second without a dial-up connection writes the whole total, the seconds and the
// end: nothing more (the total less the base is the session's length for a restart).
TEST(CountEvery, OnACountedSecondWritesThreeValues) {
    Form1Rig q;
    OnLineThroughACard(q, true);
    q.Run(5'500);
    q.w.settings.logWrites = true;
    q.Run(1'000);
    using Key = doubles::MemorySettings::Key;
    std::vector<Key> expected = {
        doubles::MemorySettings::KeyOf(setting::kTotalWhole),
        doubles::MemorySettings::KeyOf(setting::kTotalSeconds),
        doubles::MemorySettings::KeyOf(setting::kSessionEnd),
    };
    std::vector<Key> written = q.w.settings.writeLog;  // the clock's change and the count's may come apart
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}

}  // namespace
