// The connection monitor: the tick, the session transitions, the session length, the saved
// total, its reset and its one-second steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "Form1Rig.h"

namespace {

using rig::Form1Rig;

const std::string kOnlineEn = "You are connected to the Internet";
const std::string kOfflineEn = "You are not connected to the Internet";
const std::string kOnlineFr = "Vous êtes connecté à Internet";
const std::string kOfflineFr = "Vous n'êtes pas connecté à Internet";

// A session in progress on a line without dial-up statistics, so that the tick counts with
// exactly the base and session length a test puts in the fields.
void CountingWithoutStatistics(Form1Rig& q) {
    q.Load();
    q.w.line.online = true;
    q.f.Timer1_Timer();  // connect: flags set, Txt5 "0" leaves the session length alone
    q.f.awaitStart = false;
}

struct CountCase {
    const char* base[3];     // the session's base, which Text2, Text3, Text4 show
    const char* session[3];  // the session's length, which Label9, Label8, Label7 show
    const char* total;       // Label3:Label2:Label1
};

TEST(Monitor, TotalIsTheBasePlusTheSessionLengthWithCarries) {
    const CountCase cases[] = {
        {{"2", "30", "40"}, {"0", "29", "25"}, "3:0:5"},  // minutes 59, the seconds' carry makes 60
        {{"2", "30", "10"}, {"0", "30", "20"}, "3:0:30"},  // minutes 60 before any carry from the seconds
        {{"2", "45", "10"}, {"0", "20", "55"}, "3:6:5"},
        {{"0", "0", "0"}, {"0", "0", "0"}, "0:0:0"},
        {{"10", "59", "59"}, {"0", "0", "1"}, "11:0:0"},
        {{"5", "0", "0"}, {"1", "59", "59"}, "6:59:59"},
        {{"1", "-10", "-5"}, {"-2", "0", "0"}, "3:10:5"},  // absolute values as they always stood
        {{"abc", "10", ""}, {"1", "x", "20"}, "1:10:20"},  // a field that does not convert is 0
    };
    for (const CountCase& c : cases) {
        Form1Rig q;
        CountingWithoutStatistics(q);
        q.f.session.SetBase({c.base[0], c.base[1], c.base[2]});
        q.f.session.SetLength({c.session[0], c.session[1], c.session[2]});
        q.f.total.Set({"-", "-", "-"});
        q.f.Timer1_Timer();
        EXPECT_EQ(q.Total(), c.total) << c.base[0] << ":" << c.base[1] << ":" << c.base[2] << " + " << c.session[0]
                                      << ":" << c.session[1] << ":" << c.session[2];
        EXPECT_EQ(q.Stored(setting::kTotalHours) + ":" + q.Stored(setting::kTotalMinutes) + ":" +
                      q.Stored(setting::kTotalSeconds),
                  c.total);
    }
}

struct DurationCase {
    const char* separator;
    std::optional<double> seconds;  // the connect duration the traffic reads
    const char* txt5;               // Txt5's caption
    const char* length;             // Label9:Label8:Label7
};

TEST(Monitor, ConnectDurationBecomesTheSessionLength) {
    const DurationCase cases[] = {
        {",", 3725.5, "3725,5", "1:2:5"},
        {".", 3725.5, "3725.5", "1:2:5"},
        {".", 59, "59", "0:0:59"},
        {".", 3600, "3600", "1:0:0"},
        {".", 86399, "86399", "23:59:59"},
        {".", 0, "0", "7:8:9"},             // no dial-up statistics: the length stays
        {".", std::nullopt, "", "7:8:9"},  // none read since the connect
    };
    for (const DurationCase& c : cases) {
        Form1Rig q;
        q.w.regional.separator = c.separator;
        q.Load();
        q.f.session.SetConnectDuration(12345);  // something else first, so the case's value is a change
        q.f.session.SetLength({"7", "8", "9"});
        q.f.session.SetConnectDuration(c.seconds);
        EXPECT_EQ(q.f.Txt5.Caption(), c.txt5);
        EXPECT_EQ(q.f.Label9.Caption() + ":" + q.f.Label8.Caption() + ":" + q.f.Label7.Caption(), c.length)
            << c.txt5;
    }
}

// Txt5 only shows the duration: a caption written there (as a damaged or foreign text would be)
// tells the session nothing.
TEST(Monitor, TheSessionLearnsNothingFromTxt5sCaption) {
    for (const char* caption : {"3600", "0", "", "abc"}) {
        Form1Rig q;
        q.Load();
        q.f.session.SetConnectDuration(10);
        q.f.Txt5.SetCaption(caption);
        EXPECT_EQ(q.f.session.ConnectDuration(), 10.0) << caption;
        EXPECT_EQ(q.f.Label9.Caption() + ":" + q.f.Label8.Caption() + ":" + q.f.Label7.Caption(), "0:0:10") << caption;
    }
}

// Label6 only shows the clock: a caption written there starts no session and moves no record's
// end; the clock's own change does.
TEST(Monitor, TheBoardLearnsNothingFromLabel6sCaption) {
    Form1Rig q;
    q.Load();
    q.Connect();
    q.f.Label6.SetCaption("13/12/2026 11:11:11");
    EXPECT_EQ(q.f.lv.ItemCount(), 0);
    EXPECT_EQ(q.f.Text1.Text(), "");
    q.RunToNextSecond();
    ASSERT_EQ(q.f.lv.ItemCount(), 1);
    EXPECT_EQ(q.f.Text1.Text(), "13/12/2026 10:00:00");
    q.f.Label6.SetCaption("13/12/2026 11:11:11");
    EXPECT_EQ(q.f.lv.SubItem(1, 1), "13/12/2026 10:00:01");
    q.f.clock.Set("13/12/2026 10:00:07");
    EXPECT_EQ(q.f.lv.SubItem(1, 1), "13/12/2026 10:00:07");
    EXPECT_EQ(q.f.Label6.Caption(), "13/12/2026 10:00:07");
}

TEST(Monitor, EachChangedTotalFieldIsSavedAndTheSecondsCopyTheWholeTotalForTheAlarm) {
    Form1Rig q;
    q.Load();
    q.f.total.Set({"12", "34", "0"});
    EXPECT_EQ(q.Stored(setting::kTotalHours), "12");
    EXPECT_EQ(q.Stored(setting::kTotalMinutes), "34");
    EXPECT_EQ(q.Stored(setting::kTotalWhole), "12:34:0|0:0:0");
    EXPECT_EQ(q.f.Label3.Caption() + ":" + q.f.Label2.Caption() + ":" + q.f.Label1.Caption(), "12:34:0");
    EXPECT_EQ(q.f.Label21.Caption(), "0");  // copies follow the seconds only
    q.f.total.Set({"12", "34", "56"});
    EXPECT_EQ(q.Stored(setting::kTotalSeconds), "56");
    EXPECT_EQ(q.f.Label21.Caption(), "12");
    EXPECT_EQ(q.f.Label22.Caption(), "34");
    EXPECT_EQ(q.f.Label23.Caption(), "56");
}

TEST(Monitor, OneSecondStepsNeitherCarryNorBorrow) {
    Form1Rig q;
    q.Load();
    q.f.cmdAdd1.RaiseMouseDown(2);
    EXPECT_EQ(q.f.Label1.Caption(), "-1");
    EXPECT_EQ(q.Stored(setting::kTotalSeconds), "-1");
    q.f.cmdAdd1.RaiseMouseDown(1);  // the left button does nothing here
    EXPECT_EQ(q.f.Label1.Caption(), "-1");
    q.f.total.Set({"0", "0", "59"});
    q.f.Command3.RaiseClick();
    EXPECT_EQ(q.f.Label1.Caption(), "60");
    q.f.cmdAdd1.RaiseClick();
    EXPECT_EQ(q.f.Label1.Caption(), "61");
    EXPECT_EQ(q.Stored(setting::kTotalSeconds), "61");
    EXPECT_EQ(q.f.Label2.Caption(), "0");
    q.f.total.Set({"0", "0", "garbled"});  // an edit that does not convert counts as 0
    q.f.Command3.RaiseClick();
    EXPECT_EQ(q.f.Label1.Caption(), "1");
}

struct ResetCase {
    core::Language lang;
    int answer;
    const char* text;
    const char* title;
    const char* totalAfter;
};

TEST(Monitor, ResetAsksInTheLanguageAndOnlyYesZeroesTheTotal) {
    const char* en = "Are you sure that you want to reset the connexion time?";
    const char* fr = "Etes-vous sûr de vouloir remettre les compteur du temps à zéro?";
    const ResetCase cases[] = {
        {core::kEnglish, ui::vbYes, en, "Reset the connexion time", "0:0:0"},
        {core::kEnglish, ui::vbNo, en, "Reset the connexion time", "5:7:9"},
        {core::kFrench, ui::vbYes, fr, "Réinitialisation du temps de connexion", "0:0:0"},
        {core::kFrench, ui::vbNo, fr, "Réinitialisation du temps de connexion", "5:7:9"},
    };
    for (const ResetCase& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kLanguage, c.lang == core::kFrench ? "1" : "2");
        q.w.settings.Set(setting::kTotalHours, "5");
        q.w.settings.Set(setting::kTotalMinutes, "7");
        q.w.settings.Set(setting::kTotalSeconds, "9");
        q.Load();
        q.w.app.answers = {c.answer};
        q.f.resetTimer.RaiseClick();
        ASSERT_EQ(q.w.app.shown.size(), 1u);
        EXPECT_EQ(q.w.app.shown[0].text, c.text);
        EXPECT_EQ(q.w.app.shown[0].title, c.title);
        EXPECT_EQ(q.w.app.shown[0].style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_EQ(q.Total(), c.totalAfter);
        EXPECT_EQ(q.Stored(setting::kTotalHours) + ":" + q.Stored(setting::kTotalMinutes) + ":" +
                      q.Stored(setting::kTotalSeconds),
                  c.totalAfter);
    }
}

// Seconds already at 0: the seconds' handler does not run, yet no stale hours or minutes copy
// may stay behind to ring the alarm.
TEST(Monitor, ResetRefreshesTheAlarmCopiesWithTheWholeNewTotal) {
    Form1Rig q;
    q.w.settings.Set(setting::kTotalHours, "5");
    q.w.settings.Set(setting::kTotalMinutes, "7");
    q.w.settings.Set(setting::kTotalSeconds, "0");
    q.Load();
    ASSERT_EQ(q.f.Label21.Caption(), "5");
    q.f.resetTimer_Click();
    EXPECT_EQ(q.f.Label21.Caption(), "0");
    EXPECT_EQ(q.f.Label22.Caption(), "0");
    EXPECT_EQ(q.f.Label23.Caption(), "0");
}

TEST(Monitor, ResetDuringASessionGoesOnFromTheSessionLength) {
    Form1Rig q;
    q.w.settings.Set(setting::kTotalHours, "1");
    q.w.settings.Set(setting::kTotalMinutes, "0");
    q.w.settings.Set(setting::kTotalSeconds, "0");
    q.Load();
    q.Connect(10'000);  // dialled ten seconds ago
    q.Run(1);
    q.RunToNextSecond();
    ASSERT_TRUE(q.f.InSession());
    EXPECT_EQ(q.Total(), "1:0:11");
    q.f.resetTimer_Click();
    EXPECT_EQ(q.Total(), "0:0:0");
    q.Run(1);
    EXPECT_EQ(q.Total(), "0:0:11");  // the session's length, not the old base plus it
    q.Run(5000);
    EXPECT_EQ(q.Total(), "0:0:16");
    EXPECT_EQ(q.Stored(setting::kTotalHours), "0");
}

TEST(Monitor, ResetWhileOfflineLastsAndTheNextSessionStartsFromZero) {
    Form1Rig q;
    q.w.settings.Set(setting::kTotalHours, "4");
    q.Load();
    q.Run(3);
    q.f.resetTimer_Click();
    q.Connect();
    q.Run(2500);
    EXPECT_EQ(q.f.Text2.Text() + ":" + q.f.Text3.Text() + ":" + q.f.Text4.Text(), "0:0:0");
    EXPECT_EQ(q.Total(), "0:0:2");
}

TEST(Monitor, ConnectWaitsForTheNextClockChangeThenCountsAndADisconnectRecords) {
    Form1Rig q;
    q.w.settings.Set(setting::kTotalHours, "2");
    q.w.settings.Set(setting::kTotalMinutes, "30");
    q.w.settings.Set(setting::kTotalSeconds, "40");
    q.Load();
    q.Run(1);
    EXPECT_EQ(q.f.Label4.Caption(), kOfflineEn);
    EXPECT_EQ(q.f.Label4.ForeColor(), core::kBlack);
    EXPECT_EQ(q.Hb(), "<none>");  // off-line from the start records nothing

    q.Run(300);
    q.Connect(29 * 60 * 1000 + 25'000 - 400);  // 0:29:24.6 into the connection
    q.Run(1);
    // Connected, waiting: red, flags set, traffic on and fresh, the total not moving yet.
    EXPECT_EQ(q.f.Label4.Caption(), kOnlineEn);
    EXPECT_EQ(q.f.Label4.ForeColor(), core::kRed);
    EXPECT_TRUE(q.f.sessionOpen);
    EXPECT_TRUE(q.f.wasConnected);
    EXPECT_TRUE(q.f.awaitStart);
    EXPECT_TRUE(q.f.Timer4.Enabled());
    EXPECT_EQ(q.f.Label9.Caption() + ":" + q.f.Label8.Caption() + ":" + q.f.Label7.Caption(), "0:29:24");
    EXPECT_EQ(q.Total(), "2:30:40");
    q.Run(600);  // 10:00:00.902: still the same clock text
    EXPECT_TRUE(q.f.awaitStart);
    EXPECT_EQ(q.Total(), "2:30:40");

    q.RunToNextSecond();  // 10:00:01: the session starts and the same tick counts
    EXPECT_FALSE(q.f.awaitStart);
    const std::string begin = q.Began();  // 09:30:35, when the connection was made
    EXPECT_EQ(q.f.Text2.Text() + ":" + q.f.Text3.Text() + ":" + q.f.Text4.Text(), "2:30:40");
    EXPECT_EQ(q.Hb(), begin);
    EXPECT_EQ(q.f.lv.ItemCount(), 1);
    EXPECT_EQ(q.f.lv.GetItem(1).key, begin);
    q.Run(1000);  // the traffic tick brings 0:29:25
    EXPECT_EQ(q.Total(), "3:0:5");
    EXPECT_EQ(q.Row(1), (std::vector<std::string>{begin, Form1Rig::Stamp(2001), ""}));

    q.Run(9000);
    q.Disconnect();
    q.Run(1);
    EXPECT_EQ(q.f.Label4.Caption(), kOfflineEn);
    EXPECT_EQ(q.f.Label4.ForeColor(), core::kBlack);
    EXPECT_FALSE(q.f.sessionOpen);
    EXPECT_FALSE(q.f.wasConnected);
    EXPECT_TRUE(q.f.awaitStart);
    EXPECT_FALSE(q.f.Timer4.Enabled());
    const std::string end = Form1Rig::Stamp(q.loop.Now());
    EXPECT_EQ(q.Hb(), begin + " // " + end + " // 0 H 29 min. 34 s.");
    EXPECT_EQ(q.Row(1), (std::vector<std::string>{begin, end, "0 H 29 min. 34 s."}));
    // After the disconnect the session length and the total stay.
    const std::string total = q.Total();
    q.Run(3000);
    EXPECT_EQ(q.Total(), total);
    EXPECT_EQ(q.f.Label7.Caption(), "34");
}

// The line goes between the traffic's tick, which read one more second, and the next tick of the
// clock: the total counts that second as the record does, here and in the store.
TEST(Monitor, ADisconnectRightAfterTheTrafficsTickCountsItsLastSecondInTheTotalAsInTheRecord) {
    Form1Rig q;
    q.w.settings.Set(setting::kTotalHours, "2");
    q.w.settings.Set(setting::kTotalMinutes, "30");
    q.w.settings.Set(setting::kTotalSeconds, "40");
    q.Load();
    q.Run(300);
    q.Connect(25'000 - 400);
    q.RunToNextSecond();
    q.Run(3000);
    // To the first moment the line's duration is a second past what the traffic's tick last read.
    for (int i = 0; i < 1000 && q.w.line.stats.connectDuration / 1000 % 60 == std::stoul(q.f.Label7.Caption()); ++i)
        q.Run(1);
    q.f.Timer4.RaiseTimer();
    q.Disconnect();
    q.Run(1);
    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 3u) << q.Hb();
    int h = 0, m = 0, sec = 0;
    ASSERT_EQ(std::sscanf(fields[2].c_str(), "%d H %d min. %d s.", &h, &m, &sec), 3) << fields[2];
    EXPECT_EQ(q.TotalSeconds(), 2 * 3600 + 30 * 60 + 40 + h * 3600 + m * 60 + sec) << q.Total() << " for " << fields[2];
    EXPECT_EQ(q.StoredTotalSeconds(), q.TotalSeconds());
}

TEST(Monitor, ADisconnectBeforeTheSessionStartedRecordsNothing) {
    Form1Rig q;
    q.w.settings.Set(setting::kHbText, "A // B // 0 H 1 min. 0 s.");
    q.Load();
    q.Run(100);
    q.Connect();
    q.Run(100);
    q.Disconnect();
    q.Run(100);  // all within 10:00:00
    EXPECT_EQ(q.Hb(), "A // B // 0 H 1 min. 0 s.");
    EXPECT_EQ(q.f.lv.ItemCount(), 0);
    EXPECT_FALSE(q.f.sessionOpen);
    q.Run(5000);
    EXPECT_EQ(q.Hb(), "A // B // 0 H 1 min. 0 s.");
}

TEST(Monitor, ASecondSessionStartsWithItsOwnFirstDuration) {
    Form1Rig q;
    q.Load();
    q.Connect(5000);
    q.Run(3000);
    q.Disconnect();
    q.Run(2000);
    EXPECT_EQ(q.f.Label7.Caption(), "7");
    q.Connect(1000);
    q.Run(1);
    EXPECT_EQ(q.f.Label7.Caption(), "1");  // refreshed before the session starts
}

// A dial-up session of 42 s, then 3 s through a network card: the second adds nothing and is
// recorded with no length; the dial-up session's 42 s are not added again.
TEST(Monitor, AConnectionWithoutStatisticsHasTheLengthZero) {
    Form1Rig q;
    q.w.settings.Set(setting::kTotalHours, "0");
    q.w.settings.Set(setting::kTotalMinutes, "2");
    q.w.settings.Set(setting::kTotalSeconds, "39");
    q.Load();
    q.Connect(40'500);
    q.RunToNextSecond();
    q.Run(1000);
    q.Disconnect();
    q.Run(1000);
    ASSERT_EQ(q.f.Label8.Caption() + ":" + q.f.Label7.Caption(), "0:42");
    ASSERT_EQ(q.Total(), "0:3:21");
    const std::string dialUp = q.Hb();
    q.w.line.online = true;  // a network card: on-line, no dial-up statistics
    q.Run(1);
    EXPECT_EQ(q.f.Label9.Caption() + ":" + q.f.Label8.Caption() + ":" + q.f.Label7.Caption(), "0:0:0");
    q.Run(3000);
    EXPECT_EQ(q.Total(), "0:3:21");
    q.w.line.online = false;
    q.Run(1);
    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 6u) << q.Hb();
    EXPECT_EQ(fields[5], "0 H 0 min. 0 s.");
    EXPECT_EQ(q.Hb().substr(0, dialUp.size()), dialUp);
    EXPECT_EQ(q.Stored(setting::kTotalSeconds), "21");
    // The next dial-up session counts its own length only.
    q.Connect(5'000);
    q.Run(2000);
    EXPECT_EQ(q.Total(), "0:3:27");
}

// Within a session, a second without statistics (a call that failed once) keeps the length, so
// the total never goes back.
TEST(Monitor, ASecondWithoutStatisticsDuringASessionKeepsTheLength) {
    Form1Rig q;
    q.Load();
    q.Connect(30'000);
    q.Run(2500);
    ASSERT_EQ(q.Total(), "0:0:32");
    q.f.session.SetConnectDuration(0);
    q.Run(1);
    EXPECT_EQ(q.Total(), "0:0:32");
    EXPECT_EQ(q.f.Label7.Caption(), "32");
}

// The status shows the line's state in the language chosen, at once and in its colour; the
// switch tells the monitor nothing.
TEST(Monitor, TheStatusFollowsTheLanguage) {
    Form1Rig q;
    q.Load();
    EXPECT_EQ(q.f.Label4.Caption(), "Label4");  // no probe yet: the design's caption
    q.language.Choose(core::kFrench);
    EXPECT_EQ(q.f.Label4.Caption(), "Label4");
    q.Run(1);
    EXPECT_EQ(q.f.Label4.Caption(), kOfflineFr);
    q.language.Choose(core::kEnglish);
    EXPECT_EQ(q.f.Label4.Caption(), kOfflineEn);
    EXPECT_EQ(q.f.Label4.ForeColor(), core::kBlack);
    q.language.Choose(core::kFrench);
    q.Connect();
    q.Run(1500);
    EXPECT_EQ(q.f.Label4.Caption(), kOnlineFr);
    ASSERT_TRUE(q.f.InSession());
    const std::string hb = q.Hb();
    const std::string total = q.Total();
    q.language.Choose(core::kEnglish);
    EXPECT_EQ(q.f.Label4.Caption(), kOnlineEn);
    EXPECT_EQ(q.f.Label4.ForeColor(), core::kRed);
    EXPECT_EQ(q.Total(), total);
    q.Run(1);
    EXPECT_TRUE(q.f.InSession());  // the same session goes on
    EXPECT_EQ(q.Hb(), hb);
}

// Label4 only shows the line's state: a caption written there (either state's text, in either
// language, or another) opens no session and ends none; the probe's answer does.
TEST(Monitor, TheMonitorLearnsNothingFromLabel4sCaption) {
    for (const std::string& caption : {kOnlineEn, kOnlineFr, kOfflineEn, kOfflineFr, std::string("odd")}) {
        Form1Rig q;
        q.Load();
        q.Run(1);
        q.f.Label4.SetCaption(caption);
        q.Run(1);
        EXPECT_FALSE(q.f.sessionOpen) << caption;
        EXPECT_FALSE(q.f.Timer4.Enabled()) << caption;
        EXPECT_EQ(q.Hb(), "<none>") << caption;

        q.Connect();
        q.Run(1500);
        ASSERT_TRUE(q.f.InSession()) << caption;
        const std::string hb = q.Hb();
        q.f.Label4.SetCaption(caption);
        q.Run(1);
        EXPECT_TRUE(q.f.InSession()) << caption;
        EXPECT_TRUE(q.f.Timer4.Enabled()) << caption;
        EXPECT_EQ(q.Hb(), hb) << caption;
        EXPECT_EQ(q.f.Label4.Caption(), caption) << caption;  // nothing to show until the line changes
        q.Disconnect();
        q.Run(1);
        EXPECT_EQ(q.f.Label4.Caption(), kOfflineEn) << caption;
        EXPECT_FALSE(q.f.InSession()) << caption;
        EXPECT_NE(q.Hb(), hb) << caption;  // the session's end is recorded
    }
}

constexpr std::int64_t kWrapMs = std::int64_t{1} << 32;  // 49.7 days: 1193 h 2 min 47.296 s

// The stored total, in seconds; a field never stored counts as 0.
std::int64_t StoredSeconds(const Form1Rig& q) {
    auto n = [&q](const core::SettingKey& key) {
        return static_cast<std::int64_t>(core::NumOr0(q.Stored(key), q.w.regional));
    };
    return n(setting::kTotalHours) * 3600 + n(setting::kTotalMinutes) * 60 + n(setting::kTotalSeconds);
}

std::string LengthText(const Form1Rig& q) {
    return q.f.Label9.Caption() + " H " + q.f.Label8.Caption() + " min. " + q.f.Label7.Caption() + " s.";
}

// The system reports the connect duration in 32 bits of milliseconds: after 49.7 days it starts
// again from 0. The same connection's duration going down at that moment is a wrap: the total,
// the session length and the record go on.
TEST(Monitor, ALongConnectionsWrapIsCountedInTheTotalTheLengthAndTheRecord) {
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.w.settings.Set(setting::kTotalHours, "1");
    q.w.settings.Set(setting::kTotalMinutes, "2");
    q.w.settings.Set(setting::kTotalSeconds, "39");
    q.Load();
    q.Connect(kWrapMs - 3500);  // the duration wraps 3.5 s from now
    q.Run(1500);
    ASSERT_TRUE(q.f.InSession());
    std::int64_t stored = StoredSeconds(q);
    for (int second = 0; second < 8; ++second) {
        q.Run(1000);
        EXPECT_GE(StoredSeconds(q), stored) << "the total went back at second " << second << ": " << q.Total();
        stored = StoredSeconds(q);
    }
    EXPECT_EQ(q.f.Label9.Caption() + ":" + q.f.Label8.Caption(), "1193:2");
    EXPECT_EQ(q.f.Label7.Caption(), "52");  // 47.3 s at the wrap, read 5.5 s later
    EXPECT_EQ(q.Total(), "1194:5:31");
    q.Disconnect();
    q.Run(1);
    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 3u) << q.Hb();
    EXPECT_EQ(fields[0], q.Began());
    EXPECT_EQ(fields[2], "1193 H 2 min. 52 s.");
    EXPECT_EQ(q.Row(1)[2], "1193 H 2 min. 52 s.");
    EXPECT_EQ(StoredSeconds(q), 3600 + 2 * 60 + 39 + 1193 * 3600 + 2 * 60 + 52);
}

// Redialled on the same handle with the line on-line throughout (another connection kept the
// computer on-line): the first connection's session is recorded with its length, and the new one
// starts a record of its own from the total as it stands. Nothing goes back, nothing counts twice.
TEST(Monitor, AnotherConnectionOnTheSameHandleWithoutAMomentOffLineGetsARecordOfItsOwn) {
    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.Load();
    q.Connect(30'000);
    q.Run(5500);
    ASSERT_EQ(q.Total(), "0:0:35");
    const std::string first = q.Began();
    q.connectedAt = q.timeBase + q.loop.Now();  // hung up and redialled at once, same handle
    std::int64_t stored = StoredSeconds(q);
    for (int second = 0; second < 4; ++second) {
        q.Run(1000);
        EXPECT_GE(StoredSeconds(q), stored) << q.Total();
        stored = StoredSeconds(q);
    }
    const auto fields = Form1Rig::Fields(q.Hb());
    ASSERT_EQ(fields.size(), 4u) << q.Hb();
    EXPECT_EQ(fields[0], first);
    EXPECT_EQ(fields[2], "0 H 0 min. 35 s.");
    EXPECT_EQ(fields[3], q.Began());
    EXPECT_EQ(q.f.lv.ItemCount(), 2);
    EXPECT_EQ(q.Total(), "0:0:38");  // 35 s, then the new connection's 3 s
    q.Disconnect();
    q.Run(1);
    EXPECT_EQ(Form1Rig::Fields(q.Hb()).back(), LengthText(q));
    EXPECT_EQ(q.Total(), "0:0:38");
}

// The place is written when it differs from what was last written, not on every millisecond.
TEST(Monitor, TheWindowsPlaceReachesTheStoreOnlyWhenItChanges) {
    Form1Rig q;
    q.w.settings.Set(setting::kTop, "840");
    q.w.settings.Set(setting::kLeft, "150");
    q.Load();
    q.w.settings.logWrites = true;
    q.Run(5000);
    auto placeWrites = [&q] {
        int n = 0;
        for (const auto& key : q.w.settings.writeLog)
            if (key == doubles::MemorySettings::KeyOf(setting::kTop) ||
                key == doubles::MemorySettings::KeyOf(setting::kLeft))
                ++n;
        return n;
    };
    EXPECT_EQ(placeWrites(), 2);
    q.f.UserMoved(300, 1234);
    q.Run(5000);
    EXPECT_EQ(placeWrites(), 4);
    EXPECT_EQ(q.Stored(setting::kTop), "1234");
    EXPECT_EQ(q.Stored(setting::kLeft), "300");
}

// Ten minutes on-line: the store sees the total (its seconds and its whole value) and the
// checkpoint about once a second each, not two writes a millisecond.
TEST(Monitor, MinutesOnLineWriteTheStoreAFewTimesASecondAtMost) {
    Form1Rig q;
    q.Load();
    q.Connect();
    const long before = q.w.settings.writes;
    q.Run(600 * 1000 + 1);
    EXPECT_LT(q.w.settings.writes - before, 600 * 5);
    EXPECT_EQ(q.Total(), "0:10:0");
}

}  // namespace
