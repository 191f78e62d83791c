// The plan on the doubles: its dialog (accepted and refused values in both languages), the tray
// tip and its pace, the notices at 80 % and 100 % across a restart and a reset, the board read
// once for them, and the usage report's cost column.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"
#include "platform/win32/toolkit/ChartAccess.h"
#include "report/Calendar.h"
#include "ui/TimerLoop.h"

namespace {

// In December 2026's period: 87 minutes on the 1st; November's session is another period's.
const char* const kBoard =
    "30/11/2026 10:00:00 // 30/11/2026 11:00:00 // 1 H 0 min. 0 s. // "
    "01/12/2026 08:00:00 // 01/12/2026 09:27:00 // 1 H 27 min. 0 s.";

std::string Clock(int day, int hour, int minute, int second) {
    const report::Civil t = report::StartOf(core::Date{2026, 12, day}) + hour * 3600 + minute * 60 + second;
    return doubles::ClockTextAt(doubles::RegionalFormats{}, t);
}

struct PlanFixture : testing::Test {
    doubles::World w;
    std::unique_ptr<qovix::Program> p;
    std::unique_ptr<ui::TimerLoop> loop;
    int second = 0;  // of the clock since 13/12/2026 10:00:00

    PlanFixture() { w.regional.clock = Clock(13, 10, 0, 0); }
    ~PlanFixture() override {
        if (p) p->form1.UnloadForm();
        loop.reset();
    }
    void Store(const core::SettingKey& key, const std::string& value) { w.settings.Set(key, value); }
    std::optional<std::string> Stored(const core::SettingKey& key) const { return w.settings.Get(key); }
    core::Form1& f() { return p->form1; }
    // A run of the program over the stored board: loaded, its clock's first tick.
    void Start(const std::string& board = kBoard) {
        if (!w.settings.Get(setting::kHbText)) Store(setting::kHbText, board);
        p = std::make_unique<qovix::Program>(w.env, w.tray, w.stamps, w.reportOs);
        loop = std::make_unique<ui::TimerLoop>();
        loop->WatchAll(p->form1);
        loop->WatchAll(p->usageReport);
        p->form1.EnsureLoaded();
        loop->Advance(1);
        // The first tick started the board's reading aside; it ends, and the next tick takes it.
        if (w.reportOs.held) {
            w.reportOs.RunAside();
            Tick();
        }
    }
    void Restart() {
        p->form1.UnloadForm();
        loop.reset();
        p.reset();
        Start();
    }
    // The clock's next second; the session's duration follows it while on-line.
    void Tick() {
        ++second;
        w.regional.clock = Clock(13, 10 + second / 3600, second / 60 % 60, second % 60);
        if (w.line.online) w.line.stats.connectDuration += 1000;
        loop->Advance(1000);
    }
    void GoOnline() {
        w.line.online = true;
        w.line.dialup = true;
        w.line.stats.connectDuration = 1000;
        loop->Advance(1);
        Tick();
        ASSERT_TRUE(f().InSession());
    }
    void StorePlan(std::int64_t allowanceMinutes, const std::string& rate = "0") {
        Store(setting::kPlanAllowance, std::to_string(allowanceMinutes));
        Store(setting::kPlanFirstDay, "1");
        Store(setting::kPlanRate, rate);
    }
};

// ---- the dialog ----

struct PlanDialog : PlanFixture {
    report::frmPlan& d() { return p->planDialog; }
    void Fill(const std::vector<std::string>& boxes) {
        ui::TextBox* const order[] = {&d().txtHours, &d().txtMinutes, &d().txtFirstDay, &d().txtRate,
                                      &d().txtCurrency, &d().txtFreeFrom, &d().txtFreeTo};
        for (std::size_t i = 0; i < boxes.size(); ++i) order[i]->SetText(boxes[i]);
    }
};

TEST_F(PlanDialog, TheMenuItemComesLastInOptionsInBothLanguagesAndOpensTheDialog) {
    Start();
    EXPECT_EQ(f().options.Items().back(), &d().menuItem);
    EXPECT_EQ(d().menuItem.Caption(), "Plan...");
    d().menuItem.RaiseClick();
    ASSERT_TRUE(d().Visible());
    EXPECT_EQ(d().ModalOwner(), &f());  // the main window takes no input meanwhile
    EXPECT_FALSE(f().Enabled());
    EXPECT_EQ(d().Caption(), "Plan");
    EXPECT_TRUE(d().cmdCancel.IsCancel());  // Esc
    EXPECT_TRUE(d().cmdOK.IsDefault());
    f().French.RaiseClick();
    EXPECT_EQ(d().menuItem.Caption(), "Forfait...");
    EXPECT_EQ(d().Caption(), "Forfait");  // the open dialog follows the language
    EXPECT_EQ(d().cmdCancel.Caption(), "A&nnuler");
    // The stored defaults: day 1, the regional currency, no rounding, nothing else.
    EXPECT_EQ(d().txtFirstDay.Text(), "1");
    EXPECT_EQ(d().txtCurrency.Text(), "€");
    EXPECT_TRUE(d().optNoRounding.Value());
    d().cmdCancel.RaiseClick();
    EXPECT_FALSE(d().IsLoaded());
    EXPECT_TRUE(f().Enabled());
    EXPECT_FALSE(Stored(setting::kPlanAllowance));
}

// Each field's refusals name it in the dialog's language; nothing is stored and the dialog stays.
TEST_F(PlanDialog, ARefusedValueIsNamedInTheDialogsLanguageAndNothingIsStored) {
    w.regional.separator = ",";
    Start();
    struct Case {
        std::vector<std::string> boxes;  // hours, minutes, first day, rate, currency, from, to
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {{"1a", "0", "1"}, "The allowance's hours", "Les heures du forfait"},
        {{"10", "60", "1"}, "The allowance's minutes", "Les minutes du forfait"},
        {{"10", "0", "0"}, "The first day of the period", "Le premier jour de la période"},
        {{"10", "0", "32"}, "The first day of the period", "Le premier jour de la période"},
        {{"10", "0", ""}, "The first day of the period", "Le premier jour de la période"},
        {{"10", "0", "1", "1.5"}, "The rate per hour must be a number such as 1,50",
         "Le tarif horaire doit être un nombre comme 1,50"},
        {{"10", "0", "1", "2000000000"}, "The rate per hour", "Le tarif horaire"},
        {{"10", "0", "1", "", "€", "25:00", "08:00"}, "The start of the free hours", "Le début des heures creuses"},
        {{"10", "0", "1", "", "€", "22:00", ""}, "The end of the free hours", "La fin des heures creuses"},
        {{"10", "0", "1", "", "€", "22:00", "22:00"}, "The free hours must end", "Les heures creuses doivent finir"},
    };
    for (const bool french : {false, true}) {
        (french ? f().French : f().English).RaiseClick();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.english + std::string(french ? " (fr)" : ""));
            d().menuItem.RaiseClick();
            Fill({"", "", "1", "", "€", "", ""});
            Fill(c.boxes);
            w.app.shown.clear();
            d().cmdOK.RaiseClick();
            ASSERT_EQ(w.app.shown.size(), 1u);
            const std::string& text = w.app.shown[0].text;
            EXPECT_EQ(text.find(french ? c.french : c.english), 0u) << text;
            EXPECT_NE(text.find(french ? "Rien n'a été enregistré." : "Nothing was stored."), std::string::npos);
            EXPECT_TRUE(d().Visible());
            for (const core::SettingKey& key : {setting::kPlanAllowance, setting::kPlanFirstDay, setting::kPlanRate,
                                                setting::kPlanFreeFrom})
                EXPECT_FALSE(Stored(key)) << key.key;
        }
    }
}

// The refusal of a rate writes its greatest value as the region groups digits.
TEST_F(PlanDialog, TheRatesRefusalGroupsItsGreatestValueAsTheRegionDoes) {
    struct Case {
        const char* decimal;
        const char* grouping;
        bool french;
        const char* rate;
        const char* text;
    } cases[] = {
        {".", ",", false, "1,50", "The rate per hour must be a number such as 1.50, at most 1,000,000,000, or empty "
                                  "for no cost. Nothing was stored."},
        {",", "\xE2\x80\xAF", true, "1000000000,5",
         "Le tarif horaire doit être un nombre comme 1,50, au plus 1\xE2\x80\xAF" "000\xE2\x80\xAF" "000\xE2\x80\xAF"
         "000, ou vide pour aucun coût. Rien n'a été enregistré."},
        {",", "", true, "x", "Le tarif horaire doit être un nombre comme 1,50, au plus 1000000000, ou vide pour aucun "
                             "coût. Rien n'a été enregistré."},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        w.regional.separator = c.decimal;
        w.regional.thousand = c.grouping;
        (c.french ? f().French : f().English).RaiseClick();
        d().menuItem.RaiseClick();
        Fill({"", "", "1", c.rate});
        w.app.shown.clear();
        d().cmdOK.RaiseClick();
        ASSERT_EQ(w.app.shown.size(), 1u);
        EXPECT_EQ(w.app.shown[0].text, c.text);
        EXPECT_FALSE(Stored(setting::kPlanRate));
        d().cmdCancel.RaiseClick();
    }
}

// Accepted values are stored field by field (the rate with a point, whatever the user's
// separator); the dialog closes and shows them again at the next opening.
TEST_F(PlanDialog, AcceptedValuesAreStoredAndShownAgain) {
    w.regional.separator = ",";
    w.regional.thousand = "\xC2\xA0";
    Start();
    struct Case {
        std::vector<std::string> boxes;
        bool roundUp;
        std::vector<std::string> stored;  // allowance, first day, rate, currency, rounding, from, to
        std::vector<std::string> shownAgain;
    };
    const Case cases[] = {
        {{"40", "30", "31", "1,5", "EUR", "22:00", "8:00"}, true,
         {"2430", "31", "1.5", "EUR", "1", "22:00", "08:00"},
         {"40", "30", "31", "1,5", "EUR", "22:00", "08:00"}},
        // Empty is none: no allowance, no rate, no free hours.
        {{"", "", "1", "", "", "", ""}, false, {"0", "1", "0", "", "0", "", ""}, {"", "", "1", "", "", "", ""}},
        {{"0", "45", "15", ",25", "$", "", ""}, false, {"45", "15", "0.25", "$", "0", "", ""},
         {"0", "45", "15", "0,25", "$", "", ""}},
        // Grouped as the region writes numbers: a blank, a no-break space, a narrow one.
        {{"1", "0", "1", "1 000,5", "", "", ""}, false, {"60", "1", "1000.5", "", "0", "", ""},
         {"1", "0", "1", "1000,5", "", "", ""}},
        {{"1", "0", "1", "1\xC2\xA0" "000\xE2\x80\xAF" "000,25", "", "", ""}, false,
         {"60", "1", "1000000.25", "", "0", "", ""}, {"1", "0", "1", "1000000,25", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored[0]);
        d().menuItem.RaiseClick();
        Fill(c.boxes);
        (c.roundUp ? d().optRoundUp : d().optNoRounding).SetValue(true);
        w.app.shown.clear();
        d().cmdOK.RaiseClick();
        EXPECT_TRUE(w.app.shown.empty());
        EXPECT_FALSE(d().IsLoaded());
        const core::SettingKey keys[] = {setting::kPlanAllowance, setting::kPlanFirstDay, setting::kPlanRate,
                                         setting::kPlanCurrency,  setting::kPlanRounding, setting::kPlanFreeFrom,
                                         setting::kPlanFreeTo};
        for (std::size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(Stored(keys[i]), c.stored[i]) << keys[i].key;
        d().menuItem.RaiseClick();
        const std::vector<std::string> shown{d().txtHours.Text(),    d().txtMinutes.Text(),  d().txtFirstDay.Text(),
                                             d().txtRate.Text(),     d().txtCurrency.Text(), d().txtFreeFrom.Text(),
                                             d().txtFreeTo.Text()};
        EXPECT_EQ(shown, c.shownAgain);
        EXPECT_EQ(d().optRoundUp.Value(), c.roundUp);
        d().cmdCancel.RaiseClick();
    }
}

// ---- the tray ----

TEST_F(PlanFixture, WithoutAnAllowanceTheTipStaysTheTitleAndNothingIsRead) {
    Start();
    for (int i = 0; i < 70; ++i) Tick();
    ASSERT_FALSE(w.tray.iconCalls.empty());
    EXPECT_EQ(w.tray.iconCalls[0].icon.tip, "Quorvel");
    EXPECT_TRUE(w.tray.tips.empty());
    EXPECT_EQ(p->planWatch.Computations(), 0);
    EXPECT_TRUE(w.tray.balloons.empty());
}

// The tip follows the running session at most once a minute; a reset of the total is followed
// at once. The board is read whole once: the session's beginning and end only append to it.
TEST_F(PlanFixture, TheTipChangesAtMostOnceAMinuteAndTheBoardIsReadOnce) {
    StorePlan(600);
    Start();
    // The icon's tip once the board is read.
    ASSERT_EQ(w.tray.tips.size(), 1u);
    EXPECT_EQ(w.tray.tips[0], "Quorvel\n8 h 33 min left until 31/12/2026\nAt this pace, it lasts the period\nKeep to 27 min a day") << w.tray.tips[0];
    GoOnline();
    const long before = p->planWatch.Computations();
    for (int i = 0; i < 180; ++i) Tick();
    const long computed = p->planWatch.Computations() - before;
    EXPECT_GE(computed, 2);
    EXPECT_LE(computed, 4);
    EXPECT_EQ(p->planWatch.Tip().find("Quorvel\n8 h 30 min left"), 0u) << p->planWatch.Tip();
    w.line.online = false;
    for (int i = 0; i < 70; ++i) Tick();
    ASSERT_FALSE(f().InSession());
    EXPECT_EQ(p->planWatch.BoardReadings(), 1);

    w.app.answers.push_back(ui::vbYes);
    const long beforeReset = p->planWatch.Computations();
    f().resetTimer.RaiseClick();
    EXPECT_EQ(p->planWatch.Computations(), beforeReset + 1);
    // An edit of the board reads it again, whole.
    f().Text1.SetText("01/12/2026 08:00:00 // 01/12/2026 10:00:00 // 2 H 0 min. 0 s.");
    for (int i = 0; i < 60; ++i) Tick();
    EXPECT_EQ(p->planWatch.BoardReadings(), 2);
    EXPECT_EQ(p->planWatch.Tip().find("Quorvel\n8 h left until 31/12/2026\n"), 0u) << p->planWatch.Tip();
}

// The first reading of the board runs aside: until it ends the tip stays the title and nothing
// is read on the window's thread; a reading overtaken by an edit of the board is dropped and done
// again; with no thread the first tick reads it.
TEST_F(PlanFixture, TheFirstReadingOfTheBoardRunsAsideAndTheTipWaitsForIt) {
    struct Case {
        const char* name;
        bool noThreads;
        bool editWhileReading;
        int starts;  // readings started aside
    };
    const Case cases[] = {
        {"aside", false, false, 1},
        {"edited meanwhile", false, true, 2},
        {"no thread", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doubles::World world;
        world.regional.clock = Clock(13, 10, 0, 0);
        world.reportOs.noThreads = c.noThreads;
        world.settings.Set(setting::kHbText, kBoard);
        world.settings.Set(setting::kPlanAllowance, "600");
        world.settings.Set(setting::kPlanFirstDay, "1");
        qovix::Program program(world.env, world.tray, world.stamps, world.reportOs);
        ui::TimerLoop clock;
        clock.WatchAll(program.form1);
        program.form1.EnsureLoaded();
        clock.Advance(1);
        int seconds = 0;
        const auto tick = [&] {
            ++seconds;
            world.regional.clock = Clock(13, 10, 0, seconds);
            clock.Advance(1000);
        };
        if (!c.noThreads) {
            EXPECT_TRUE(world.reportOs.held);
            EXPECT_TRUE(world.tray.tips.empty());
            EXPECT_EQ(program.planWatch.BoardReadings(), 0);
            tick();  // not ended yet: the tip still waits
            EXPECT_TRUE(world.tray.tips.empty());
            if (c.editWhileReading)
                program.form1.Text1.SetText("01/12/2026 08:00:00 // 01/12/2026 10:00:00 // 2 H 0 min. 0 s.");
            world.reportOs.RunAside();
            tick();
            if (c.editWhileReading) {
                EXPECT_TRUE(world.tray.tips.empty());
                world.reportOs.RunAside();
                tick();
            }
        }
        EXPECT_EQ(world.reportOs.asideStarts, c.starts);
        EXPECT_EQ(program.planWatch.BoardReadings(), 1);
        EXPECT_EQ(world.reportOs.asideWaits, 0);  // the window's thread never waited for it
        ASSERT_EQ(world.tray.tips.size(), 1u);
        const char* const left = c.editWhileReading ? "Quorvel\n8 h left until" : "Quorvel\n8 h 33 min left until";
        EXPECT_EQ(world.tray.tips[0].find(left), 0u) << world.tray.tips[0];
        program.form1.UnloadForm();
    }
}

// The tip and the report share the program's one reading of the board: a session's beginning and
// its end are followed on from the last record, an edit and a reset of the board read it again
// whole; at each step the records are those of a fresh reading, and their texts lie in the main
// window's HB text itself, not in a copy.
TEST_F(PlanFixture, TheTipAndTheReportShareOneReadingOfTheBoardFollowedThroughASession) {
    StorePlan(600);
    Start();
    p->usageReport.menuItem.RaiseClick();
    const auto expectFresh = [&](const char* step, long wholeReadings) {
        SCOPED_TRACE(step);
        const report::Board& board = p->board.Current();
        EXPECT_EQ(p->board.WholeReadings(), wholeReadings);
        std::optional<report::RunningSession> running;
        if (f().InSession()) running = report::RunningSession{f().Label6.Caption(), f().DurationText()};
        report::StampCache cache(w.stamps);
        const report::Board fresh = report::ReadBoard(f().Text1.Text(), cache, running);
        ASSERT_EQ(board.Records().size(), fresh.Records().size());
        EXPECT_EQ(board.Unread(), fresh.Unread());
        const std::string& text = f().Text1.Text();
        std::vector<report::RecordTexts> texts, freshTexts;
        board.EachWithTexts([&](const report::Record&, const report::RecordTexts& t) { texts.push_back(t); });
        fresh.EachWithTexts([&](const report::Record&, const report::RecordTexts& t) { freshTexts.push_back(t); });
        ASSERT_EQ(texts.size(), freshTexts.size());
        for (std::size_t i = 0; i < fresh.Records().size(); ++i) {
            const report::Record& a = board.Records()[i];
            const report::Record& b = fresh.Records()[i];
            EXPECT_EQ(texts[i].begin, freshTexts[i].begin) << i;
            EXPECT_EQ(texts[i].end, freshTexts[i].end) << i;
            EXPECT_EQ(texts[i].length, freshTexts[i].length) << i;
            EXPECT_EQ(a.BeginAt(), b.BeginAt()) << i;
            EXPECT_EQ(a.EndAt(), b.EndAt()) << i;
            EXPECT_EQ(a.Seconds(), b.Seconds()) << i;
            EXPECT_EQ(a.running, b.running) << i;
            const char* at = texts[i].begin.data();
            EXPECT_TRUE(at >= text.data() && at < text.data() + text.size()) << i;
        }
    };
    expectFresh("read at the start", 1);
    EXPECT_EQ(w.reportOs.asideStarts, 1);
    EXPECT_EQ(p->board.ReadingsHere(), 0);
    GoOnline();
    for (int i = 0; i < 3; ++i) Tick();
    expectFresh("a session begun", 1);
    EXPECT_EQ(p->usageReport.Shown().totalTime.empty(), false);
    w.line.online = false;
    Tick();
    Tick();
    ASSERT_FALSE(f().InSession());
    expectFresh("the session ended", 1);
    f().Text1.SetText("01/12/2026 08:00:00 // 01/12/2026 10:00:00 // 2 H 0 min. 0 s. // "
                      "02/12/2026 08:00:00 // 02/12/2026 08:30:00 // 0 H 30 min. 0 s.");
    expectFresh("an edit", 2);
    w.app.answers.push_back(ui::vbYes);
    f().resetHB.RaiseClick();
    expectFresh("a reset", 3);
    EXPECT_EQ(p->board.Current().Records().size(), 0u);
    EXPECT_EQ(w.reportOs.asideStarts, 1);
}

// Without a plan and with the report closed nothing asks for the board: its reading aside is
// taken all the same at the next clock second, so that the worker's copy of the HB text goes.
TEST(BoardModelStart, TheReadingAsideIsTakenAtTheNextSecondUnasked) {
    doubles::World w;
    w.regional.clock = Clock(13, 10, 0, 0);
    w.settings.Set(setting::kHbText, kBoard);
    qovix::Program p(w.env, w.tray, w.stamps, w.reportOs);
    ui::TimerLoop loop;
    loop.WatchAll(p.form1);
    p.form1.EnsureLoaded();
    p.board.ReadAhead();
    w.reportOs.RunAside();
    EXPECT_EQ(p.board.Reading(), 0u);
    w.regional.clock = Clock(13, 10, 0, 1);
    loop.Advance(1000);
    EXPECT_EQ(p.board.Reading(), 1u);
    EXPECT_EQ(p.board.WholeReadings(), 1);
    EXPECT_EQ(p.board.ReadingsHere(), 0);
    EXPECT_EQ(w.reportOs.asideWaits, 0);
    EXPECT_EQ(p.planWatch.Computations(), 0);  // and nothing else was worked out
    p.form1.UnloadForm();
}

// A session found on-line at the start is in the tip and its notice within seconds, whenever
// the board's reading ahead ends: its beginning, appended to the HB text, is followed at once
// rather than at the next minute.
TEST(PlanWatchStart, ASessionOnLineAtTheStartGivesItsNoticeWhenTheReadingEndsFirstOrLater) {
    for (const int endsAt : {0, 1, 3}) {  // the clock's second at which the reading aside ends
        SCOPED_TRACE(endsAt);
        doubles::World w;
        w.regional.clock = Clock(13, 10, 0, 0);
        w.settings.Set(setting::kPlanAllowance, "10");
        w.line.online = true;
        w.line.dialup = true;
        w.line.stats.connectDuration = 9 * 60 * 1000;
        qovix::Program p(w.env, w.tray, w.stamps, w.reportOs);
        ui::TimerLoop loop;
        loop.WatchAll(p.form1);
        p.form1.EnsureLoaded();
        p.board.ReadAhead();  // as the program does once its window shows
        if (endsAt == 0) w.reportOs.RunAside();
        for (int second = 1; second <= 10; ++second) {
            w.regional.clock = Clock(13, 10, 0, second);
            w.line.stats.connectDuration += 1000;
            loop.Advance(1000);
            if (second == endsAt) w.reportOs.RunAside();
        }
        ASSERT_TRUE(p.form1.InSession());
        ASSERT_EQ(w.tray.balloons.size(), 1u);
        EXPECT_EQ(w.tray.balloons[0].text.find("80 % of the allowance used: "), 0u) << w.tray.balloons[0].text;
        EXPECT_EQ(p.planWatch.Tip().find("Quorvel\n< 1 min left until 31/12/2026"), 0u) << p.planWatch.Tip();
        p.form1.UnloadForm();
    }
}

// 87 of 110 minutes used: the session passes 88 (80 %), then 110; each notice once, not again
// after a restart in the same period, nor after a reset of the total, which leaves the board's
// use as it was. A higher allowance re-arms the levels the use is now below.
TEST_F(PlanFixture, NoticesComeOncePerPeriodAndFollowANewAllowance) {
    StorePlan(110);
    Start();
    EXPECT_TRUE(w.tray.balloons.empty());
    GoOnline();
    for (int i = 0; i < 130; ++i) Tick();
    ASSERT_EQ(w.tray.balloons.size(), 1u);
    EXPECT_EQ(w.tray.balloons[0].title, "Quorvel");
    EXPECT_EQ(w.tray.balloons[0].text, "80 % of the allowance used: 22 min left of 1 h 50 min until 31/12/2026.");
    const std::string december = std::to_string(report::DaysFromDate({2026, 12, 1}));
    EXPECT_EQ(Stored(setting::kPlanNotice), december + ":80");

    w.line.online = false;
    Tick();
    Restart();
    for (int i = 0; i < 130; ++i) Tick();
    EXPECT_EQ(w.tray.balloons.size(), 1u);  // given already in this period

    // 23 minutes more reach the allowance.
    GoOnline();
    w.line.stats.connectDuration += 23 * 60 * 1000;
    for (int i = 0; i < 70; ++i) Tick();
    ASSERT_EQ(w.tray.balloons.size(), 2u);
    EXPECT_EQ(w.tray.balloons[1].text, "The allowance of 1 h 50 min is used up until 31/12/2026.");
    w.line.online = false;
    Tick();

    w.app.answers.push_back(ui::vbYes);
    f().resetTimer.RaiseClick();
    for (int i = 0; i < 70; ++i) Tick();
    EXPECT_EQ(w.tray.balloons.size(), 2u);
    EXPECT_EQ(Stored(setting::kPlanNotice), december + ":100");

    // 2 h 30 min: the use, about 1 h 52 min, is below 80 % again.
    p->planDialog.menuItem.RaiseClick();
    p->planDialog.txtHours.SetText("2");
    p->planDialog.txtMinutes.SetText("30");
    p->planDialog.cmdOK.RaiseClick();
    EXPECT_EQ(Stored(setting::kPlanNotice), december + ":0");
    EXPECT_EQ(w.tray.balloons.size(), 2u);
    GoOnline();
    w.line.stats.connectDuration += 10 * 60 * 1000;
    for (int i = 0; i < 70; ++i) Tick();
    ASSERT_EQ(w.tray.balloons.size(), 3u);
    EXPECT_EQ(w.tray.balloons[2].text, "80 % of the allowance used: 25 min left of 2 h 30 min until 31/12/2026.");
}

// ---- the report's cost ----

TEST_F(PlanFixture, WithARateTheReportListsEachPeriodsCostAndTheTotal) {
    // Rounded up to whole minutes: 20 min 30 s bills 21 min; at 3 an hour, 1.05.
    const char* const board =
        "13/12/2026 08:00:00 // 13/12/2026 08:20:30 // 0 H 20 min. 30 s. // "
        "12/12/2026 20:00:00 // 12/12/2026 21:00:00 // 1 H 0 min. 0 s.";
    Store(setting::kPlanRate, "3");
    Store(setting::kPlanCurrency, "EUR");
    Store(setting::kPlanRounding, "1");
    Start(board);
    p->usageReport.menuItem.RaiseClick();
    report::frmReport& r = p->usageReport;
    ASSERT_EQ(r.lvPeriods.ColumnCount(), 4);
    EXPECT_EQ(r.lvPeriods.GetColumn(4).text, "Cost");
    EXPECT_EQ(r.lvPeriods.SubItem(1, 3), "1.05 EUR");  // 13/12
    EXPECT_EQ(r.lvPeriods.SubItem(2, 3), "3.00 EUR");  // 12/12
    EXPECT_EQ(r.lvPeriods.SubItem(3, 3), "0.00 EUR");
    EXPECT_NE(r.lblTotal.Caption().find("Cost: 4.05 EUR"), std::string::npos) << r.lblTotal.Caption();
    f().French.RaiseClick();
    EXPECT_EQ(r.lvPeriods.GetColumn(4).text, "Coût");
    EXPECT_NE(r.lblTotal.Caption().find("Coût : 4.05 EUR"), std::string::npos) << r.lblTotal.Caption();

    // No rate, the report open: its column goes at once; opened again, the report as it ever was.
    p->planDialog.menuItem.RaiseClick();
    p->planDialog.txtRate.SetText("");
    p->planDialog.cmdOK.RaiseClick();
    EXPECT_EQ(r.lvPeriods.ColumnCount(), 3);
    EXPECT_EQ(r.lvPeriods.SubItem(1, 3), "");
    EXPECT_EQ(r.lblTotal.Caption().find("Coût"), std::string::npos);
    r.cmdClose.RaiseClick();
    p->usageReport.menuItem.RaiseClick();
    EXPECT_EQ(r.lvPeriods.ColumnCount(), 3);
    EXPECT_EQ(r.lblTotal.Caption().find("Coût"), std::string::npos);
}

// With an allowance or a rate the month view's periods are the plan's, named by their first and
// last days as the tip and the notices name the last; without either, calendar months.
TEST_F(PlanFixture, WithAnAllowanceOrARateTheMonthViewShowsThePlansPeriods) {
    struct Case {
        const char* allowance;
        const char* rate;
        const char* firstDay;
        const char* name;
        const char* time;
    } cases[] = {
        {"0", "1", "15", "15/11/2026 - 14/12/2026", "2 H 27 min. 0 s."},
        {"600", "0", "15", "15/11/2026 - 14/12/2026", "2 H 27 min. 0 s."},
        {"600", "0", "1", "01/12/2026 - 31/12/2026", "1 H 27 min. 0 s."},
        {"0", "0", "15", "December 2026", "1 H 27 min. 0 s."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.allowance) + " min, rate " + c.rate + ", from " + c.firstDay);
        Store(setting::kPlanAllowance, c.allowance);
        Store(setting::kPlanRate, c.rate);
        Store(setting::kPlanFirstDay, c.firstDay);
        if (p) Restart(); else Start();
        p->usageReport.menuItem.RaiseClick();
        p->usageReport.optMonth.SetValue(true);
        EXPECT_EQ(p->usageReport.lvPeriods.GetItem(1).text, c.name);
        EXPECT_EQ(p->usageReport.lvPeriods.SubItem(1, 1), c.time);
        p->usageReport.cmdClose.RaiseClick();
    }
    // The tip names the same last day.
    EXPECT_EQ(p->planWatch.Tip(), "Quorvel");
    Store(setting::kPlanAllowance, "600");
    Restart();
    EXPECT_EQ(p->planWatch.Tip().find("Quorvel\n7 h 33 min left until 14/12/2026\n"), 0u) << p->planWatch.Tip();
}

// A running session is costed whole in its row, and the total line adds the rows: both follow it
// alike, at 1.50 an hour without rounding (12 s cost 0.01, 36 s 0.02, 60 s 0.03).
TEST_F(PlanFixture, ARunningSessionsCostIsTheSameInItsRowAndInTheTotal) {
    Store(setting::kPlanRate, "1.5");
    Store(setting::kPlanCurrency, "$");
    Start("13/12/2026 09:00:00 // 13/12/2026 09:00:12 // 0 H 0 min. 12 s.");
    p->usageReport.menuItem.RaiseClick();
    report::frmReport& r = p->usageReport;
    GoOnline();
    struct Moment {
        int seconds;  // of the running session
        const char* row;
        const char* total;
    } moments[] = {{12, "0.02 $", "0.02 $"}, {36, "0.03 $", "0.03 $"}, {60, "0.04 $", "0.04 $"}};
    for (const Moment& m : moments) {
        // The day's row holds both sessions' time once the report has followed the running one.
        const std::string time = "0 H " + std::to_string((12 + m.seconds) / 60) + " min. " +
                                 std::to_string((12 + m.seconds) % 60) + " s.";
        for (int i = 0; i < 120 && r.lvPeriods.SubItem(1, 1) != time; ++i) Tick();
        ASSERT_EQ(r.lvPeriods.SubItem(1, 1), time);
        EXPECT_EQ(r.lvPeriods.SubItem(1, 3), m.row) << m.seconds;
        const std::string& total = r.lblTotal.Caption();
        EXPECT_EQ(total.substr(total.size() - std::string(m.total).size()), m.total) << total;
    }
}

// A screen reader hears each bar's cost where the list shows it: with the rate set, in either
// language, and no more once the rate is gone, the report open all along.
TEST_F(PlanFixture, WithARateAScreenReaderHearsEachBarsCostAsTheListShowsIt) {
    const char* const board =
        "13/12/2026 08:00:00 // 13/12/2026 08:20:30 // 0 H 20 min. 30 s. // "
        "12/12/2026 20:00:00 // 12/12/2026 21:00:00 // 1 H 0 min. 0 s.";
    Store(setting::kPlanRate, "3");
    Store(setting::kPlanCurrency, "EUR");
    Store(setting::kPlanRounding, "1");
    Start(board);
    p->usageReport.menuItem.RaiseClick();
    report::frmReport& r = p->usageReport;
    using Child = win32::ChartReading::Child;
    win32::ChartReading read = win32::ReadingOf(r.chtPeriods);
    ASSERT_GE(read.children.size(), 3u);
    EXPECT_EQ(read.children[0], (Child{"13/12/2026", "0 H 20 min. 30 s., 1.05 EUR"}));
    EXPECT_EQ(read.children[1], (Child{"12/12/2026", "1 H 0 min. 0 s., 3.00 EUR"}));
    EXPECT_EQ(read.children[2], (Child{"11/12/2026", "0 H 0 min. 0 s., 0.00 EUR"}));
    f().French.RaiseClick();
    EXPECT_EQ(win32::ReadingOf(r.chtPeriods).children[0], (Child{"13/12/2026", "0 H 20 min. 30 s., 1.05 EUR"}));
    EXPECT_EQ(win32::ReadingOf(r.chtPeriods).name, "Jour");

    p->planDialog.menuItem.RaiseClick();
    p->planDialog.txtRate.SetText("");
    p->planDialog.cmdOK.RaiseClick();
    read = win32::ReadingOf(r.chtPeriods);
    EXPECT_EQ(read.children[0], (Child{"13/12/2026", "0 H 20 min. 30 s."}));
    EXPECT_EQ(read.children[1], (Child{"12/12/2026", "1 H 0 min. 0 s."}));
}

// With a rate the month view's periods start on the plan's first day.
TEST_F(PlanFixture, WithARateTheMonthViewFollowsThePeriodsFirstDay) {
    Store(setting::kPlanRate, "1");
    Store(setting::kPlanFirstDay, "15");
    Start();
    p->usageReport.menuItem.RaiseClick();
    p->usageReport.optMonth.SetValue(true);
    EXPECT_EQ(p->usageReport.lvPeriods.GetItem(1).text, "15/11/2026 - 14/12/2026");
    EXPECT_EQ(p->usageReport.lvPeriods.SubItem(1, 1), "2 H 27 min. 0 s.");
    EXPECT_EQ(p->usageReport.lvPeriods.SubItem(1, 3), "2.45 €");
}

}  // namespace
