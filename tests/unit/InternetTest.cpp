// The probe over a scripted line: on-line state, the dial-up connection last found, its
// statistics, and the performance-data fallback.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "core/Internet.h"
#include "doubles/Doubles.h"

namespace {

constexpr const char* kBytesXmit = "Dial-Up Adapter\\BytesXmit";
constexpr const char* kBytesRecvd = "Dial-Up Adapter\\BytesRecvd";
constexpr const char* kConnectSpeed = "Dial-Up Adapter\\ConnectSpeed";

// The four statistics as the traffic display reads them.
struct Figures {
    std::uint32_t duration, sent, received, speed;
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
