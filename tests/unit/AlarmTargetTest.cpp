// The alarm's target as a model of its own: what it stores, and how it matches the lengths of the
// target and the copies of the total, part by part.
#include <gtest/gtest.h>

#include <string>

#include "core/AlarmTarget.h"
#include "tests/unit/doubles/Doubles.h"

namespace {

struct TargetRig {
    doubles::MemorySettings settings;
    core::AlarmTarget target{settings};
    int changes = 0;
    explicit TargetRig(bool matched = true) {
        if (matched) target.KeepLengthsMatched();
        target.Changed.Join([this] { ++changes; });
    }
    core::TotalParts Stored() const {
        return {settings.Get(setting::kAlarmHours).value_or("-"), settings.Get(setting::kAlarmMinutes).value_or("-"),
                settings.Get(setting::kAlarmSeconds).value_or("-")};
    }
};

// Each part is matched against the others as they stand when it is set, hours first: a new hours
// part pads the copies' minutes and seconds against the old target's "999" before the new minutes
// and seconds come, and the copies keep those zeros.
TEST(AlarmTargetModel, EachPartIsMatchedAgainstTheOthersAsTheyStand) {
    struct Case {
        const char* name;
        core::TotalParts copies, target;
        core::TotalParts matchedCopies, matchedTarget;
    };
    const Case cases[] = {
        {"the old target pads the copies first", {"0", "0", "0"}, {"10", "30", "0"}, {"00", "000", "000"},
         {"10", "030", "000"}},
        {"the same hours are not set again; the minutes match their one-digit copy", {"0", "0", "0"},
         {"999", "5", "7"}, {"000", "0", "000"}, {"999", "5", "007"}},
        {"a thousand hours pad the no-alarm value", {"1000", "0", "0"}, {"999", "999", "999"}, {"1000", "000", "000"},
         {"0999", "999", "999"}},
    };
    for (const Case& c : cases) {
        TargetRig r;
        r.target.SetCopies(c.copies);
        r.target.SetTarget(c.target);
        EXPECT_EQ(r.target.Copies(), c.matchedCopies) << c.name;
        EXPECT_EQ(r.target.Target(), c.matchedTarget) << c.name;
        EXPECT_EQ(r.Stored(), c.matchedTarget) << c.name << ": the target is stored as it stands";
    }
}

// Copies that grow past the target pad it, and the padded target is stored; without the alarm's
// matching nothing is padded and only a set target is stored.
TEST(AlarmTargetModel, ACopyPadsTheTargetOnlyWhileTheLengthsAreKeptMatched) {
    TargetRig matched;
    matched.target.SetCopies({"12345", "1", "2"});
    EXPECT_EQ(matched.Stored(), (core::TotalParts{"00999", "999", "999"}));

    TargetRig plain(false);
    plain.target.SetCopies({"12345", "1", "2"});
    EXPECT_EQ(plain.target.Copies(), (core::TotalParts{"12345", "1", "2"}));
    EXPECT_EQ(plain.Stored(), (core::TotalParts{"-", "-", "-"}));
    plain.target.SetTarget({"1", "2", "3"});
    EXPECT_EQ(plain.Stored(), (core::TotalParts{"1", "2", "3"}));
}

// The same texts again change nothing, store nothing and tell nothing; arming tells the alarm.
TEST(AlarmTargetModel, TheSameTextsChangeNothingAndArmingIsTold) {
    TargetRig r;
    int armed = 0;
    r.target.Armed.Join([&] { ++armed; });
    r.target.SetTarget({"999", "999", "999"});
    r.target.SetCopies({"0", "0", "0"});
    EXPECT_EQ(r.changes, 0);
    EXPECT_EQ(r.settings.writes, 0);
    r.target.Arm({"1", "0", "0"});
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(r.changes, 1);
    EXPECT_EQ(r.target.Target(), (core::TotalParts{"1", "000", "000"}));
}

// The start restores the target as stored, a long damaged one included, in one pass.
TEST(AlarmTargetModel, TheStartRestoresTheStoredTarget) {
    TargetRig r;
    const std::string hours(100000, '7');
    r.settings.Set(setting::kAlarmHours, hours);
    r.settings.Set(setting::kAlarmSeconds, "5");
    r.target.Restore();
    EXPECT_EQ(r.target.Target(), (core::TotalParts{hours, "999", "005"}));
    EXPECT_EQ(r.target.Copies()[0], std::string(100000, '0'));
}

}  // namespace
