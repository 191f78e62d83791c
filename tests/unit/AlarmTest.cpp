// The alarm's trigger on the assembled program: the six labels kept at equal lengths, the check
// of Timer5, the sound, the ringing window and the stop banner.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"
#include "ui/TimerLoop.h"

namespace {

using Triple = std::vector<std::string>;  // hours, minutes, seconds

const std::string kOpen = "C:\\WINDOWS\\MEDIA\\Town.mid|Open";
const std::string kPlay = "C:\\WINDOWS\\MEDIA\\Town.mid|Play";

// The program on the doubles, loaded, its timers on a virtual clock and its media control
// recorded. A second program on the same store is a restart.
struct AlarmFixture : testing::Test {
    doubles::World w;
    std::unique_ptr<qovix::Program> p;
    std::unique_ptr<ui::TimerLoop> loop;
    std::unique_ptr<doubles::RecordingMediaPeer> media;

    AlarmFixture() { Start(); }
    void Start() {
        loop.reset();
        media.reset();
        p.reset();
        p = std::make_unique<qovix::Program>(w.env, w.tray, w.stamps, w.reportOs);
        loop = std::make_unique<ui::TimerLoop>();
        loop->WatchAll(F());
        F().EnsureLoaded();
        F().Show();
        media = std::make_unique<doubles::RecordingMediaPeer>(F().MMControl1);
        F().MMControl1.peer = media.get();
    }
    core::Form1& F() { return p->form1; }
    // The copies follow the total when its seconds change, as they do at every counted second.
    void Total(const Triple& t) {
        F().total.Set({t[0], t[1], "-"});
        F().total.Set({t[0], t[1], t[2]});
    }
    void Target(const Triple& t) {
        F().alarmTarget.SetTarget({t[0], t[1], t[2]});
    }
    Triple Copies() { return {F().Label21.Caption(), F().Label22.Caption(), F().Label23.Caption()}; }
    Triple Targets() { return {F().Label18.Caption(), F().Label19.Caption(), F().Label20.Caption()}; }
    Triple Stored() {
        return {w.settings.Get(setting::kAlarmHours).value_or("<none>"),
                w.settings.Get(setting::kAlarmMinutes).value_or("<none>"),
                w.settings.Get(setting::kAlarmSeconds).value_or("<none>")};
    }
    // Every pair of the same length: the invariant at the end of every change.
    void ExpectEqualLengths() {
        const Triple c = Copies(), t = Targets();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c[i].size(), t[i].size()) << c[i] << " / " << t[i];
    }
    void Seconds(int n) { loop->Advance(1000 * n); }
};

struct LengthCase {
    const char* name;
    Triple target, total;
    Triple targets, copies;  // after both were set
    Triple stored;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class Lengths : public AlarmFixture, public testing::WithParamInterface<LengthCase> {};

// The target is set first, a part at a time as the dialog does, then the total. The copies of the
// empty store's total are "0"; each prefix pads the shorter member and the zeros stay.
TEST_P(Lengths, EveryPairEndsEqualWithZerosInFrontOfTheShorter) {
    const LengthCase& c = GetParam();
    Target(c.target);
    Total(c.total);
    ExpectEqualLengths();
    EXPECT_EQ(Targets(), c.targets);
    EXPECT_EQ(Copies(), c.copies);
    EXPECT_EQ(Stored(), c.stored) << "the target is stored as it stands, zeros included";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lengths,
    testing::Values(
        // Only the copies change: nothing is stored.
        LengthCase{"NoAlarmPadsTheCopies", {"999", "999", "999"}, {"5", "7", "9"}, {"999", "999", "999"},
                   {"005", "007", "009"}, {"<none>", "<none>", "<none>"}},
        // While the hours are set, the minutes and seconds still hold "999": the copies take three
        // digits, and the parts set next are padded to them.
        LengthCase{"ShortTargetIsPadded", {"5", "0", "0"}, {"12", "30", "0"}, {"05", "000", "000"},
                   {"12", "030", "000"}, {"05", "000", "000"}},
        LengthCase{"OneHour", {"1", "0", "0"}, {"0", "59", "59"}, {"1", "000", "000"}, {"0", "059", "059"},
                   {"1", "000", "000"}},
        LengthCase{"ThousandHoursPadTheNoAlarmValue", {"999", "999", "999"}, {"1000", "0", "0"},
                   {"0999", "999", "999"}, {"1000", "000", "000"}, {"0999", "999", "999"}},
        LengthCase{"MixedLengths", {"10", "30", "0"}, {"2", "5", "17"}, {"10", "030", "000"}, {"02", "005", "017"},
                   {"10", "030", "000"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
    const char* name;
    Triple target, total;
    bool rings;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Check : public AlarmFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(Check, RingsOnceTheTotalReachesTheTargetHoursFirst) {
    const CheckCase& c = GetParam();
    Target(c.target);
    Total(c.total);
    Seconds(1);
    EXPECT_EQ(F().Label16.Visible(), c.rings);
    const std::vector<std::string> sound = c.rings ? std::vector<std::string>{kOpen, kPlay} : std::vector<std::string>{};
    EXPECT_EQ(media->commands, sound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Check,
    testing::Values(
        CheckCase{"Equal", {"1", "2", "3"}, {"1", "2", "3"}, true},
        CheckCase{"OneSecondBelow", {"1", "2", "3"}, {"1", "2", "2"}, false},
        CheckCase{"OneSecondAbove", {"1", "2", "3"}, {"1", "2", "4"}, true},
        CheckCase{"HourNotYet", {"1", "0", "0"}, {"0", "59", "59"}, false},
        CheckCase{"HourReached", {"1", "0", "0"}, {"1", "0", "0"}, true},
        CheckCase{"HoursDecideBeforeMinutes", {"2", "0", "0"}, {"1", "59", "59"}, false},
        CheckCase{"GreaterHoursRingWhateverTheMinutes", {"2", "59", "59"}, {"3", "0", "0"}, true},
        CheckCase{"MinutesDecideBeforeSeconds", {"1", "30", "0"}, {"1", "29", "59"}, false},
        CheckCase{"TwelveHoursPassFive", {"5", "0", "0"}, {"12", "0", "0"}, true},
        CheckCase{"NoAlarmValue", {"999", "999", "999"}, {"5", "0", "0"}, false},
        // Mended: the no-alarm value is not a time, however large the total.
        CheckCase{"NoAlarmValueAtAThousandHours", {"999", "999", "999"}, {"1000", "0", "0"}, false},
        CheckCase{"NoAlarmValueWithZerosInFront", {"0999", "0999", "999"}, {"12345", "0", "0"}, false},
        // Only the exact triple means no alarm.
        CheckCase{"NearlyTheNoAlarmValue", {"999", "999", "998"}, {"1000", "0", "0"}, true},
        // A damaged stored target is compared as text, never converted: no ring, no failure.
        CheckCase{"DamagedTarget", {"abc", "", "x"}, {"5", "0", "0"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmFixture, RingsEverySecondAndBringsTheWindowBackFromTheTray) {
    Target({"0", "0", "10"});
    Total({"0", "0", "5"});
    F().Hide();
    Seconds(3);
    EXPECT_TRUE(media->commands.empty());
    EXPECT_FALSE(F().Visible());

    Total({"0", "0", "10"});
    Seconds(1);
    EXPECT_TRUE(F().Visible()) << "the window is back from the notification area";
    EXPECT_TRUE(F().Label16.Visible());
    EXPECT_FALSE(F().cmdAlarm.Enabled());

    // Hidden again while it rings: the next second shows it again, and the sound is asked again.
    F().Hide();
    Seconds(2);
    EXPECT_TRUE(F().Visible());
    EXPECT_EQ(media->commands, (std::vector<std::string>{kOpen, kPlay, kOpen, kPlay, kOpen, kPlay}));

    // The total set below the target (a reset): no more commands, the banner stays.
    Total({"0", "0", "0"});
    media->commands.clear();
    Seconds(3);
    EXPECT_TRUE(media->commands.empty());
    EXPECT_TRUE(F().Label16.Visible());
}

TEST_F(AlarmFixture, TheBannerStopsTheSoundTheCheckAndStoresTheNoAlarmValue) {
    Target({"0", "1", "0"});
    Total({"0", "1", "0"});
    Seconds(1);
    ASSERT_TRUE(F().Label16.Visible());
    media->commands.clear();

    F().Label16.RaiseClick();
    EXPECT_FALSE(F().Label16.Visible());
    EXPECT_FALSE(F().Timer5.Enabled());
    EXPECT_FALSE(F().cmdAlarm.Enabled());
    EXPECT_EQ(media->commands, std::vector<std::string>{"C:\\WINDOWS\\MEDIA\\Town.mid|Stop"});
    EXPECT_EQ(Stored(), (Triple{"999", "999", "999"}));
    EXPECT_FALSE(w.settings.Get(setting::kDialogEnable)) << "the dialog's own input is left alone";

    media->commands.clear();
    Total({"50", "0", "0"});
    Seconds(5);
    EXPECT_TRUE(media->commands.empty()) << "no check runs after a stop";
}

// The keyboard's stop: Esc or Enter anywhere in the main window while the banner shows does what
// a click on the banner does, and takes the key; otherwise the keys go on to the focused control.
TEST_F(AlarmFixture, EscOrEnterStopsARingingAlarmAsTheBannerDoes) {
    const std::string kStop = "C:\\WINDOWS\\MEDIA\\Town.mid|Stop";
    struct Case {
        const char* name;
        int key, shift;
        bool ringing;
        bool stops;
    };
    const Case cases[] = {
        {"Esc while it rings", ui::vbKeyEscape, 0, true, true},
        {"Enter while it rings", ui::vbKeyReturn, 0, true, true},
        {"Shift+Esc while it rings", ui::vbKeyEscape, ui::vbShiftMask, true, true},
        {"Ctrl+Enter while it rings", ui::vbKeyReturn, ui::vbCtrlMask, true, false},
        {"Alt+Esc while it rings", ui::vbKeyEscape, ui::vbAltMask, true, false},
        {"another key while it rings", 'A', 0, true, false},
        {"Esc with no alarm ringing", ui::vbKeyEscape, 0, false, false},
        {"Enter with no alarm ringing", ui::vbKeyReturn, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Target({"0", "1", "0"});
        Total({"0", c.ringing ? "1" : "0", "0"});
        Seconds(1);
        ASSERT_EQ(F().Label16.Visible(), c.ringing);
        media->commands.clear();
        const Triple armed = Stored();

        const int left = F().RaiseKeyDown(c.key, c.shift);

        EXPECT_EQ(left, c.stops ? 0 : c.key) << "the key is taken only when it stops the alarm";
        EXPECT_EQ(F().Label16.Visible(), c.ringing && !c.stops);
        EXPECT_EQ(F().Timer5.Enabled(), !c.stops);
        EXPECT_EQ(media->commands, c.stops ? std::vector<std::string>{kStop} : std::vector<std::string>{});
        EXPECT_EQ(Stored(), c.stops ? (Triple{"999", "999", "999"}) : armed);
    }
}

// Mended: before, a total of 1000 hours rang at every start, and every stop armed it again.
TEST_F(AlarmFixture, AThousandHoursNeitherRingAtStartNorAfterAStop) {
    Total({"1000", "0", "0"});
    Seconds(2);
    EXPECT_TRUE(media->commands.empty());
    EXPECT_EQ(Stored(), (Triple{"0999", "999", "999"}));

    // An armed target that the total reaches, then stopped: "999" goes in, padded to the total.
    Target({"1000", "0", "1"});
    Total({"1000", "0", "1"});
    Seconds(1);
    ASSERT_TRUE(F().Label16.Visible());
    F().Label16.RaiseClick();
    EXPECT_EQ(Stored(), (Triple{"0999", "999", "999"}));

    Start();
    EXPECT_EQ(Targets(), (Triple{"0999", "999", "999"}));
    EXPECT_TRUE(F().Timer5.Enabled());
    Seconds(3);
    EXPECT_TRUE(media->commands.empty());
    EXPECT_FALSE(F().Label16.Visible());
}

TEST_F(AlarmFixture, ARestartKeepsTheWholeArmedTargetAndRingsWhenItIsAlreadyReached) {
    Target({"10", "30", "0"});
    const Triple armed{"10", "030", "000"};  // padded against the copies of "999"
    ASSERT_EQ(Targets(), armed);
    Start();
    EXPECT_EQ(Targets(), armed);
    EXPECT_EQ(Stored(), armed);
    Seconds(2);
    EXPECT_TRUE(media->commands.empty());

    w.settings.Set(setting::kTotalHours, "11");
    w.settings.Set(setting::kTotalMinutes, "0");
    w.settings.Set(setting::kTotalSeconds, "0");
    Start();
    Seconds(1);
    EXPECT_TRUE(F().Label16.Visible()) << "a stored target already reached rings at the first check";
    EXPECT_EQ(media->commands, (std::vector<std::string>{kOpen, kPlay}));
}

// A damaged stored target thousands of characters long: a defined result, and the stack holds.
TEST_F(AlarmFixture, AVeryLongStoredTargetIsMatchedWithoutExhaustingTheStack) {
    const std::string hours(100000, '7');
    w.settings.Set(setting::kAlarmHours, hours);
    Start();
    EXPECT_EQ(F().Label18.Caption(), hours);
    EXPECT_EQ(F().Label21.Caption(), std::string(100000, '0'));
    ExpectEqualLengths();
    Seconds(1);
    EXPECT_FALSE(F().Label16.Visible());
}

}  // namespace
