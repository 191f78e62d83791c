// A connection is counted once whatever carries it and whatever dies: a VPN over a card killed and
// restarted, a VPN dialled or redialled over a line that stays on-line, a duration that reads 0 and
// then jumps to the hours the connection has lasted, the option switched with a VPN up, and the
// end of the Windows session right after the traffic's tick. The traffic display is the real one,
// which looks for a dial-up connection once a second.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Form1Rig.h"
#include "shell/Traffic.h"

namespace {

using rig::Form1Rig;

std::string Length(std::int64_t s) {
    return std::to_string(s / 3600) + " H " + std::to_string(s / 60 % 60) + " min. " + std::to_string(s % 60) + " s.";
}

// The main window with the program's own traffic display.
struct Rig {
    Form1Rig q;
    shell::Traffic traffic{q.f};
};

// A dial-up connection (a VPN) over the line already on-line, on `handle`, made `agoMs` before now.
void DialUpOver(Form1Rig& q, std::uintptr_t handle, std::int64_t agoMs = 0) {
    q.w.line.dialup = true;
    q.w.line.handle = handle;
    q.connectedAt = q.timeBase + q.loop.Now() - agoMs;
    q.SetClocks(q.loop.Now());
}

// The killed program `first` started again as `again` 5 s later with its connection still up;
// the line goes off 3 s after the start.
void RestartedThenOffLine(std::unique_ptr<Rig>& first, Rig& again) {
    again.q.After(first->q, 5'000);
    first.reset();
    again.q.Load();
    again.q.Run(3'000);
    again.q.Disconnect();
    again.q.Run(1'000);
}

std::int64_t BoardSeconds(const Form1Rig& q) {
    std::int64_t sum = 0;
    const auto fields = Form1Rig::Fields(q.Hb());
    for (std::size_t i = 2; i < fields.size(); i += 3) {
        long long h = 0, m = 0, s = 0;
        if (std::sscanf(fields[i].c_str(), "%lld H %lld min. %lld s.", &h, &m, &s) == 3) sum += h * 3600 + m * 60 + s;
    }
    return sum;
}

// What a case ends on: `countedMs` (of the total) within [leastMs, mostMs], the board's lengths
// adding up to the total, and the board holding `fields` fields (three a record). Failures name
// the case's own line.
void ExpectCountedOnce(const Form1Rig& q, std::int64_t countedMs, std::int64_t leastMs, std::int64_t mostMs,
                       std::size_t fields) {
    EXPECT_LE(countedMs, mostMs) << q.Hb();
    EXPECT_GE(countedMs, leastMs) << q.Hb();
    EXPECT_EQ(BoardSeconds(q), q.TotalSeconds()) << q.Hb();
    EXPECT_EQ(Form1Rig::Fields(q.Hb()).size(), fields) << q.Hb();
}
#define EXPECT_COUNTED_ONCE(...)                 \
    do {                                         \
        SCOPED_TRACE("the case's end");          \
        ExpectCountedOnce(__VA_ARGS__);          \
    } while (false)

// 5 s on Wi-Fi, then a VPN (handle 6, its duration from 0) for 31 s; the program killed, started
// again 5 s later with the VPN still up, the line off 3 s after: 44 s on-line, counted once in one
// record, option on or off. With the option on this counted 73 s in two records that overlapped.
TEST(CountedOnce, AVpnOverWiFiKilledAndRestartedIsCountedOnce) {
    for (const bool countEvery : {true, false}) {
        SCOPED_TRACE(countEvery ? "option on" : "option off");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        if (countEvery) q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.w.line.online = true;
        q.Run(5'000);
        DialUpOver(q, 6);
        q.Run(31'000);
        const std::string firstBegin = Form1Rig::Fields(q.Hb()).back();

        Rig again;
        Form1Rig& next = again.q;
        RestartedThenOffLine(first, again);

        // On, the Wi-Fi's 5 s and the VPN's 39 s; off, the VPN's alone, in a record of its own.
        const std::int64_t onLine = countEvery ? 44 : 39;
        EXPECT_LE(next.TotalSeconds(), onLine) << next.Hb();
        EXPECT_GE(next.TotalSeconds(), onLine - 2) << next.Hb();
        EXPECT_EQ(BoardSeconds(next), next.TotalSeconds()) << next.Hb();
        const auto fields = Form1Rig::Fields(next.Hb());
        ASSERT_EQ(fields.size(), countEvery ? 3u : 6u) << next.Hb();
        if (countEvery) {
            EXPECT_EQ(fields[0], firstBegin);
        } else {
            EXPECT_EQ(fields[2], Length(0)) << "the Wi-Fi adds nothing";
            EXPECT_EQ(fields[3], Form1Rig::Stamp(5'000)) << "the VPN's record begins when it did";
        }
        EXPECT_EQ(next.Stored(setting::kSessionHandle), "");
        const std::string offset = next.Stored(setting::kSessionOffset);
        EXPECT_TRUE(offset == "" || offset == "<none>") << "an offset left behind: " << offset;
    }
}

// The option off, a LAN on-line, then a VPN dialled over it, hung up and redialled on the same
// handle: each dial-up connection is found within a second, counted from its own beginning and
// recorded on its own; the LAN's time before adds nothing.
TEST(CountedOnce, AVpnDialledOverALanIsFoundWithinASecondAndCountedFromItsBeginning) {
    Rig r;
    Form1Rig& q = r.q;
    q.Load();
    q.w.line.online = true;
    q.Run(10'300);
    DialUpOver(q, 7);
    q.Run(1'000);
    EXPECT_EQ(q.f.DurationText(), Length(0)) << "not yet a second old";
    q.Run(1'000);
    EXPECT_GE(q.TotalSeconds(), 1);
    EXPECT_LE(q.TotalSeconds(), 2);
    q.Run(20'000);
    EXPECT_GE(q.TotalSeconds(), 21);
    EXPECT_LE(q.TotalSeconds(), 22);
    auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 4u) << q.Hb();
    EXPECT_EQ(fields[2], Length(0));
    EXPECT_EQ(fields[3], Form1Rig::Stamp(10'300)) << "the VPN's own beginning";

    // Hung up, the LAN on: the VPN's record stays as it was; redialled on the same handle.
    q.w.line.dialup = false;
    q.Run(5'000);
    const std::int64_t before = q.TotalSeconds();
    DialUpOver(q, 7);
    q.Run(12'000);
    EXPECT_GE(q.TotalSeconds(), before + 11);
    EXPECT_LE(q.TotalSeconds(), before + 12);
    q.w.line.online = false;
    q.w.line.dialup = false;
    q.Run(1'000);
    fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 9u) << q.Hb();
    EXPECT_EQ(fields[6], Form1Rig::Stamp(37'300)) << "the second VPN's own beginning";
    EXPECT_EQ(BoardSeconds(q), q.TotalSeconds()) << q.Hb();
}

// On-line through a dial-up connection (handle 7) whose duration reads 0 for a while, then
// 3,725.5 s on the same handle: one connection, one record, its beginning as first written,
// whenever the jump comes against the ticks and the clock's changes.
TEST(CountedOnce, ADurationThatJumpsAheadOnTheSameHandleIsOneConnection) {
    const std::int64_t jumps[] = {1, 400, 999, 1000, 1001, 1600, 2000, 2999, 3000, 3500, 4001, 7250};
    for (const std::int64_t before : {0, 250, 700}) {
        for (const std::int64_t jump : jumps) {
            SCOPED_TRACE("connected at " + std::to_string(before) + " ms, the jump " + std::to_string(jump) +
                         " ms later");
            Rig r;
            Form1Rig& q = r.q;
            q.w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
            q.Load();
            q.Run(before);
            q.w.line.handle = 7;
            q.lagMs = 1'000'000'000;  // the duration reads 0
            q.Connect();
            std::string firstBegin;
            for (std::int64_t ms = 0; ms < jump; ++ms) {
                q.Run(1);
                if (firstBegin.empty() && Form1Rig::Fields(q.Hb()).size() == 4) firstBegin = Form1Rig::Fields(q.Hb())[3];
            }
            q.lagMs = 0;
            q.connectedAt = q.timeBase + q.loop.Now() - 3'725'500;
            for (std::int64_t ms = 0; ms < 5'000; ++ms) {
                q.Run(1);
                if (firstBegin.empty() && Form1Rig::Fields(q.Hb()).size() == 4) firstBegin = Form1Rig::Fields(q.Hb())[3];
            }
            q.Disconnect();
            q.Run(1);
            const auto fields = Form1Rig::Fields(q.Hb());
            ASSERT_EQ(fields.size(), 6u) << q.Hb();
            EXPECT_EQ(fields[3], firstBegin);
            // 3,725.5 s and the 5 s since, as the last reading of the traffic's tick had them.
            const std::int64_t length = q.TotalSeconds();
            EXPECT_TRUE(length == 3729 || length == 3730) << length;
            EXPECT_EQ(fields[5], Length(length)) << q.Hb();
        }
    }
}

// Count Every Connection switched off and on while a VPN over a card counts the session, the
// program killed a moment after each switch and started again with the VPN up: the VPN goes on
// from where it counted, and nothing is counted twice.
TEST(CountedOnce, SwitchingTheOptionWithAVpnUpThenAKillCountsItOnce) {
    for (const bool startOn : {true, false}) {
        SCOPED_TRACE(startOn ? "switched off, then killed" : "switched on, then killed");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        if (startOn) q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.w.line.online = true;
        q.Run(6'000);
        DialUpOver(q, 6);
        q.Run(10'500);
        q.f.countEvery.RaiseClick();
        q.Run(300);  // killed within the second of the switch
        const std::int64_t shown = q.TotalSeconds();

        Rig again;
        Form1Rig& next = again.q;
        next.After(q, 4'000);
        first.reset();
        next.Load();
        next.Run(6'000);
        // Counted before: 16 s on, the VPN's 10 s off; since, the VPN's 4 s gap and 6 s.
        EXPECT_GE(next.TotalSeconds(), shown + 9) << next.Hb();
        EXPECT_LE(next.TotalSeconds(), shown + 10) << next.Hb();
        next.Disconnect();
        next.Run(1'000);
        EXPECT_EQ(BoardSeconds(next), next.TotalSeconds()) << next.Hb();
    }
}

// A damaged offset in the checkpoint of a VPN that counts the session: the start goes on with the
// VPN, never counting more than its time and what was counted before, and never going back.
TEST(CountedOnce, ADamagedOffsetNeverCountsMore) {
    const char* offsets[] = {"abc", "1E+300", "-1E+300", "99999", "-99999", "1,5", "NaN"};
    for (const char* offset : offsets) {
        SCOPED_TRACE(std::string("offset \"") + offset + "\"");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.w.line.online = true;
        q.Run(5'000);
        DialUpOver(q, 6);
        q.Run(10'500);
        ASSERT_FALSE(q.Stored(setting::kSessionOffset).empty());
        const std::int64_t stored = q.StoredTotalSeconds();

        Rig again;
        Form1Rig& next = again.q;
        next.After(q, 2'000);
        first.reset();
        next.w.settings.Set(setting::kSessionOffset, offset);
        next.Load();
        next.Run(3'000);
        EXPECT_GE(next.TotalSeconds(), stored);
        EXPECT_LE(next.TotalSeconds(), stored + 5) << next.Hb();
        next.Disconnect();
        next.Run(1'000);
        EXPECT_EQ(BoardSeconds(next), next.TotalSeconds()) << next.Hb();
    }
}

// A card handed over to a VPN within one second: the VPN's record begins on the clock text the
// card's began with, and the board still shows both, each with its own end.
TEST(CountedOnce, TwoRecordsBegunOnOneClockTextEachHaveTheirRow) {
    Rig r;
    Form1Rig& q = r.q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.Load();
    q.Run(200);
    q.w.line.online = true;
    q.Run(900);  // the card's session begins at 10:00:01
    DialUpOver(q, 6, 50);  // the VPN began at 10:00:01 too
    q.Run(4'000);
    q.Disconnect();
    q.Run(1);
    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 6u) << q.Hb();
    EXPECT_EQ(fields[0], fields[3]);
    EXPECT_EQ(q.Rows(), (std::vector<std::vector<std::string>>{{fields[3], fields[4], fields[5]},
                                                                 {fields[0], fields[1], fields[2]}}));
}

// The Windows session ends (log-off or shutdown) right after the traffic's tick read one more
// second, before the tick of the line counted it: the record and the total agree.
TEST(CountedOnce, TheEndOfTheWindowsSessionRightAfterTheTrafficsTickRecordsWhatTheTotalHolds) {
    for (const bool countEvery : {false, true}) {
        SCOPED_TRACE(countEvery ? "option on" : "option off");
        Form1Rig q;
        if (countEvery) q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.Connect();
        q.Run(8'500);
        q.SetClocks(q.loop.Now() + 1'000);
        q.f.Timer4.RaiseTimer();
        q.f.UnloadForm();
        const auto fields = Form1Rig::Fields(q.Hb());
        ASSERT_EQ(fields.size(), 3u) << q.Hb();
        EXPECT_EQ(fields[2], Length(q.StoredTotalSeconds())) << q.Total();
        EXPECT_EQ(q.StoredTotalSeconds(), 9);
    }
}

}  // namespace

// Counting every connection, a card on-line, then a VPN dialled over it and the program killed
// before or just after the traffic's tick first read the VPN (even between the store writes that
// name it), started again 5 s later with the VPN still up, the line off 3 s after: the time
// on-line counted once, never a second more, in one record. The awake time had counted the VPN's
// first fraction of a second already where its seconds run half a second from the traffic's
// tick (the option switched on in the middle of a second); the start counted it again.
TEST(CountedOnce, AVpnKilledBeforeItsFirstReadingIsCountedOnce) {
    struct Case {
        std::int64_t switchedOnMs;    // after the card came on-line; -1: on from the start
        std::int64_t dialledAfterMs;  // after the card came on-line
        std::int64_t killedAfterMs;   // after the VPN was dialled
        long writes;                  // the store writes of the last moment that reached it; -1: all
    };
    const Case cases[] = {
        {-1, 5'300, 100, -1},   {-1, 5'300, 650, -1},   {-1, 5'950, 50, -1},    {-1, 5'950, 990, -1},
        {-1, 5'500, 980, 0},    {-1, 5'500, 980, 2},    {-1, 5'020, 970, 1},    {2'500, 5'020, 900, -1},
        {2'500, 5'020, 960, -1}, {2'500, 5'100, 880, -1}, {2'500, 5'010, 970, 0}, {2'500, 5'010, 975, 1},
        {2'500, 5'010, 975, 2}, {2'500, 5'010, 975, 3}, {2'900, 5'005, 990, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("switched on at " + std::to_string(c.switchedOnMs) + " ms, dialled at " +
                     std::to_string(c.dialledAfterMs) + " ms, killed " +
                     std::to_string(c.killedAfterMs) + " ms later, after " + std::to_string(c.writes) + " writes");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        if (c.switchedOnMs < 0) q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.Run(1);
        const std::int64_t online = q.loop.Now();
        q.w.line.online = true;
        if (c.switchedOnMs >= 0) {
            q.Run(c.switchedOnMs);
            q.f.countEvery.RaiseClick();
        }
        q.Run(c.dialledAfterMs - std::max<std::int64_t>(0, c.switchedOnMs));
        DialUpOver(q, 6);
        if (c.writes < 0) {
            q.Run(c.killedAfterMs);
        } else {
            q.Run(c.killedAfterMs - 1);
            q.w.settings.stopAfter = q.w.settings.writes + c.writes;
            q.Run(1);
        }
        const std::int64_t killed = q.loop.Now();

        Rig again;
        Form1Rig& next = again.q;
        RestartedThenOffLine(first, again);

        // Counted from the switch on, if any.
        const std::int64_t onLineMs = killed - online - std::max<std::int64_t>(0, c.switchedOnMs) + 5'000 + 3'000;
        EXPECT_COUNTED_ONCE(next, next.TotalSeconds() * 1000, onLineMs - 2'000, onLineMs, 3u);
    }
}

// On-line through a dial-up connection (handle 7) whose duration reads 0 for a while, the program
// killed during that while and started again while it still reads 0, or after it jumped to
// 3,725.5 s: one connection, one record with its beginning as first written, and its whole
// duration in the total, once. The first start closed a record of 0 s and opened a second one
// over the same seconds.
TEST(CountedOnce, AKillWhileTheDurationReadsZeroKeepsOneRecord) {
    for (const bool jumpedBeforeTheStart : {false, true}) {
        SCOPED_TRACE(jumpedBeforeTheStart ? "started again after the jump" : "started again before the jump");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        q.w.settings.Set(setting::kHbText, "A // B // 0 H 5 min. 0 s.");
        q.Load();
        q.Run(300);
        q.w.line.handle = 7;
        q.lagMs = 1'000'000'000;  // the duration reads 0
        q.Connect();
        q.Run(2'500);
        const auto written = Form1Rig::Fields(q.Hb());
        ASSERT_EQ(written.size(), 4u) << q.Hb();
        const std::string begin = written[3];

        Rig again;
        Form1Rig& next = again.q;
        next.After(q, 2'000);
        first.reset();
        next.lagMs = jumpedBeforeTheStart ? 0 : 1'000'000'000;
        next.connectedAt = next.timeBase - 3'725'500;
        next.Load();
        next.Run(2'000);
        next.lagMs = 0;
        next.Run(3'000);
        next.Disconnect();
        next.Run(1);

        const auto fields = Form1Rig::Fields(next.Hb());
        ASSERT_EQ(fields.size(), 6u) << next.Hb();
        EXPECT_EQ(fields[3], begin);
        // 3,725.5 s when the program started again, and the 5 s since.
        EXPECT_GE(next.TotalSeconds(), 3'729) << next.Hb();
        EXPECT_LE(next.TotalSeconds(), 3'730) << next.Hb();
        EXPECT_EQ(fields[5], Length(next.TotalSeconds())) << next.Hb();
    }
}

// Counting every connection, a dial-up connection (handle 7, alone or a VPN over a card) whose
// duration reads 0 for a while and then jumps to 3,725.5 s, the program killed during that while
// or after the jump, started again and killed again a moment later (before its session began, or
// while it wrote the session's start, the option switched off meanwhile), then started once more
// after the jump: the time on-line counted once, in one record, and the hours before the
// connection was seen never. The second start had closed the record and forgotten where the count
// ended, or read the offset of the jump as damaged; the third then counted the whole duration
// again on top of the seconds already counted.
TEST(CountedOnce, KilledTwiceAroundADurationThatJumpsAheadItIsCountedOnce) {
    constexpr std::int64_t kZero = 1'000'000'000;  // a lag that keeps the duration at 0
    constexpr std::int64_t kAhead = 3'725'500;
    struct Case {
        const char* what;
        bool overCard;       // a VPN over a card on-line 3 s before; otherwise the line itself
        bool jumpedFirst;    // the jump came 2 s before the first kill; otherwise after it
        bool switchOff;      // the option switched off in the second run, before its session began
        long secondWrites;   // the store writes at the clock's second that reached it; -1: killed before
                             // it; -2: the jump comes 2 s after it, the run killed 2 s later
    };
    const Case cases[] = {
        {"a VPN over a card, the second run killed before its session", true, false, false, -1},
        {"a VPN over a card, the second run killed at the clock's second", true, false, false, 2},
        {"alone, jumped, switched off, killed while writing its start", false, true, true, 2},
        {"alone, jumped, switched off, killed before its session", false, true, true, -1},
        {"a VPN over a card, jumped, the second run killed while writing its start", true, true, false, 1},
        {"a VPN over a card, the jump in the second run", true, false, false, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.Run(300);
        const std::int64_t online = q.timeBase + q.loop.Now();
        q.w.line.handle = 7;
        q.lagMs = kZero;
        if (c.overCard) {
            q.w.line.online = true;
            q.Run(3'000);
            DialUpOver(q, 7);
        } else {
            q.Connect();
        }
        q.Run(2'000);
        if (c.jumpedFirst) {
            q.lagMs = 0;
            q.connectedAt = q.timeBase + q.loop.Now() - kAhead;
            q.Run(2'000);
        }
        q.Run(650);

        auto second = std::make_unique<Rig>();
        Form1Rig& r = second->q;
        r.After(q, 1'500);
        first.reset();
        r.lagMs = c.jumpedFirst ? 0 : kZero;
        r.SetClocks(0);
        r.Load();
        r.Run(200);
        if (c.switchOff) r.f.countEvery.RaiseClick();
        // Up to the clock's next second, at which the session would begin.
        const std::int64_t toSecond = 1000 - (r.timeBase + r.loop.Now()) % 1000;
        ASSERT_GT(toSecond, 2);
        // A second run whose session went on by the awake time, killed too, leaves the time from
        // the first kill to that session unknown: no run watched it, and the connection told
        // nothing yet.
        const std::int64_t unwatchedMs = !c.jumpedFirst && c.secondWrites >= 0 ? 1'500 + 200 + toSecond : 0;
        const bool jumpInSecond = c.secondWrites == -2;
        r.Run(toSecond - 1);
        ASSERT_FALSE(r.f.InSession());
        if (c.secondWrites >= 0) {
            r.w.settings.stopAfter = r.w.settings.writes + c.secondWrites;
            r.Run(2);
            ASSERT_TRUE(r.f.InSession());
        }
        if (jumpInSecond) {
            r.Run(2'000);
            ASSERT_TRUE(r.f.InSession());
            r.lagMs = 0;
            r.connectedAt = r.timeBase + r.loop.Now() - kAhead;
            r.Run(2'000);
        }

        Rig again;
        Form1Rig& next = again.q;
        next.After(r, 3'000);
        second.reset();
        if (!c.jumpedFirst && !jumpInSecond) next.connectedAt = next.timeBase - kAhead;
        next.SetClocks(0);
        next.Load();
        next.Run(5'000);
        next.Disconnect();
        next.Run(1'000);
        const std::int64_t onLineMs = next.timeBase + next.loop.Now() - 1'000 - online;

        EXPECT_COUNTED_ONCE(next, next.TotalSeconds() * 1000, onLineMs - unwatchedMs - 3'000, onLineMs, 3u);
    }
}

// Counting every connection, a VPN over a card whose duration jumped ahead took over the session;
// the program killed, the VPN hung up and another one dialled on the same handle, which jumped
// ahead too before the start: that one is another connection, counted whole in a record of its
// own, and the first record keeps what it counted. Taken for the first VPN by its hours-long
// beginning, it counted nothing until its duration reached the first one's.
TEST(CountedOnce, ALaterVpnOnTheSameHandleThatJumpedAheadIsAnotherConnection) {
    auto first = std::make_unique<Rig>();
    Form1Rig& q = first->q;
    q.w.settings.Set(setting::kCountEvery, "1");
    q.Load();
    q.w.line.online = true;
    q.Run(3'000);
    q.lagMs = 1'000'000'000;  // the duration reads 0
    DialUpOver(q, 6);
    q.Run(500);
    q.lagMs = 0;
    q.connectedAt = q.timeBase + q.loop.Now() - 7'000'000;
    q.Run(3'000);
    ASSERT_EQ(q.Stored(setting::kSessionHandle), "6");
    const std::int64_t before = q.StoredTotalSeconds();

    Rig again;
    Form1Rig& next = again.q;
    next.After(q, 4'000);
    first.reset();
    next.connectedAt = next.timeBase - 2'700'000;
    next.SetClocks(0);
    next.Load();
    next.Run(3'000);
    next.Disconnect();
    next.Run(1'000);

    EXPECT_GE(next.TotalSeconds(), before + 2'702) << next.Hb();
    EXPECT_LE(next.TotalSeconds(), before + 2'703) << next.Hb();
    EXPECT_EQ(BoardSeconds(next), next.TotalSeconds()) << next.Hb();
    EXPECT_EQ(Form1Rig::Fields(next.Hb()).size(), 6u) << next.Hb();
}

// A VPN over a card whose duration reads 0, Count Every Connection switched while it reads 0 (in
// the first run during its session, or in the next run before its session began), the program
// killed while it read 0 and started again, the duration jumping to 3,725.5 s while no run
// watched or after the next session began: the time on-line counted once, and the hours before
// the VPN was seen never. Switched off before the next session, the VPN's record counted its
// whole duration, the seconds the first run's awake time had counted included; switched on, the
// offset it kept from a duration of 0 was added to the jumped duration.
TEST(CountedOnce, SwitchedWhileAVpnReadsZeroAroundAKillItIsCountedOnce) {
    constexpr std::int64_t kZero = 1'000'000'000;  // a lag that keeps the duration at 0
    constexpr std::int64_t kAhead = 3'725'500;
    struct Case {
        const char* what;
        bool switchInFirst;  // switched off in the first run's session; otherwise on at first, and
                             // switched off in the second run before its session
        bool jumpUnwatched;  // the jump came while no run watched; otherwise 2 s into the session
        std::size_t records;
    };
    const Case cases[] = {
        {"switched off after the start, the jump in the session", false, false, 2},
        {"switched off after the start, the jump unwatched", false, true, 1},
        {"switched off before the kill, on after the start, the jump unwatched", true, true, 1},
        {"switched off before the kill, on after the start, the jump in the session", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.Run(300);
        const std::int64_t online = q.timeBase + q.loop.Now();
        q.w.line.online = true;
        q.Run(3'000);
        q.lagMs = kZero;
        DialUpOver(q, 7);
        q.Run(1'500);
        if (c.switchInFirst) q.f.countEvery.RaiseClick();
        q.Run(1'000);

        Rig again;
        Form1Rig& next = again.q;
        next.After(q, 1'500);
        first.reset();
        if (c.jumpUnwatched) {
            next.connectedAt = next.timeBase - kAhead;
        } else {
            next.lagMs = kZero;
        }
        next.SetClocks(0);
        next.Load();
        next.Run(200);
        next.f.countEvery.RaiseClick();
        next.Run(2'000);
        ASSERT_TRUE(next.f.InSession());
        if (!c.jumpUnwatched) {
            next.lagMs = 0;
            next.connectedAt = next.timeBase + next.loop.Now() - kAhead;
        }
        next.Run(3'000);
        next.Disconnect();
        next.Run(1'000);
        const std::int64_t onLineMs = next.timeBase + next.loop.Now() - 1'000 - online;

        EXPECT_COUNTED_ONCE(next, next.TotalSeconds() * 1000, onLineMs - 2'000, onLineMs, c.records * 3);
    }
}

// Counting every connection, a dial-up connection (handle 7, alone or a VPN over a card) whose
// duration reads 0, the program killed while it read 0 and started again, the duration jumping
// ahead between the start and the clock's next second, at which the session goes on: the time
// since the former run's last counted second counts too. The traffic's last reading, still 0,
// had handed the session back to the awake time, so only the time from the session's start on
// was counted.
TEST(CountedOnce, AJumpBetweenTheStartAndItsSessionLosesNoTime) {
    constexpr std::int64_t kZero = 1'000'000'000;  // a lag that keeps the duration at 0
    constexpr std::int64_t kAhead = 3'725'500;
    struct Case {
        bool overCard;
        std::int64_t gapMs;   // from the kill to the start
        std::int64_t jumpMs;  // after the start
    };
    const Case cases[] = {{true, 1'500, 300}, {false, 1'500, 300}, {true, 8'000, 1}, {false, 8'000, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overCard ? "over a card" : "alone") + ", started " + std::to_string(c.gapMs) +
                     " ms after the kill, the jump " + std::to_string(c.jumpMs) + " ms after the start");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.Run(300);
        const std::int64_t online = q.timeBase + q.loop.Now();
        q.w.line.handle = 7;
        q.lagMs = kZero;
        if (c.overCard) {
            q.w.line.online = true;
            q.Run(3'000);
            DialUpOver(q, 7);
        } else {
            q.Connect();
        }
        q.Run(2'650);

        Rig again;
        Form1Rig& next = again.q;
        next.After(q, c.gapMs);
        first.reset();
        next.lagMs = kZero;
        next.SetClocks(0);
        next.Load();
        ASSERT_LT(c.jumpMs, 1000 - next.timeBase % 1000);
        next.Run(c.jumpMs);
        ASSERT_FALSE(next.f.InSession());
        next.lagMs = 0;
        next.connectedAt = next.timeBase + next.loop.Now() - kAhead;
        next.Run(5'000);
        next.Disconnect();
        next.Run(1'000);
        const std::int64_t onLineMs = next.timeBase + next.loop.Now() - 1'000 - online;

        EXPECT_COUNTED_ONCE(next, next.TotalSeconds() * 1000, onLineMs - 2'000, onLineMs, 3u);
    }
}

// Counting every connection, a VPN over a card on handle 6 whose duration jumped ahead, the line
// off, then on again with another VPN on handle 6 whose duration jumps ahead too, to a beginning
// before the first one's last reading; the program killed and started again during it: the
// second VPN is counted once, and the hours before it was seen never. Taken for the first VPN
// (the probe still knew it), it was named with the first one's beginning, which the start did not
// recognise: the start counted its whole duration again in a record of its own.
TEST(CountedOnce, AVpnAfterTheLineWentOffIsNeverTakenForTheOneBefore) {
    constexpr std::int64_t kZero = 1'000'000'000;  // a lag that keeps the duration at 0
    auto first = std::make_unique<Rig>();
    Form1Rig& q = first->q;
    q.w.settings.Set(setting::kCountEvery, "1");
    q.Load();
    q.Run(300);
    q.w.line.online = true;
    q.Run(2'000);
    q.lagMs = kZero;
    DialUpOver(q, 6);
    q.Run(500);
    q.lagMs = 0;
    q.connectedAt = q.timeBase + q.loop.Now() - 3'076'602;
    q.Run(4'000);
    q.Disconnect();
    q.Run(3'000);
    const std::int64_t before = q.TotalSeconds();
    const std::int64_t online = q.timeBase + q.loop.Now();
    q.w.line.online = true;
    q.Run(1'500);
    q.lagMs = kZero;
    DialUpOver(q, 6);
    q.Run(300);
    q.lagMs = 0;
    q.connectedAt = q.timeBase + q.loop.Now() - 1'345'757;
    q.Run(2'900);

    Rig again;
    Form1Rig& next = again.q;
    next.After(q, 700);
    first.reset();
    next.Load();
    next.Run(3'000);
    next.Disconnect();
    next.Run(1'000);
    const std::int64_t onLineMs = next.timeBase + next.loop.Now() - 1'000 - online;

    EXPECT_COUNTED_ONCE(next, (next.TotalSeconds() - before) * 1000, onLineMs - 2'000, onLineMs, 6u);
}

// Counting every connection on a card, a VPN dialled over it whose duration reads 0, the program
// killed; started again (the record kept open for the VPN) and the option switched off before the
// session went on, killed again; started once more, off-line or the VPN still up: the record
// keeps the length the total holds. Its duration was stored once, not each second, and the last
// start, the option off, took that stored 0 for its length.
TEST(CountedOnce, TheOptionSwitchedOffBeforeASessionWentOnKeepsTheLengthTheTotalHolds) {
    for (const bool stillOn : {false, true}) {
        SCOPED_TRACE(stillOn ? "the VPN still up at the last start" : "off-line at the last start");
        auto first = std::make_unique<Rig>();
        Form1Rig& q = first->q;
        q.w.settings.Set(setting::kCountEvery, "1");
        q.Load();
        q.Run(300);
        q.w.line.online = true;
        q.Run(4'000);
        q.lagMs = 1'000'000'000;  // the duration reads 0
        DialUpOver(q, 7);
        q.Run(1'500);
        const std::int64_t counted = q.StoredTotalSeconds();
        ASSERT_GE(counted, 4);

        auto second = std::make_unique<Rig>();
        Form1Rig& r = second->q;
        r.After(q, 1'500);
        first.reset();
        r.lagMs = 1'000'000'000;
        r.SetClocks(0);
        r.Load();
        r.Run(100);
        r.f.countEvery.RaiseClick();
        r.Run(100);
        ASSERT_FALSE(r.f.InSession());

        Rig again;
        Form1Rig& next = again.q;
        next.After(r, 2'000);
        second.reset();
        next.lagMs = 1'000'000'000;
        next.w.line.online = next.w.line.dialup = stillOn;
        next.SetClocks(0);
        next.Load();
        next.Run(3'000);
        next.Disconnect();
        next.Run(1'000);

        EXPECT_EQ(next.TotalSeconds(), counted) << "the option off, the card adds nothing";
        EXPECT_EQ(BoardSeconds(next), next.TotalSeconds()) << next.Hb();
        EXPECT_EQ(Form1Rig::Fields(next.Hb())[2], Length(counted)) << next.Hb();
    }
}

// The option off, a card on-line; a dial-up connection (handle 7) made, found, and ended before
// its session began at the clock's next second, a VPN (handle 0x1234) dialled over the card in
// that same second: the session that begins is the VPN's, from its own beginning. It began with
// the connection found last, gone by then: a record of 0 s that the VPN's record, begun before
// it, then held within its own time.
TEST(CountedOnce, ASessionBeginsWithTheConnectionUpNotTheOneFoundLast) {
    Rig r;
    Form1Rig& q = r.q;
    q.Load();
    q.Run(300);
    q.w.line.online = true;
    q.Run(2'000);
    DialUpOver(q, 7);
    while (Form1Rig::Fields(q.Hb()).size() < 3) q.Run(1);  // found: the card's record ends
    ASSERT_LT(q.loop.Now() % 1000, 700) << "the session would begin before the VPN is dialled";
    q.Run(100);
    q.w.line.dialup = false;
    q.Run(100);
    const std::string vpnBegan = Form1Rig::Stamp(q.loop.Now());
    DialUpOver(q, 0x1234);
    q.Run(5'000);
    q.Disconnect();
    q.Run(1'000);

    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 6u) << q.Hb();
    EXPECT_EQ(fields[2], Length(0)) << "the card's";
    EXPECT_EQ(fields[3], vpnBegan);
    // Its 5 s, as the traffic's last reading, up to a second before the line went, had them.
    EXPECT_GE(q.TotalSeconds(), 4);
    EXPECT_LE(q.TotalSeconds(), 5);
    EXPECT_EQ(fields[5], Length(q.TotalSeconds()));
}

// The option off, a card on-line, a VPN found a moment before the computer sleeps, its session
// still to begin; the VPN does not survive the sleep, and another one is dialled over the card
// just after the wake, whose first reading equals, to the millisecond, the last one before the
// sleep: it is found within a second, and the card's record ends before the VPN's begins. The
// equal reading was no change, so the card's record ran on a second more, over the VPN's.
TEST(CountedOnce, AVpnDialledJustAfterAWakeIsFoundWithinASecond) {
    Rig r;
    Form1Rig& q = r.q;
    q.Load();
    q.Run(300);
    q.w.line.online = true;
    q.Run(2'300);
    DialUpOver(q, 0x1234);
    while (Form1Rig::Fields(q.Hb()).size() < 3) q.Run(1);  // found: the card's record ends
    const std::int64_t firstReadAfter = q.timeBase + q.loop.Now() - q.connectedAt;
    ASSERT_LT(q.loop.Now() % 1000, 800);
    q.Run(100);
    ASSERT_FALSE(q.f.InSession());
    q.f.RaisePower(ui::PowerChange::Suspending);
    q.w.line.dialup = false;
    q.Sleep(6'000);
    q.f.RaisePower(ui::PowerChange::Resumed);
    // Read a second after the wake, as it was read before the sleep.
    DialUpOver(q, 0x1234, -(1'000 - firstReadAfter));
    ASSERT_EQ(Form1Rig::Stamp(q.connectedAt), "13/12/2026 10:00:09");
    q.Run(1'000);
    EXPECT_EQ(Form1Rig::Fields(q.Hb()).size(), 6u) << "found, the card's record ended: " << q.Hb();
    q.Run(3'000);
    q.Disconnect();
    q.Run(1'000);
    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 9u) << q.Hb();
    // The card's record from the wake ends when the VPN is found, within the second after the
    // one the VPN's record begins in.
    EXPECT_EQ(fields[3], "13/12/2026 10:00:09");
    EXPECT_EQ(fields[4], "13/12/2026 10:00:10");
    EXPECT_EQ(fields[6], "13/12/2026 10:00:09");
    EXPECT_EQ(BoardSeconds(q), q.TotalSeconds()) << q.Hb();
}

// The option off, a card on-line, a VPN (handle 7) up for 50 min when seen, hung up, and another
// one dialled on handle 7 over the card, first read when its duration already tells 33 min: it
// is another connection, in a record of its own with its whole duration. Its beginning lay
// before the first one's last reading, so it was taken for the first one, whose longer length
// held: it counted nothing.
TEST(CountedOnce, AVpnRedialledOnTheSameHandleAfterItsEndIsAnotherConnection) {
    Rig r;
    Form1Rig& q = r.q;
    q.Load();
    q.Run(300);
    q.w.line.online = true;
    q.Run(2'000);
    DialUpOver(q, 7, 3'000'000);
    q.Run(3'000);
    q.w.line.dialup = false;
    q.Run(1'500);
    const std::int64_t first = q.TotalSeconds();
    ASSERT_GE(first, 3'001);
    DialUpOver(q, 7, 2'000'000);
    q.Run(4'000);
    q.Disconnect();
    q.Run(1'000);

    EXPECT_GE(q.TotalSeconds() - first, 2'002) << q.Hb();
    EXPECT_LE(q.TotalSeconds() - first, 2'004) << q.Hb();
    EXPECT_EQ(BoardSeconds(q), q.TotalSeconds()) << q.Hb();
    EXPECT_EQ(Form1Rig::Fields(q.Hb()).size(), 9u) << q.Hb();
}

// Counting every connection, a card on-line 600 ms before the notice that the computer sleeps,
// its session still to begin at the clock's next second, which comes 500 ms later while the
// computer goes to sleep; awake again 30 s later, on-line for 3 s more: the record begins at the
// wake and is no longer than its time. The awake time had counted the 1.1 s before the sleep into
// a record begun after it.
TEST(CountedOnce, ASleepBeforeTheSessionBeganLeavesTheRecordNoLongerThanItsTime) {
    Rig r;
    Form1Rig& q = r.q;
    q.w.settings.Set(setting::kCountEvery, "1");
    q.Load();
    q.Run(300);
    q.w.line.online = true;
    q.Run(600);
    ASSERT_FALSE(q.f.InSession());
    q.f.RaisePower(ui::PowerChange::Suspending);
    q.Run(500);
    q.Sleep(30'000);
    q.f.RaisePower(ui::PowerChange::Resumed);
    q.Run(3'050);
    q.Disconnect();
    q.Run(1'000);
    EXPECT_EQ(q.Hb(), "13/12/2026 10:00:31 // 13/12/2026 10:00:34 // 0 H 0 min. 3 s.");
    EXPECT_EQ(q.TotalSeconds(), 3);
}

// A dial-up connection (handle 7) whose duration jumped ahead on the same handle, the program
// killed at each store write of the tick that read the jump and started again 5 s later with the
// connection up: it is one connection, counted once in one record. With the option switched off
// while it read 0, a kill after the first write left a checkpoint that named no connection any
// more: the start closed the record of the second already counted and counted the whole duration
// again in a second record over the same seconds.
TEST(CountedOnce, AKillWhileTheJumpIsWrittenCountsTheConnectionOnce) {
    constexpr std::int64_t kZero = 1'000'000'000;  // a lag that keeps the duration at 0
    constexpr std::int64_t kAhead = 3'001'606;
    struct Case {
        const char* what;
        std::int64_t lag;  // how far the duration runs behind before the jump
        bool switchOff;    // the option switched off in the session, before the jump
        // A run killed before it read the jump of a duration that counted leaves a beginning that
        // a restart cannot tell from a system started again since, whose connection is another.
        long fewestWrites;
    };
    const Case cases[] = {
        {"switched off while it read 0", kZero, true, 0},
        {"switched off while its duration counted", 300, true, 1},
        {"counting every connection by its duration", 300, false, 1},
    };
    for (const Case& c : cases) {
        for (long writes = c.fewestWrites; writes <= 10; ++writes) {
            SCOPED_TRACE(std::string(c.what) + ", killed after " + std::to_string(writes) + " writes of the jump's tick");
            auto first = std::make_unique<Rig>();
            Form1Rig& q = first->q;
            q.w.settings.Set(setting::kCountEvery, "1");
            q.Load();
            q.Run(300);
            q.w.line.handle = 7;
            q.lagMs = c.lag;
            q.Connect();
            const std::int64_t online = q.timeBase + q.loop.Now();
            q.Run(1'900);
            ASSERT_TRUE(q.f.InSession());
            if (c.switchOff) q.f.countEvery.RaiseClick();
            q.Run(400);
            ASSERT_EQ(q.Stored(setting::kSessionHandle), "7");
            q.lagMs = 0;
            q.connectedAt = q.timeBase + q.loop.Now() - kAhead;
            q.w.settings.stopAfter = q.w.settings.writes + writes;
            q.Run(1'000);

            Rig again;
            Form1Rig& next = again.q;
            RestartedThenOffLine(first, again);
            // Off, the connection's whole time, its time before it was seen included, at most;
            // counting every connection, the time on-line. The time it was watched at least.
            const std::int64_t onLineMs = next.timeBase + next.loop.Now() - 1'000 - online;
            EXPECT_COUNTED_ONCE(next, next.TotalSeconds() * 1000, onLineMs - 3'000, onLineMs + kAhead, 3u);
        }
    }
}
