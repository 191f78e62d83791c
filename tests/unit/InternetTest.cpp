// The probe over a scripted line: on-line state, the dial-up connection last found, its
// statistics, and the performance-data fallback.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

#include "core/Internet.h"
#include "doubles/Doubles.h"

namespace {

constexpr const char* kBytesXmit = "Dial-Up Adapter\\BytesXmit";
constexpr const char* kBytesRecvd = "Dial-Up Adapter\\BytesRecvd";
constexpr const char* kConnectSpeed = "Dial-Up Adapter\\ConnectSpeed";

// The four statistics as the traffic display reads them.
struct Figures {
    std::uint64_t duration;
    std::uint32_t sent, received, speed;
    bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << "{duration " << f.duration << ", sent " << f.sent << ", received " << f.received << ", speed " << f.speed
        << "}";
}

class InternetTest : public ::testing::Test {
protected:
    // A dial-up line that is up, with figures of its own.
    void Dial(std::uintptr_t handle, std::uint32_t duration, std::uint32_t sent, std::uint32_t received,
              std::uint32_t bps) {
        line.online = true;
        line.dialup = true;
        line.handle = handle;
        line.stats.connectDuration = duration;
        line.stats.bytesXmited = sent;
        line.stats.bytesRcved = received;
        line.stats.bps = bps;
    }
    void HangUp() {
        line.online = false;
        line.dialup = false;
    }
    void OldWindowsPerfData(std::uint32_t sent, std::uint32_t received, std::uint32_t speed) {
        line.dynKeyExists = true;
        line.dynData = {{kBytesXmit, sent}, {kBytesRecvd, received}, {kConnectSpeed, speed}};
    }
    Figures Read() {
        return {internet.GetConnectDuration(), internet.GetBytesSent(), internet.GetBytesReceived(),
                internet.GetConnectSpeed()};
    }

    doubles::ScriptedLine line;
    core::Internet internet{line};
};

TEST_F(InternetTest, IsConnectedAsksTheLineEachTime) {
    EXPECT_FALSE(internet.IsConnected());
    line.online = true;
    EXPECT_TRUE(internet.IsConnected());
    EXPECT_EQ(line.stateCalls, 2);
}

TEST_F(InternetTest, FiguresOfTheConnectionFound) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    EXPECT_TRUE(internet.FindRasConnection());
    EXPECT_EQ(Read(), (Figures{90000, 1200, 34000, 7200}));
}

TEST_F(InternetTest, SpeedIsBitsOverEightRoundedHalfToEven) {
    struct Case {
        std::uint32_t bps, bytes;
    };
    const Case cases[] = {
        {28804, 3600},  // 3600.5 goes down to the even neighbour
        {28812, 3602},  // 3601.5 goes up to the even neighbour
        {28800, 3600},      {28803, 3600}, {28805, 3601}, {0, 0}, {4, 0}, {12, 2}, {7, 1},
        {0xFFFFFFFFu, 536870912u},
    };
    Dial(0x51, 0, 0, 0, 0);
    internet.FindRasConnection();
    for (const Case& c : cases) {
        line.stats.bps = c.bps;
        EXPECT_EQ(internet.GetConnectSpeed(), c.bytes) << c.bps;
    }
}

TEST_F(InternetTest, StatisticsFailUntilTheFirstEnumerationWithoutAskingTheSystem) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    EXPECT_EQ(Read(), (Figures{0, 0, 0, 0}));
    EXPECT_EQ(line.statsCalls, 0);

    OldWindowsPerfData(11, 22, 33);  // before the enumeration the fallback answers
    EXPECT_EQ(Read(), (Figures{0, 11, 22, 33}));

    internet.FindRasConnection();
    EXPECT_EQ(Read(), (Figures{90000, 1200, 34000, 7200}));
}

TEST_F(InternetTest, AConnectionThatIsNotDialUpGivesZeroWithoutThePerfData) {
    line.online = true;  // a network card: on-line, no dial-up connection
    EXPECT_TRUE(internet.FindRasConnection());
    EXPECT_TRUE(internet.IsConnected());
    EXPECT_EQ(Read(), (Figures{0, 0, 0, 0}));
}

TEST_F(InternetTest, FallbackGivesEachNamedValueAndTheSpeedAsStored) {
    line.online = true;
    internet.FindRasConnection();
    OldWindowsPerfData(1500, 64000, 3600);
    // The connect duration has no fallback; the fallback speed is already in bytes per second.
    EXPECT_EQ(Read(), (Figures{0, 1500, 64000, 3600}));

    line.dynData.erase(kBytesRecvd);  // the key without the value
    EXPECT_EQ(internet.GetBytesReceived(), 0u);
}

// Within a reading the system is asked once for each figure; the next reading asks again.
TEST_F(InternetTest, AReadingAsksTheSystemOnceForEachFigure) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    internet.FindRasConnection();
    {
        const core::Internet::Reading reading(internet);
        EXPECT_EQ(Read(), (Figures{90000, 1200, 34000, 7200}));
        line.stats.connectDuration = 91000;  // the system moves on; the reading does not
        EXPECT_EQ(Read(), (Figures{90000, 1200, 34000, 7200}));
        EXPECT_EQ(line.statsCalls, 1);
    }
    EXPECT_EQ(internet.GetConnectDuration(), 91000u);
    EXPECT_EQ(line.statsCalls, 2);

    // Without dial-up statistics: one failed request, then each performance value once.
    HangUp();
    line.online = true;
    OldWindowsPerfData(5, 6, 7);
    {
        const core::Internet::Reading reading(internet);
        EXPECT_EQ(Read(), (Figures{0, 5, 6, 7}));
        EXPECT_EQ(Read(), (Figures{0, 5, 6, 7}));
    }
    EXPECT_EQ(line.statsCalls, 3);
    EXPECT_EQ(line.dynDataCalls, 3);
}

// A connection found during a reading is read afresh: the reading held the old one's figures.
TEST_F(InternetTest, AConnectionFoundWithinAReadingIsReadAfresh) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    internet.FindRasConnection();
    const core::Internet::Reading reading(internet);
    ASSERT_EQ(internet.GetBytesSent(), 1200u);
    Dial(0x52, 2000, 10, 20, 28800);
    EXPECT_EQ(internet.GetBytesSent(), 1200u);
    internet.FindRasConnection();
    EXPECT_EQ(internet.GetBytesSent(), 10u);
}

TEST_F(InternetTest, ANewConnectionIsReadOnlyAfterItIsFound) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    internet.FindRasConnection();
    ASSERT_EQ(Read(), (Figures{90000, 1200, 34000, 7200}));

    HangUp();
    EXPECT_EQ(Read(), (Figures{0, 0, 0, 0}));

    Dial(0x52, 2000, 10, 20, 28800);  // a new connection, a new handle
    EXPECT_EQ(Read(), (Figures{0, 0, 0, 0}));
    OldWindowsPerfData(5, 6, 7);
    EXPECT_EQ(Read(), (Figures{0, 5, 6, 7}));

    internet.FindRasConnection();
    EXPECT_EQ(Read(), (Figures{2000, 10, 20, 3600}));
}

TEST_F(InternetTest, AFailedEnumerationKeepsTheOldHandle) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    internet.FindRasConnection();

    line.enumFails = true;
    EXPECT_FALSE(internet.FindRasConnection());
    line.stats.connectDuration = 91000;  // still the connection found before
    EXPECT_EQ(internet.GetConnectDuration(), 91000u);
}

TEST_F(InternetTest, AFailedFirstEnumerationLeavesTheStatisticsUnavailable) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    line.enumFails = true;
    EXPECT_FALSE(internet.FindRasConnection());
    EXPECT_EQ(Read(), (Figures{0, 0, 0, 0}));
    EXPECT_EQ(line.statsCalls, 0);
}

TEST_F(InternetTest, AnEnumerationThatFindsNoConnectionKeepsTheHandleItHad) {
    Dial(0x51, 90000, 1200, 34000, 57600);
    internet.FindRasConnection();
    line.dialup = false;
    EXPECT_TRUE(internet.FindRasConnection());
    line.dialup = true;  // the same connection is reported again
    EXPECT_EQ(internet.GetConnectDuration(), 90000u);
}

TEST_F(InternetTest, CountsPastTwoGibibytesAndLongConnectionsStayPositive) {
    // 2.5e9 ms is about 29 days; byte counts past 2^31.
    Dial(0x51, 2500000000u, 3000000000u, 4294967295u, 0xFFFFFFF0u);
    internet.FindRasConnection();
    EXPECT_EQ(Read(), (Figures{2500000000u, 3000000000u, 4294967295u, 536870910u}));

    HangUp();
    OldWindowsPerfData(2147483648u, 4000000000u, 0x90000000u);
    EXPECT_EQ(Read(), (Figures{0, 2147483648u, 4000000000u, 0x90000000u}));
}

}  // namespace

// ---- the connect duration's wraps and the connection it belongs to --------------------------

constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;  // 49.7 days of milliseconds

class DurationTest : public InternetTest {
protected:
    // A reading of the duration at tick count `tick`.
    std::uint64_t ReadAt(std::int64_t tick, std::uint32_t raw) {
        line.tick = static_cast<std::uint64_t>(tick);
        line.stats.connectDuration = raw;
        return internet.GetConnectDuration();
    }
    std::uint64_t Serial() const { return internet.Counted().value_or(core::Internet::Identity{}).serial; }
};

// Read once a second, the duration of one connection goes on past 2^32 ms; a duration that goes
// down without the clock saying 49.7 days have gone by is another connection on the same handle.
TEST_F(DurationTest, TheWrapsOfOneConnectionAreCountedAndANewConnectionStartsAgain) {
    constexpr std::int64_t t = 9'000'000'000;
    Dial(0x51, 0, 0, 0, 0);
    internet.FindRasConnection();
    EXPECT_EQ(ReadAt(t, kWrap - 1500), kWrap - 1500);
    const std::uint64_t serial = Serial();
    EXPECT_EQ(ReadAt(t + 1000, kWrap - 500), kWrap - 500);
    EXPECT_EQ(ReadAt(t + 2000, 500), kWrap + 500);
    EXPECT_EQ(ReadAt(t + 3000, 1400), kWrap + 1400);  // a reading 100 ms behind the clock
    EXPECT_EQ(ReadAt(t + 3000, 1400), kWrap + 1400);  // read twice in one tick
    // Statistics failing for 49.7 days and more: the clock says how many wraps went by.
    EXPECT_EQ(ReadAt(t + 2000 + static_cast<std::int64_t>(2 * kWrap), 600), 3 * kWrap + 600);
    EXPECT_EQ(Serial(), serial);

    // Redialled on the same handle with the line on-line throughout, two minutes after the last
    // reading: 3 s old. No wrap explains it: a new connection, counted from its own beginning.
    const std::int64_t later = t + 2000 + static_cast<std::int64_t>(2 * kWrap) + 120'000;
    EXPECT_EQ(ReadAt(later, 3000), 3000u);
    const std::uint64_t redialled = Serial();
    EXPECT_NE(redialled, serial);
    // Again, a minute into the connection: 2 s old, 4 s after the last reading.
    EXPECT_EQ(ReadAt(later + 60'000, 63'000), 63'000u);
    EXPECT_EQ(ReadAt(later + 64'000, 2000), 2000u);
    EXPECT_NE(Serial(), redialled);
    // A duration that falls from near the top without the clock explaining a wrap: a minute
    // before 2^32, then 500 ms one second later.
    ReadAt(later + 70'000, kWrap - 60'000);
    const std::uint64_t top = Serial();
    EXPECT_EQ(ReadAt(later + 71'000, 500), 500u);
    EXPECT_NE(Serial(), top);
}

// The line off-line between two readings on the same handle, or no dial-up connection found: the
// second is another connection, also when its duration tells a beginning before the first one's
// last reading (one that jumped ahead to the time it lasted before it was seen).
TEST_F(DurationTest, AfterTheLineWasOffLineOrNoConnectionWasFoundTheSameHandleIsAnotherConnection) {
    constexpr std::int64_t t = 9'000'000'000;
    for (const bool offLine : {true, false}) {
        SCOPED_TRACE(offLine ? "off-line" : "no dial-up connection");
        core::Internet probe{line};
        Dial(0x51, 0, 0, 0, 0);
        probe.FindRasConnection();
        line.tick = t;
        line.stats.connectDuration = 3'000'000;
        ASSERT_EQ(probe.GetConnectDuration(), 3'000'000u);
        const std::uint64_t serial = probe.Counted()->serial;
        if (offLine) {
            line.online = false;
            EXPECT_FALSE(probe.IsConnected());
        } else {
            line.dialup = false;
            EXPECT_TRUE(probe.FindRasConnection());
        }
        line.online = line.dialup = true;
        line.tick = t + 20'000;
        line.stats.connectDuration = 1'400'000;  // began at t - 1,380 s
        EXPECT_TRUE(probe.FindRasConnection());
        EXPECT_EQ(probe.GetConnectDuration(), 1'400'000u);
        EXPECT_NE(probe.Counted()->serial, serial);
        EXPECT_EQ(probe.Counted()->since, t + 20'000 - 1'400'000);
    }
}

// A former run's checkpoint (the handle, the beginning, the length when it last saw the
// connection) against the connection found at the next start.
struct RecogniseCase {
    const char* name;
    std::uintptr_t handleThen;
    std::int64_t since;      // the beginning the checkpoint holds, on the tick count
    std::uint64_t lengthMs;  // its length when the checkpoint last saw it
    std::uintptr_t handleNow;
    std::uint32_t raw;       // the duration the system reports now
    std::int64_t tick;       // now
    std::optional<std::uint64_t> duration;  // when it is the same connection: its duration
    bool untold = false;                    // the former run may have read only durations of 0
};

void PrintTo(const RecogniseCase& c, std::ostream* os) { *os << c.name; }

class RecogniseTest : public testing::TestWithParam<RecogniseCase> {};

TEST_P(RecogniseTest, TheSameHandleAndAConnectionThatWasThereThenIsTheSameOne) {
    const RecogniseCase& c = GetParam();
    doubles::ScriptedLine line;
    core::Internet internet{line};
    line.online = line.dialup = true;
    line.handle = c.handleNow;
    line.tick = static_cast<std::uint64_t>(c.tick);
    line.stats.connectDuration = c.raw;
    internet.FindRasConnection();
    const bool same = internet.Recognise({c.handleThen, c.since, 0}, c.lengthMs, c.untold);
    EXPECT_EQ(same, c.duration.has_value());
    // Recognised, the duration goes on from the checkpoint's beginning; otherwise it is the
    // system's own, a connection counted from now.
    EXPECT_EQ(internet.GetConnectDuration(), c.duration.value_or(c.raw));
}

constexpr std::int64_t T = 10'000'000'000;  // the tick count when the checkpoint last saw it
constexpr std::int64_t kW = static_cast<std::int64_t>(kWrap);

INSTANTIATE_TEST_SUITE_P(
    Cases, RecogniseTest,
    testing::Values(
        RecogniseCase{"same, on time", 7, T - 60'000, 60'000, 7, 65'000, T + 5000, 65'000},
        // The reading 2.5 s behind the clock now, or 50 s: still the connection that was there.
        RecogniseCase{"same, lagging", 7, T - 60'000, 60'000, 7, 62'500, T + 5000, 62'500},
        RecogniseCase{"same, lagging far", 7, T - 60'000, 60'000, 7, 15'000, T + 5000, 15'000},
        // The checkpoint's readings lagged 3 s, this one does not.
        RecogniseCase{"same, lag gone", 7, T - 57'000, 57'000, 7, 65'000, T + 5000, 65'000},
        RecogniseCase{"another handle", 7, T - 60'000, 60'000, 8, 65'000, T + 5000, std::nullopt},
        // Redialled on the same handle after the checkpoint: shorter, or (an hour later) longer
        // than the old one was.
        RecogniseCase{"redialled, shorter", 7, T - 60'000, 60'000, 7, 3000, T + 5000, std::nullopt},
        RecogniseCase{"redialled, longer", 7, T - 10'000, 10'000, 7, 3'000'000, T + 3'600'000, std::nullopt},
        // Wraps made while no run watched: the duration went down, the clock says 49.7 days.
        RecogniseCase{"one wrap away", 7, T - (kW - 5000), kWrap - 5000, 7, 15'000, T + 20'000, kWrap + 15'000},
        RecogniseCase{"two wraps away", 7, T - 1'000'000, 1'000'000, 7, 1'000'000, T + 2 * kW, 2 * kWrap + 1'000'000},
        // Made on the same handle an hour off 49.7 days after the old one: no wrap explains it.
        RecogniseCase{"49.7 days later", 7, T - 10'000, 10'000, 7, 60'000, T - 10'000 + kW + 3'600'000 + 60'000,
                      std::nullopt},
        // The system started again: the tick count went back, or went past the old one's with a
        // connection made before the old one's beginning.
        RecogniseCase{"restarted", 7, T - 60'000, 60'000, 7, 100'000, 120'000, std::nullopt},
        RecogniseCase{"restarted, ran longer", 7, 3'600'000, 60'000, 7, 3'960'000, 4'000'000, std::nullopt},
        // A length the checkpoint could not keep: only its beginning (and the second after it) says
        // when it was there.
        RecogniseCase{"length unknown", 7, T - 60'000, 0, 7, 65'000, T + 5000, 65'000},
        RecogniseCase{"length unknown, lagging", 7, T - 60'000, 0, 7, 63'000, T + 5000, std::nullopt},
        // A damaged beginning far off.
        RecogniseCase{"beginning far off", 7, -(std::int64_t{1} << 52), 60'000, 7, 65'000, T + 5000, std::nullopt},
        RecogniseCase{"beginning ahead", 7, T + 9'000'000, 60'000, 7, 65'000, T + 5000, std::nullopt},
        // Seen by the former run only with a duration of 0, first at T: still 0, or jumped to the
        // hours it has lasted, it is the same; one made after, on another handle, or the system
        // started again since, is not.
        RecogniseCase{"untold, still 0", 7, T, 0, 7, 0, T + 5000, 0, true},
        RecogniseCase{"untold, jumped ahead", 7, T, 0, 7, 3'725'500, T + 5000, 3'725'500, true},
        RecogniseCase{"untold, made within the second seen", 7, T, 0, 7, 4'100, T + 5000, 4'100, true},
        RecogniseCase{"untold, made after", 7, T, 0, 7, 3'000, T + 5000, std::nullopt, true},
        RecogniseCase{"untold, another handle", 7, T, 0, 8, 0, T + 5000, std::nullopt, true},
        RecogniseCase{"untold, restarted", 7, T, 0, 7, 3'725'500, 120'000, std::nullopt, true}));
