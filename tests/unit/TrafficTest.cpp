// The number patterns and the once-a-second traffic tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"
#include "shell/NumberPattern.h"

namespace {

struct PatternCase {
    const char* pattern;
    double value;
    const char* separator;
    const char* expected;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << '"' << c.pattern << "\" " << c.value; }

class NumberPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatternTest, FormatsAsTheTrafficFieldsShowIt) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(shell::FormatNumber(c.value, c.pattern, c.separator), c.expected)
        << c.pattern << " with " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPatternTest,
    testing::Values(
        // Counts: literals between unfilled positions still print.
        PatternCase{"### ### ### ###", 1234, ".", "  1 234"},
        PatternCase{"### ### ### ###", 0, ".", "   "},
        PatternCase{"### ### ### ###", 4294967295.0, ".", "4 294 967 295"},
        PatternCase{"### ### ### ###", 1000, ".", "  1 000"},
        // Digits beyond the positions print before the first one.
        PatternCase{"### ### ### ###", 12345678901234.0, ".", "12345 678 901 234"},
        PatternCase{"### ###", 1234567, ".", "1234 567"},
        // Speeds: one decimal, the "0" position always prints, the user's separator.
        PatternCase{"### ##0.0 Kb/s", 1234.56, ".", "1 234.6 Kb/s"},
        PatternCase{"### ##0.0 Kb/s", 0.43, ",", " 0,4 Kb/s"},
        PatternCase{"### ##0.0 Kb/s", 0, ".", " 0.0 Kb/s"},
        PatternCase{"### ##0.0 Kb/s", 999.96, ".", "1 000.0 Kb/s"},
        // Halves go away from zero, as the decimal text reads.
        PatternCase{"### ##0.0 Kb/s", 0.25, ".", " 0.3 Kb/s"},
        PatternCase{"### ##0.0 Kb/s", 1.05, ".", " 1.1 Kb/s"},
        // Negative speeds after a new connection: a leading "-"; none for a value shown as zero.
        PatternCase{"### ##0.0 Kb/s", -4.9, ".", "- 4.9 Kb/s"},
        PatternCase{"### ##0.0 Kb/s", -1.25, ".", "- 1.3 Kb/s"},
        PatternCase{"### ##0.0 Kb/s", -0.04, ".", " 0.0 Kb/s"},
        // Line speed in Kb/s: under 512 bytes a second no digit at all.
        PatternCase{"### ### ### Kb/s", 52.08, ".", "  52 Kb/s"},
        PatternCase{"### ### ### Kb/s", 511 / 1024.0, ".", "   Kb/s"},
        PatternCase{"### ### ### Kb/s", 512 / 1024.0, ".", "  1 Kb/s"},
        PatternCase{"### ### ### Kb/s", 976.5625, ".", "  977 Kb/s"},
        PatternCase{"### ### Mbits/s", 8, ".", " 8 Mbits/s"},
        PatternCase{"### ### Mbits/s", 0.0288, ".", "  Mbits/s"},
        // Only the first "." is the separator; a "#" after it drops trailing zeros only.
        PatternCase{"0.#0", 1.5, ",", "1,50"},
        PatternCase{"0.##", 1.5, ",", "1,5"},
        PatternCase{"0.##", 1.05, ",", "1,05"}));

TEST(NumberPatternEdge, ANumberThatIsNotFiniteFormatsAsZero) {
    EXPECT_EQ(shell::FormatNumber(std::numeric_limits<double>::infinity(), "### ##0.0 Kb/s", "."), " 0.0 Kb/s");
    EXPECT_EQ(shell::FormatNumber(std::numeric_limits<double>::quiet_NaN(), "### ### ### ###", "."), "   ");
}

// A line whose clock runs on: every statistics request sees the connection 1 ms older, so how
// many requests a tick makes shows in what it writes.
class AgingLine : public doubles::ScriptedLine {
public:
    bool ConnectionStatistics(std::uintptr_t h, RasStats& out) override {
        const bool ok = ScriptedLine::ConnectionStatistics(h, out);
        if (ok) ++stats.connectDuration;
        return ok;
    }
};

// The program on the doubles, loaded, with a dial-up connection found.
struct TrafficFixture : testing::Test {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;

    TrafficFixture() {
        f.EnsureLoaded();
        w.line.online = true;
        w.line.dialup = true;
        w.internet.FindRasConnection();
    }
    void Tick(std::uint32_t received, std::uint32_t sent, std::uint32_t durationMs, std::uint32_t bps = 0) {
        w.line.stats.bytesRcved = received;
        w.line.stats.bytesXmited = sent;
        w.line.stats.connectDuration = durationMs;
        w.line.stats.bps = bps;
        f.Timer4.RaiseTimer();
    }
};

TEST_F(TrafficFixture, TheFirstTickAveragesSinceTheConnectionBegan) {
    Tick(1234, 0, 2500, 8000000);  // 1 000 000 bytes a second
    EXPECT_EQ(f.Txt1.Caption(), "  1 234");
    EXPECT_EQ(f.Txt2.Caption(), "   ");
    EXPECT_EQ(f.Txt5.Caption(), "2.5");
    EXPECT_EQ(f.Txt6.Caption(), " 0.0 Kb/s");
    EXPECT_EQ(f.Txt7.Caption(), " 0.5 Kb/s");  // 1234 bytes over 2500 ms
    EXPECT_EQ(f.Txt3.Caption(), "  977 Kb/s");
    EXPECT_EQ(f.Txt4.Caption(), " 8 Mbits/s");
    EXPECT_EQ(p.traffic.LastReading().received, 1234);
    EXPECT_EQ(p.traffic.LastReading().sent, 0);
    EXPECT_EQ(p.traffic.LastReading().duration, 2500);
}

TEST_F(TrafficFixture, SpeedsAreBytesPerMillisecondOverTheLastInterval) {
    Tick(1000, 200, 2000);
    Tick(3500, 700, 3000);
    EXPECT_EQ(f.Txt6.Caption(), " 0.5 Kb/s");
    EXPECT_EQ(f.Txt7.Caption(), " 2.5 Kb/s");
    Tick(1237000, 1700, 4000);
    EXPECT_EQ(f.Txt7.Caption(), "1 233.5 Kb/s");
}

TEST_F(TrafficFixture, ADurationThatHasNotGrownShowsNoSpeed) {
    Tick(1000, 200, 2000);
    Tick(5000, 900, 2000);
    EXPECT_EQ(f.Txt6.Caption(), "0 Kb/s");
    EXPECT_EQ(f.Txt7.Caption(), "0 Kb/s");
    // The counts are still shown and kept for the next interval.
    EXPECT_EQ(f.Txt1.Caption(), "  5 000");
    EXPECT_EQ(p.traffic.LastReading().received, 5000);
}

TEST_F(TrafficFixture, WithoutDialUpStatisticsEveryTickShowsNoSpeed) {
    w.line.dialup = false;
    for (int i = 0; i < 3; ++i) {
        f.Timer4.RaiseTimer();
        EXPECT_EQ(f.Txt6.Caption(), "0 Kb/s");
        EXPECT_EQ(f.Txt7.Caption(), "0 Kb/s");
        EXPECT_EQ(f.Txt1.Caption(), "   ");
        EXPECT_EQ(f.Txt3.Caption(), "   Kb/s");
        EXPECT_EQ(f.Txt5.Caption(), "0");
    }
}

TEST_F(TrafficFixture, ANewConnectionMeasuresAgainstTheLastOneAndCanGoNegative) {
    Tick(90000, 50000, 10000);  // the last tick of the previous connection
    Tick(2000, 1000, 20000);    // the first tick of the next one, already longer
    EXPECT_EQ(f.Txt6.Caption(), "- 4.9 Kb/s");
    EXPECT_EQ(f.Txt7.Caption(), "- 8.8 Kb/s");
    Tick(4000, 1500, 21000);
    EXPECT_EQ(f.Txt6.Caption(), " 0.5 Kb/s");
    EXPECT_EQ(f.Txt7.Caption(), " 2.0 Kb/s");
}

TEST_F(TrafficFixture, ANewConnectionShorterThanTheLastShowsNoSpeed) {
    Tick(90000, 50000, 60000);
    Tick(2000, 1000, 1000);
    EXPECT_EQ(f.Txt6.Caption(), "0 Kb/s");
    EXPECT_EQ(f.Txt7.Caption(), "0 Kb/s");
}

TEST_F(TrafficFixture, TheDurationCarriesItsFractionInTheUsersFormAndBecomesTheSessionLength) {
    w.regional.separator = ",";
    Tick(0, 0, 3725500);  // 1 h 2 min 5.5 s
    EXPECT_EQ(f.Txt5.Caption(), "3725,5");
    EXPECT_EQ(f.Label9.Caption(), "1");
    EXPECT_EQ(f.Label8.Caption(), "2");
    EXPECT_EQ(f.Label7.Caption(), "5");
}

TEST_F(TrafficFixture, ATickAsksTheSystemOnce) {
    const long before = w.line.statsCalls;
    Tick(1, 1, 1000);
    EXPECT_EQ(w.line.statsCalls - before, 1);
}

// The kept duration (for the next speed) and Txt5 (the session's length) are of one moment.
TEST(TrafficOrder, TheKeptDurationAndTxt5AreOneReading) {
    doubles::World w;
    AgingLine line;
    core::Internet internet{line};
    core::Env env{w.app, w.settings, w.regional, internet, w.system};
    qovix::Program p{env, w.tray, w.stamps, w.reportOs};
    p.form1.EnsureLoaded();
    line.online = line.dialup = true;
    internet.FindRasConnection();
    line.stats.connectDuration = 10000;
    p.form1.Timer4.RaiseTimer();
    EXPECT_EQ(p.traffic.LastReading().duration, 10000);
    EXPECT_EQ(p.form1.Txt5.Caption(), "10");
    p.form1.Timer4.RaiseTimer();  // the next tick, the next reading
    EXPECT_EQ(p.traffic.LastReading().duration, 10001);
    EXPECT_EQ(p.form1.Txt5.Caption(), "10.001");
}

}  // namespace
