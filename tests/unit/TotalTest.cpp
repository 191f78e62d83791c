// The total as a model of its own: what it writes, what it reads its parts as, and what it tells.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/Total.h"
#include "tests/unit/doubles/Doubles.h"

namespace {

using Key = doubles::MemorySettings::Key;

struct TotalRig {
    doubles::MemorySettings settings;
    doubles::FakeRegional regional{","};
    core::Total total{settings, regional};
    std::vector<bool> told;  // each Changed, with whether its seconds changed
    TotalRig() {
        total.Changed.Join([this](bool seconds) { told.push_back(seconds); });
        settings.logWrites = true;
    }
    std::string Stored(const core::SettingKey& k) const { return settings.Get(k).value_or("(none)"); }
};

Key K(const core::SettingKey& k) { return doubles::MemorySettings::KeyOf(k); }

// Only the parts that change are written, after the whole value, seconds last; the same total
// again writes and tells nothing.
TEST(TotalModel, WritesTheWholeValueFirstThenOnlyTheChangedParts) {
    TotalRig r;
    r.total.Set({"1", "0", "0"});
    r.total.Set({"1", "0", "0"});
    r.total.Set({"1", "2", "3"});
    EXPECT_EQ(r.settings.writeLog, (std::vector<Key>{K(setting::kTotalWhole), K(setting::kTotalHours),
                                                     K(setting::kTotalWhole), K(setting::kTotalMinutes),
                                                     K(setting::kTotalSeconds)}));
    EXPECT_EQ(r.Stored(setting::kTotalWhole), "1:2:3|1:0:0");
    EXPECT_EQ(r.told, (std::vector<bool>{false, true}));
}

// Each part's value is read once, when it is set: a text without a number counts as 0, a
// fraction (in the user's separator) by its whole part, a text beyond an integer at its limit.
TEST(TotalModel, ReadsEachPartAsWholeSeconds) {
    struct Case {
        core::TotalParts parts;
        std::int64_t hours, minutes, seconds;
    };
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {{"12", "34", "56"}, 12, 34, 56},
        {{"", "abc", "-1"}, 0, 0, -1},
        {{"1,9", "1.5", "61"}, 1, 0, 61},  // "1.5" is no number under a "," locale
        {{"999999999999999999999999", "0", "-99999999999999999999"}, kMax, 0, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        TotalRig r;
        r.total.Set(c.parts);
        EXPECT_EQ(r.total.Parts(), c.parts);
        EXPECT_EQ(r.total.Hours(), c.hours) << c.parts[0];
        EXPECT_EQ(r.total.Minutes(), c.minutes) << c.parts[1];
        EXPECT_EQ(r.total.Seconds(), c.seconds) << c.parts[2];
    }
}

// A step moves the seconds alone; one past what an integer holds changes nothing.
TEST(TotalModel, AStepMovesTheSecondsAloneAndStopsAtTheIntegersLimit) {
    TotalRig r;
    r.total.Set({"5", "59", "59"});
    r.total.Step(1);
    EXPECT_EQ(r.total.Parts(), (core::TotalParts{"5", "59", "60"}));
    r.total.Set({"5", "0", "0"});
    r.total.Step(-1);
    EXPECT_EQ(r.total.Parts(), (core::TotalParts{"5", "0", "-1"}));
    EXPECT_EQ(r.Stored(setting::kTotalSeconds), "-1");
    r.total.Set({"5", "0", "99999999999999999999"});
    const auto serial = r.total.Serial();
    r.total.Step(1);
    EXPECT_EQ(r.total.Serial(), serial);
    EXPECT_EQ(r.total.Parts()[2], "99999999999999999999");
}

// The start takes the three stored values, or completes the writes a run left cut short; it
// tells the main window either way, so the labels and the alarm show the restored total.
TEST(TotalModel, TheStartCompletesWritesCutShortAndTellsTheTotal) {
    struct Case {
        const char* name;
        const char* hours;
        const char* minutes;
        const char* seconds;
        const char* whole;
        core::TotalParts expected;
    };
    const Case cases[] = {
        {"nothing stored", nullptr, nullptr, nullptr, nullptr, {"0", "0", "0"}},
        {"no seconds stored", "7", "8", nullptr, nullptr, {"7", "8", "0"}},
        {"empty seconds stored", "7", "8", "", nullptr, {"0", "0", "0"}},
        {"the three as stored", "7", "8", "9", "7:8:9|7:8:8", {"7", "8", "9"}},
        {"cut after the hours", "1", "59", "59", "1:0:0|0:59:59", {"1", "0", "0"}},
        {"written since by another program", "3", "0", "0", "1:0:0|0:59:59", {"3", "0", "0"}},
    };
    for (const Case& c : cases) {
        TotalRig r;
        if (c.hours) r.settings.Set(setting::kTotalHours, c.hours);
        if (c.minutes) r.settings.Set(setting::kTotalMinutes, c.minutes);
        if (c.seconds) r.settings.Set(setting::kTotalSeconds, c.seconds);
        if (c.whole) r.settings.Set(setting::kTotalWhole, c.whole);
        r.total.Restore();
        EXPECT_EQ(r.total.Parts(), c.expected) << c.name;
        EXPECT_EQ(r.told.size(), 1u) << c.name;
        if (c.seconds && *c.seconds != '\0') {
            EXPECT_EQ(r.Stored(setting::kTotalHours), c.expected[0]) << c.name;
            EXPECT_EQ(r.Stored(setting::kTotalMinutes), c.expected[1]) << c.name;
        }
    }
}

}  // namespace
