// The assembled program: the rooms meet through the main window's events and fields.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"
#include "ui/TimerLoop.h"

namespace {

// The program on the doubles with its timers on a virtual clock, loaded.
struct ProgramFixture : testing::Test {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    ui::TimerLoop loop;

    ProgramFixture() {
        loop.WatchAll(f);
        f.EnsureLoaded();
    }
    void Line(bool online, std::uint32_t received, std::uint32_t sent, std::uint32_t durationMs) {
        w.line.online = online;
        w.line.dialup = online;
        w.line.stats.bytesRcved = received;
        w.line.stats.bytesXmited = sent;
        w.line.stats.connectDuration = durationMs;
    }
};

// A line that comes on-line: the status change runs one traffic tick before the session
// starts, without waiting for Timer4's first second.
TEST_F(ProgramFixture, ComingOnLineShowsTheFiguresAtOnceAndGoingOffLineFreezesThem) {
    Line(true, 1234, 500, 2000);
    loop.Advance(1);
    EXPECT_TRUE(f.Timer4.Enabled());
    EXPECT_EQ(f.Txt1.Caption(), "  1 234");
    EXPECT_EQ(f.Txt5.Caption(), "2");
    EXPECT_EQ(f.Label7.Caption(), "2");

    Line(true, 2234, 500, 3000);
    loop.Advance(1000);
    EXPECT_EQ(f.Txt1.Caption(), "  2 234");
    EXPECT_EQ(f.Txt7.Caption(), " 1.0 Kb/s");

    Line(false, 9999, 9999, 9000);
    loop.Advance(1);
    EXPECT_FALSE(f.Timer4.Enabled());
    loop.Advance(5000);
    EXPECT_EQ(f.Txt1.Caption(), "  2 234");
    EXPECT_EQ(f.Txt7.Caption(), " 1.0 Kb/s");
    EXPECT_EQ(f.Txt5.Caption(), "3");

    Line(true, 100, 50, 1000);
    loop.Advance(1);
    EXPECT_EQ(f.Txt1.Caption(), "   100");
    EXPECT_EQ(f.Txt6.Caption(), "0 Kb/s");  // shorter than the last connection was
}

TEST_F(ProgramFixture, AHiddenWindowKeepsCountingAndShowsUpToDateValues) {
    Line(true, 0, 0, 1000);
    loop.Advance(1);
    w.regional.clock = "13/12/2026 10:00:01";  // the session starts at the next clock change
    loop.Advance(1);
    f.Show();
    f.Command2.RaiseClick();
    ASSERT_FALSE(f.Visible());

    Line(true, 0, 0, 65000);
    loop.Advance(1000);
    EXPECT_EQ(f.Label8.Caption(), "1");
    EXPECT_EQ(f.Label7.Caption(), "5");
    EXPECT_EQ(f.Label2.Caption(), "1");
    EXPECT_EQ(f.Label1.Caption(), "5");
    EXPECT_TRUE(w.tray.iconPresent);

    w.tray.Click(static_cast<std::uint32_t>(w.app.instance), shell::IconMouse::LeftDoubleClick);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Label1.Caption(), "5");
}

struct StartCase {
    const char* name;
    const char* boardFlag;
    const char* hbText;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartPaths : public testing::TestWithParam<StartCase> {};

TEST_P(StartPaths, InstallTheIconExactlyOnce) {
    doubles::World w;
    w.settings.Set(setting::kBoardFlag, GetParam().boardFlag);
    w.settings.Set(setting::kHbText, GetParam().hbText);
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    p.form1.EnsureLoaded();
    int adds = 0;
    for (const auto& call : w.tray.iconCalls) adds += call.add;
    EXPECT_EQ(adds, 1);
    EXPECT_TRUE(w.tray.hook);
    // The start's language does not load Times Work: its first opening does.
    EXPECT_FALSE(p.form2.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartPaths,
    testing::Values(StartCase{"BoardDisabled", "0", ""}, StartCase{"BoardEnabledEmpty", "1", ""},
                    StartCase{"BoardRebuilt", "1", "13/12/2026 09:00:00 // 13/12/2026 09:30:00 // 0 H 30 min. 0 s. // "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStart, AStoredFrenchChoiceReachesTimesWork) {
    doubles::World w;
    w.settings.Set(setting::kLanguage, "1");
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    p.form1.EnsureLoaded();
    EXPECT_EQ(p.form1.Lang(), core::kFrench);
    EXPECT_EQ(p.form1.hideME.Caption(), "Fermer");
    p.timesWork.timeswork_Click();  // Timer > Times Work
    EXPECT_EQ(p.form2.Command1.Caption(), "Calculer");
    EXPECT_EQ(p.form1.lv.GetColumn(2).text, "Fin de la connexion");
}

// The tray is released while the windows still exist, then every window goes.
class QuitLog : public doubles::FakeTrayOs {
public:
    void StopWatching(std::uintptr_t window, std::uintptr_t previous) override {
        log.push_back(std::string("restore") + (form && form->IsLoaded() ? " loaded" : " unloaded"));
        FakeTrayOs::StopWatching(window, previous);
    }
    bool RemoveIcon(const shell::TrayIcon& icon) override {
        log.push_back(std::string("delete") + (form && form->IsLoaded() ? " loaded" : " unloaded"));
        return FakeTrayOs::RemoveIcon(icon);
    }
    ui::Form* form = nullptr;
    std::vector<std::string> log;
};

TEST(ProgramQuit, ReleasesTheTrayThenUnloadsEveryWindow) {
    doubles::World w;
    QuitLog os;
    qovix::Program p{w.env, os, w.stamps, w.reportOs};
    os.form = &p.form1;
    p.form1.EnsureLoaded();
    p.form1.timeswork.RaiseClick();
    ASSERT_TRUE(p.form2.Visible());

    p.form1.tEXIT.RaiseClick();  // Yes to "Are you sure you want to quit Quorvel?"

    EXPECT_EQ(os.log, (std::vector<std::string>{"restore loaded", "delete loaded"}));
    EXPECT_FALSE(os.iconPresent);
    EXPECT_FALSE(os.hook);
    EXPECT_FALSE(p.form1.IsLoaded());
    EXPECT_FALSE(p.form2.IsLoaded());
}

// Every window of the program leaves with the quit, the main window first and the others in the
// order the program makes them; one the user never opened stays unloaded.
TEST(ProgramQuit, UnloadsEveryWindowOnceInTheOrderTheyWereMade) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    std::vector<std::string> unloaded;
    ui::Form* const windows[] = {&p.form1, &p.form2, &p.form3, &p.form5, &p.about, &p.usageReport, &p.planDialog};
    for (ui::Form* form : windows) {
        auto own = form->Unload;
        form->Unload = [&unloaded, form, own] {
            unloaded.push_back(form->Name());
            if (own) own();
        };
    }
    EXPECT_EQ(w.app.Forms(), (std::vector<ui::Form*>(std::begin(windows), std::end(windows))));
    p.form1.EnsureLoaded();
    for (ui::Form* form : windows)
        if (form != &p.form5) form->EnsureLoaded();

    p.form1.tEXIT.RaiseClick();  // Yes to "Are you sure you want to quit Quorvel?"

    EXPECT_EQ(unloaded, (std::vector<std::string>{"Form1", "Form2", "Form3", "frmAbout", "frmReport", "frmPlan"}));
    for (ui::Form* form : windows) EXPECT_FALSE(form->IsLoaded()) << form->Name();
}

TEST(ProgramQuit, AnsweringNoKeepsTheTray) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    p.form1.EnsureLoaded();
    w.app.answers = {ui::vbNo};
    p.form1.exitME.RaiseClick();
    EXPECT_TRUE(w.tray.iconPresent);
    EXPECT_TRUE(w.tray.hook);
    EXPECT_TRUE(p.form1.IsLoaded());
}

}  // namespace

namespace {

// The usage report and the plan's dialog bring their own items into the main menu, at the places
// and with the ids those items have always had: Usage Report last in Timer, after Calculator
// (40013), and Plan... last in Options, after Count Every Connection (40019).
TEST(WindowsMenuItems, StandWhereTheyAlwaysStoodAndLeaveWithTheirWindow) {
    doubles::World w;
    core::Models models{w.settings, w.regional};
    core::Form1 f{w.env, models};
    shell::Language language{f};
    report::BoardModel board{w.env, models, w.stamps, w.reportOs};
    std::optional<report::frmReport> usage;
    usage.emplace(w.env, f, board, w.reportOs);
    std::optional<report::frmPlan> planDialog;
    planDialog.emplace(w.env, f);
    const ui::Menu& report = usage->menuItem;
    const ui::Menu& plan = planDialog->menuItem;

    EXPECT_EQ(report.Parent(), &f.Timer);
    EXPECT_EQ(f.Timer.Items().back(), &report);
    EXPECT_EQ(plan.Parent(), &f.options);
    EXPECT_EQ(f.options.Items().back(), &plan);
    EXPECT_EQ(f.MenuId(f.calc) + 1, f.MenuId(report));
    EXPECT_EQ(f.MenuId(report), 40013);
    EXPECT_EQ(f.MenuId(f.countEvery) + 1, f.MenuId(plan));
    EXPECT_EQ(f.MenuId(plan), 40019);
    EXPECT_EQ(f.MenuId(f.tEXIT), 40030);
    EXPECT_EQ(report.Caption(), "Usage Report");
    EXPECT_EQ(report.Shortcut(), "Ctrl+R");
    EXPECT_EQ(plan.Caption(), "Plan...");

    // A reload of the main window brings them back as they were designed.
    f.EnsureLoaded();
    f.French.RaiseClick();
    EXPECT_EQ(report.Caption(), "Rapport d'utilisation");
    EXPECT_EQ(plan.Caption(), "Forfait...");
    f.UnloadForm();
    EXPECT_EQ(report.Caption(), "Usage Report");
    EXPECT_EQ(report.Shortcut(), "Ctrl+R");
    EXPECT_EQ(f.MenuId(plan), 40019);

    // Gone with its window: the menus and the main window's fields forget it.
    usage.reset();
    EXPECT_EQ(f.Find("usageReport"), nullptr);
    EXPECT_EQ(f.Timer.Items().back(), &f.calc);
    EXPECT_EQ(f.MenuId(planDialog->menuItem), 40018);
    f.EnsureLoaded();
    f.English.RaiseClick();  // the report's caption row finds no field now, and is passed over
    EXPECT_EQ(planDialog->menuItem.Caption(), "Plan...");
}

}  // namespace

namespace {

// The windows share the program's one set of models: what the HB editor writes is the main
// window's HB text and total, stored once; what the alarm dialog arms the main window shows; the
// plan's tip hears the total's jump after the main window has taken it.
TEST_F(ProgramFixture, TheWindowsShowAndSetTheProgramsOwnModels) {
    ASSERT_EQ(&f.total, &p.models.total);
    ASSERT_EQ(&f.boardText, &p.models.boardText);
    f.openText.RaiseClick();
    p.form5.Text1.SetText("13/12/2026 10:00:00 // 13/12/2026 10:00:05 // 0 H 0 min. 5 s.");
    p.form5.Text2.SetText("3");
    w.app.answers = {ui::vbYes, ui::vbYes};
    ASSERT_EQ(p.form5.WriteBack(), tools::Form5::Outcome::Written);
    EXPECT_EQ(f.Text1.Text(), "13/12/2026 10:00:00 // 13/12/2026 10:00:05 // 0 H 0 min. 5 s.");
    EXPECT_EQ(w.settings.Get(core::setting::kHbText).value_or("?"), "13/12/2026 10:00:00 // 13/12/2026 10:00:05 // 0 H 0 min. 5 s.");
    EXPECT_EQ(f.Label3.Caption(), "3");
    EXPECT_EQ(f.Label21.Caption(), "003");  // the alarm compares the edited total, as long as its target
    EXPECT_EQ(p.board.Current().Records().size(), 1u);

    f.createAlarm.RaiseClick();
    p.form3.Option1.SetValue(true);
    p.form3.Text1.SetText("4");
    p.form3.Text2.SetText("0");
    p.form3.Text3.SetText("0");
    p.form3.Command1.RaiseClick();
    EXPECT_EQ(f.Label18.Caption() + ":" + f.Label19.Caption() + ":" + f.Label20.Caption(), "004:000:000");
    EXPECT_TRUE(f.Timer5.Enabled());
}

}  // namespace
