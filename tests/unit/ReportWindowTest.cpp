// The usage report's window on the doubles: opened from the main window's menu, its views and
// their rows, the stored view and place, the total and unread lines in both languages, the follow
// of the running session once a second, and the export's outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "platform/win32/toolkit/ChartAccess.h"
#include "doubles/Doubles.h"
#include "report/Csv.h"
#include "ui/TimerLoop.h"

namespace {

using report::View;

// Sessions on 13 December 2026 (a Sunday), 12 December, 30 November and in 2024; one record
// whose beginning no one can read.
const char* const kBoard =
    "10/05/2024 08:00:00 // 10/05/2024 09:00:00 // 1 H 0 min. 0 s. // "
    "30/11/2026 23:30:00 // 01/12/2026 00:30:00 // 1 H 0 min. 0 s. // "
    "12/12/2026 20:00:00 // 12/12/2026 20:10:00 // 0 H 10 min. 0 s. // "
    "13/12/2026 08:00:00 // 13/12/2026 08:20:00 // 0 H 20 min. 0 s.";
const char* const kUnreadable = " // yesterday at noon // 12/12/2026 12:00:00 // 0 H 5 min. 0 s.";

struct ReportWindow : testing::Test {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    report::frmReport& r = p.usageReport;
    ui::TimerLoop loop;

    ReportWindow() {
        w.regional.clock = "13/12/2026 10:00:00";
        loop.WatchAll(f);
        loop.WatchAll(r);
    }
    void Store(const core::SettingKey& key, const std::string& value) { w.settings.Set(key.app, key.section, key.key, value); }
    std::optional<std::string> Stored(const core::SettingKey& key) const { return w.settings.Get(key.app, key.section, key.key); }
    // The main window loaded over the board, and a first tick of its clock.
    void Start(const std::string& board = kBoard) {
        Store(core::setting::kHbText, board);
        f.EnsureLoaded();
        loop.Advance(1);
    }
    void Open() { r.menuItem.RaiseClick(); }
    std::vector<std::string> Row(int position) const {
        return {r.lvPeriods.GetItem(position).text, r.lvPeriods.SubItem(position, 1), r.lvPeriods.SubItem(position, 2)};
    }
    // The row of a period, by its name.
    std::vector<std::string> RowNamed(const std::string& period) const {
        for (int i = 1; i <= r.lvPeriods.ItemCount(); ++i)
            if (r.lvPeriods.GetItem(i).text == period) return Row(i);
        return {"absent"};
    }
};

TEST_F(ReportWindow, TheMenuItemOpensTheWindowAndASecondOpenBringsTheSameOneForward) {
    Start();
    EXPECT_EQ(r.menuItem.Caption(), "Usage Report");
    EXPECT_EQ(r.menuItem.Shortcut(), "Ctrl+R");
    EXPECT_FALSE(r.IsLoaded());  // nothing of it before it is asked for
    Open();
    ASSERT_TRUE(r.Visible());
    EXPECT_EQ(r.Caption(), "Usage Report");
    doubles::RecordingFormPeer peer;
    r.peer = &peer;
    Open();
    r.peer = nullptr;
    EXPECT_EQ(peer.changes, std::vector<ui::FormProp>{ui::FormProp::Front});
    EXPECT_TRUE(r.cmdClose.IsCancel());  // Esc closes
    r.cmdClose.RaiseClick();
    EXPECT_FALSE(r.IsLoaded());
}

// Each view: its periods newest first, every one of its range, with the time and the sessions of
// each; a session across midnight (and the month's end) is split there.
TEST_F(ReportWindow, EachViewListsEveryPeriodOfItsRangeNewestFirst) {
    Start();
    Open();
    struct Case {
        ui::OptionButton* option;
        View view;
        int rows;
        std::vector<std::string> newest;
        std::vector<std::vector<std::string>> named;  // rows found by their period
    };
    const Case cases[] = {
        {&r.optDay, View::Day, 31, {"13/12/2026", "0 H 20 min. 0 s.", "1"},
         {{"12/12/2026", "0 H 10 min. 0 s.", "1"},
          {"01/12/2026", "0 H 30 min. 0 s.", "1"},
          {"30/11/2026", "0 H 30 min. 0 s.", "1"},
          {"29/11/2026", "0 H 0 min. 0 s.", "0"}}},
        // Weeks from Monday: 13 December is a Sunday, in the week of 7 December; the session
        // across the month's end lies whole in the week of 30 November.
        {&r.optWeek, View::Week, 26, {"07/12/2026", "0 H 30 min. 0 s.", "2"},
         {{"30/11/2026", "1 H 0 min. 0 s.", "1"}, {"23/11/2026", "0 H 0 min. 0 s.", "0"}}},
        {&r.optMonth, View::Month, 12, {"December 2026", "1 H 0 min. 0 s.", "3"},
         {{"November 2026", "0 H 30 min. 0 s.", "1"}, {"January 2026", "0 H 0 min. 0 s.", "0"}}},
        {&r.optYear, View::Year, 3, {"2026", "1 H 30 min. 0 s.", "3"},
         {{"2025", "0 H 0 min. 0 s.", "0"}, {"2024", "1 H 0 min. 0 s.", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(report::ViewText(c.view));
        c.option->SetValue(true);
        EXPECT_EQ(r.CurrentView(), c.view);
        ASSERT_EQ(r.lvPeriods.ItemCount(), c.rows);
        EXPECT_EQ(Row(1), c.newest);
        for (const auto& row : c.named) EXPECT_EQ(RowNamed(row[0]), row);
        EXPECT_EQ(r.lvPeriods.GetColumn(1).text, "Period");
        EXPECT_EQ(r.lvPeriods.GetColumn(2).text, "On-line time");
        EXPECT_EQ(r.lvPeriods.GetColumn(3).text, "Sessions");
    }
}

// A screen reader meets the chart as the list: named as the view in the window's language, told
// where the list is, each bar named and valued as its row, newest first; with no session, what
// the chart says instead.
TEST_F(ReportWindow, AScreenReaderReadsTheChartsBarsAsTheListsRowsInEitherLanguage) {
    Start();
    Open();
    using Child = win32::ChartReading::Child;
    win32::ChartReading read = win32::ReadingOf(r.chtPeriods);
    EXPECT_EQ(read.name, "Day");
    EXPECT_EQ(read.description, "The same figures are in the list below the chart.");
    ASSERT_EQ(read.children.size(), 31u);
    EXPECT_EQ(read.children[0], (Child{"13/12/2026", "0 H 20 min. 0 s."}));
    EXPECT_EQ(read.children[1], (Child{"12/12/2026", "0 H 10 min. 0 s."}));
    EXPECT_EQ(read.children[30], (Child{"13/11/2026", "0 H 0 min. 0 s."}));
    for (int i = 1; i <= r.lvPeriods.ItemCount(); ++i)
        EXPECT_EQ(read.children[static_cast<std::size_t>(i - 1)], (Child{r.lvPeriods.GetItem(i).text, r.lvPeriods.SubItem(i, 1)}));

    r.optYear.SetValue(true);
    read = win32::ReadingOf(r.chtPeriods);
    EXPECT_EQ(read.name, "Year");
    EXPECT_EQ(read.children, (std::vector<Child>{{"2026", "1 H 30 min. 0 s."}, {"2025", "0 H 0 min. 0 s."}, {"2024", "1 H 0 min. 0 s."}}));

    // The language switched with the window open.
    f.French.RaiseClick();
    read = win32::ReadingOf(r.chtPeriods);
    EXPECT_EQ(read.name, "Année");
    EXPECT_EQ(read.description, "Les mêmes chiffres sont dans la liste sous le graphique.");
    EXPECT_EQ(read.children.front(), (Child{"2026", "1 H 30 min. 0 s."}));
    r.optWeek.SetValue(true);
    EXPECT_EQ(win32::ReadingOf(r.chtPeriods).name, "Semaine");
    r.optMonth.SetValue(true);
    EXPECT_EQ(win32::ReadingOf(r.chtPeriods).name, "Mois");

    // Opened again, in French, on a board without sessions.
    r.cmdClose.RaiseClick();
    f.Text1.SetText("");
    Open();
    read = win32::ReadingOf(r.chtPeriods);
    EXPECT_EQ(read.name, "Mois");
    EXPECT_TRUE(read.children.empty());
    EXPECT_EQ(read.empty, "Aucun temps en ligne dans cette vue.");
    EXPECT_EQ(read.description, "Les mêmes chiffres sont dans la liste sous le graphique.");
}

// The chart holds the list's figures oldest first, the current period marked, each bar's exact
// figure as its tip, on an axis of round steps above the highest bar.
TEST_F(ReportWindow, TheChartShowsTheViewOldestFirstOnRoundStepsAndSaysWhenItIsEmpty) {
    Start();
    Open();
    const std::vector<ui::ChartBar>& bars = r.chtPeriods.Bars();
    ASSERT_EQ(bars.size(), 31u);
    EXPECT_EQ(bars.back(), (ui::ChartBar{"13/12/2026", "13/12/2026: 0 H 20 min. 0 s.", 1200, true, "0 H 20 min. 0 s."}));
    EXPECT_EQ(bars.front().label, "13/11/2026");
    EXPECT_FALSE(bars.front().current);
    for (std::size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i].label, r.lvPeriods.GetItem(static_cast<int>(bars.size() - i)).text);
    const ui::ChartAxis& axis = r.chtPeriods.Axis();
    ASSERT_GE(axis.lines.size(), 2u);
    EXPECT_LE(axis.lines.size(), 6u);
    EXPECT_EQ(axis.lines.front(), (std::pair<double, std::string>{0, "0"}));
    EXPECT_EQ(axis.lines.back().first, axis.top);
    EXPECT_GE(axis.top, 1800);  // the highest day: 30 minutes on each side of the month's end
    EXPECT_EQ(axis.lines[1].second, "10 min");

    r.optYear.SetValue(true);
    EXPECT_EQ(r.chtPeriods.Bars().size(), 3u);
    EXPECT_EQ(r.chtPeriods.Bars().front().label, "2024");

    r.cmdClose.RaiseClick();
    f.Text1.SetText("");
    Open();
    EXPECT_TRUE(r.chtPeriods.Bars().empty());
    EXPECT_EQ(r.chtPeriods.EmptyText(), "No on-line time in this view.");
    EXPECT_EQ(r.lvPeriods.ItemCount(), 1);  // the list still has this year, at zero
    f.French.RaiseClick();
    EXPECT_EQ(r.chtPeriods.EmptyText(), "Aucun temps en ligne dans cette vue.");
}

TEST_F(ReportWindow, TheViewIsStoredWhenChosenAndADamagedOneShowsTheDays) {
    struct Case {
        const char* stored;
        View view;
        ui::OptionButton report::frmReport::*option;
    };
    const Case cases[] = {
        {"Week", View::Week, &report::frmReport::optWeek},
        {"Month", View::Month, &report::frmReport::optMonth},
        {"Year", View::Year, &report::frmReport::optYear},
        {"Day", View::Day, &report::frmReport::optDay},
        {"", View::Day, &report::frmReport::optDay},
        {"week", View::Day, &report::frmReport::optDay},
        {"3", View::Day, &report::frmReport::optDay},
        {"Year\x01\xff", View::Day, &report::frmReport::optDay},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(core::setting::kReportView, c.stored);
        Open();
        EXPECT_EQ(r.CurrentView(), c.view);
        EXPECT_TRUE((r.*c.option).Value());
        EXPECT_EQ(r.lvPeriods.ItemCount(), c.view == View::Year ? 3 : c.view == View::Month ? 12 : c.view == View::Week ? 26 : 31);
        r.cmdClose.RaiseClick();
    }
    Open();
    r.optMonth.SetValue(true);
    EXPECT_EQ(Stored(core::setting::kReportView), "Month");
    r.cmdClose.RaiseClick();
    Open();
    EXPECT_EQ(r.CurrentView(), View::Month);
}

TEST_F(ReportWindow, ThePlaceAndSizeAreKeptAndDamagedOnesLeaveTheDesign) {
    Start();
    Open();
    const int designWidth = r.Width(), designHeight = r.Height();
    r.SetLeft(1500);
    r.SetTop(900);
    r.UserSized(12000, 8000);
    EXPECT_EQ(r.lvPeriods.Width(), 12000 - 240);  // the list takes the room
    EXPECT_EQ(r.cmdClose.Left() + r.cmdClose.Width(), 12000 - 120);
    r.cmdClose.RaiseClick();
    EXPECT_EQ(Stored(core::setting::kReportLeft), "1500");
    EXPECT_EQ(Stored(core::setting::kReportTop), "900");
    EXPECT_EQ(Stored(core::setting::kReportWidth), "12000");
    EXPECT_EQ(Stored(core::setting::kReportHeight), "8000");
    Open();
    EXPECT_EQ(r.Left(), 1500);
    EXPECT_EQ(r.Top(), 900);
    EXPECT_EQ(r.Width(), 12000);
    EXPECT_EQ(r.Height(), 8000);
    r.cmdClose.RaiseClick();

    struct Case {
        const char *left, *top, *width, *height;
    };
    const Case damaged[] = {
        {"-5", "x", "100", "8000"},                // a place off the screen, a size below the least
        {"1e3", "", "99999999999", "7000"},        // no whole numbers, a size beyond reason
        {"1500 ", "900", "12000.5", "8000"},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.left);
        Store(core::setting::kReportLeft, c.left);
        Store(core::setting::kReportTop, c.top);
        Store(core::setting::kReportWidth, c.width);
        Store(core::setting::kReportHeight, c.height);
        Open();
        EXPECT_EQ(r.Width(), designWidth);
        EXPECT_EQ(r.Height(), designHeight);
        EXPECT_EQ(r.lvPeriods.Width(), designWidth - 240);
        r.cmdClose.RaiseClick();
    }
}

// Shown smaller than it remembers (the backend fitted it into a smaller screen), the window lays
// out what shows, buttons included; closed so, it keeps the remembered place and size, and a place
// left of the primary screen (a monitor there) is a place. A size the user then gives is kept.
TEST_F(ReportWindow, AWindowShownSmallerToFitTheScreenLaysOutWhatShowsAndKeepsWhatItRemembers) {
    Store(core::setting::kReportLeft, "-15000");
    Store(core::setting::kReportTop, "4290");
    Store(core::setting::kReportWidth, "12000");
    Store(core::setting::kReportHeight, "8000");
    Start();
    Open();
    EXPECT_EQ(r.Left(), -15000);
    EXPECT_EQ(r.Top(), 4290);
    EXPECT_EQ(r.lvPeriods.Width(), 12000 - 240);
    r.ShownSize(9000, 6000);
    EXPECT_EQ(r.Width(), 12000);
    EXPECT_EQ(r.lvPeriods.Width(), 9000 - 240);
    EXPECT_EQ(r.cmdClose.Left() + r.cmdClose.Width(), 9000 - 120);
    EXPECT_EQ(r.cmdClose.Top() + r.cmdClose.Height(), 6000 - 120);
    EXPECT_EQ(r.cmdExport.Top(), r.cmdClose.Top());
    r.cmdClose.RaiseClick();
    EXPECT_EQ(Stored(core::setting::kReportLeft), "-15000");
    EXPECT_EQ(Stored(core::setting::kReportTop), "4290");
    EXPECT_EQ(Stored(core::setting::kReportWidth), "12000");
    EXPECT_EQ(Stored(core::setting::kReportHeight), "8000");

    Open();
    EXPECT_EQ(r.lvPeriods.Width(), 12000 - 240);  // a new opening shows what it remembers
    r.ShownSize(9000, 6000);
    r.UserSized(9500, 6000);
    EXPECT_EQ(r.lvPeriods.Width(), 9500 - 240);
    r.cmdClose.RaiseClick();
    EXPECT_EQ(Stored(core::setting::kReportWidth), "9500");
    EXPECT_EQ(Stored(core::setting::kReportHeight), "6000");
}

// One record is one; more are counted.
TEST_F(ReportWindow, TwoUnreadRecordsAreCountedInEitherLanguage) {
    Start(std::string(kBoard) + kUnreadable + kUnreadable);
    Open();
    EXPECT_EQ(r.lblUnread.Caption(), "2 records could not be read");
    f.French.RaiseClick();
    EXPECT_EQ(r.lblUnread.Caption(), "2 enregistrements n'ont pas pu être lus");
}

TEST_F(ReportWindow, TheTotalAndTheUnreadRecordsInEitherLanguageFollowTheLanguageWhileOpen) {
    Start(std::string(kBoard) + kUnreadable);
    Open();
    r.optMonth.SetValue(true);
    EXPECT_EQ(r.lblTotal.Caption(), "Total: 1 H 30 min. 0 s.      Average per month: 0 H 7 min. 30 s.");
    EXPECT_EQ(r.lblUnread.Caption(), "1 record could not be read");
    EXPECT_TRUE(r.lblUnread.Visible());

    f.French.RaiseClick();
    EXPECT_EQ(r.Caption(), "Rapport d'utilisation");
    EXPECT_EQ(r.menuItem.Caption(), "Rapport d'utilisation");
    EXPECT_EQ(r.lblTotal.Caption(), "Total : 1 H 30 min. 0 s.      Moyenne par mois : 0 H 7 min. 30 s.");
    EXPECT_EQ(r.lblUnread.Caption(), "1 enregistrement n'a pas pu être lu");
    const std::vector<std::pair<std::string, std::string>> captions = {
        {r.optDay.Caption(), "&Jour"},         {r.optWeek.Caption(), "&Semaine"},
        {r.optMonth.Caption(), "&Mois"},       {r.optYear.Caption(), "&Année"},
        {r.cmdExport.Caption(), "&Exporter..."}, {r.cmdClose.Caption(), "&Fermer"},
        {r.lvPeriods.GetColumn(1).text, "Période"}, {r.lvPeriods.GetColumn(2).text, "Temps en ligne"},
        {r.lvPeriods.GetColumn(3).text, "Sessions"},
    };
    for (const auto& [shown, expected] : captions) EXPECT_EQ(shown, expected);

    // Opened again, in the language of the main window; a board read whole has no unread line.
    r.cmdClose.RaiseClick();
    Store(core::setting::kHbText, kBoard);
    f.Text1.SetText(kBoard);
    Open();
    EXPECT_EQ(r.Caption(), "Rapport d'utilisation");
    EXPECT_EQ(r.optYear.Caption(), "&Année");
    EXPECT_FALSE(r.lblUnread.Visible());
}

// On-line, the current period's row grows each second; off-line with the board unchanged the
// figures are not computed again, nor anything assigned to the window.
TEST_F(ReportWindow, TheReportFollowsTheRunningSessionOnceASecondAndIdlesOtherwise) {
    Start();
    Open();
    const long idle = r.Computations();
    const std::uint64_t revision = r.lvPeriods.Revision();
    loop.Advance(5000);
    EXPECT_EQ(r.Computations(), idle);
    EXPECT_EQ(r.lvPeriods.Revision(), revision);

    w.line.online = true;
    w.line.dialup = true;
    w.line.stats.connectDuration = 1000;
    loop.Advance(1);
    w.regional.clock = "13/12/2026 10:00:01";
    loop.Advance(1);  // the session starts at the clock's change
    ASSERT_TRUE(f.InSession());
    for (int second = 2; second <= 4; ++second) {
        w.line.stats.connectDuration = static_cast<std::uint32_t>(second * 1000);
        w.regional.clock = "13/12/2026 10:00:0" + std::to_string(second);
        loop.Advance(1000);
    }
    loop.Advance(1000);  // the report's second after the counters' last
    EXPECT_EQ(f.DurationText(), "0 H 0 min. 4 s.");
    EXPECT_EQ(Row(1), (std::vector<std::string>{"13/12/2026", "0 H 20 min. 4 s.", "2"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"12/12/2026", "0 H 10 min. 0 s.", "1"}));
    const long following = r.Computations();
    EXPECT_LE(following - idle, 6);  // at most once a second

    r.cmdClose.RaiseClick();
    loop.Advance(5000);
    EXPECT_EQ(r.Computations(), following);  // closed, it costs nothing
}

// What each view of the report shows: its rows and the unread records' count.
struct Shown {
    std::vector<std::vector<std::string>> rows;
    int unread = 0;
    bool operator==(const Shown&) const = default;
};
std::vector<Shown> EveryView(report::frmReport& r) {
    std::vector<Shown> views;
    for (ui::OptionButton* option : {&r.optDay, &r.optWeek, &r.optMonth, &r.optYear}) {
        option->SetValue(true);
        Shown shown{{}, r.Shown().unread};
        for (int i = 1; i <= r.lvPeriods.ItemCount(); ++i)
            shown.rows.push_back({r.lvPeriods.GetItem(i).text, r.lvPeriods.SubItem(i, 1), r.lvPeriods.SubItem(i, 2)});
        views.push_back(std::move(shown));
    }
    return views;
}

// The board read once, aside (held here until run or waited for), and taken by the first opening
// while it still holds: read in the formats of that moment, from the HB text as it is or as it
// grew since (followed on from its last record); an edit reads it again. Every case shows what a
// reading at the opening itself shows.
TEST_F(ReportWindow, TheBoardReadAheadIsTakenWhileItStillHoldsAndShowsWhatAFreshReadingShows) {
    const std::string added = " // 13/12/2026 09:00:00 // 13/12/2026 09:45:00 // 0 H 45 min. 0 s.";
    enum class Change { none, appended, edited };
    struct Case {
        const char* what;
        bool threads;      // a thread could be made
        bool endsFirst;    // the job ends before the opening
        Change text;       // what becomes of the HB text after the reading ahead started
        bool monthFirst;   // the user's short date turns month first after it
        int waits;         // the opening waited for the job
        bool taken;        // the opening takes the board read ahead rather than reading it
    };
    const Case cases[] = {
        {"ended, unchanged", true, true, Change::none, false, 0, true},
        {"opened before it ended", true, false, Change::none, false, 1, true},
        {"a session appended", true, true, Change::appended, false, 0, true},
        {"appended before it ended", true, false, Change::appended, false, 1, true},
        {"the HB text edited", true, true, Change::edited, false, 0, false},
        {"edited before it ended", true, false, Change::edited, false, 1, false},
        {"the formats changed", true, true, Change::none, true, 0, false},
        {"no thread", false, true, Change::none, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doubles::World world;
        qovix::Program program{world.env, world.tray, world.stamps, world.reportOs};
        report::frmReport& report = program.usageReport;
        world.reportOs.noThreads = !c.threads;
        world.settings.Set(core::setting::kHbText.app, core::setting::kHbText.section, core::setting::kHbText.key,
                           std::string(kBoard) + kUnreadable);
        program.form1.EnsureLoaded();
        program.board.ReadAhead();
        program.board.ReadAhead();  // once only
        EXPECT_EQ(world.reportOs.asideStarts, 1);
        EXPECT_EQ(world.stamps.reads, 0);  // nothing read on this thread
        if (c.endsFirst) world.reportOs.RunAside();
        if (c.text == Change::appended) program.form1.Text1.SetText(program.form1.Text1.Text() + added);
        if (c.text == Change::edited) program.form1.Text1.SetText(added.substr(4) + " // " + program.form1.Text1.Text());
        doubles::RegionalFormats formats;
        if (c.monthFirst) formats.shortDate = "MM/dd/yyyy";
        world.regional.formats = world.stamps.formats = formats;

        program.usageReport.menuItem.RaiseClick();
        ASSERT_TRUE(report.Visible());
        EXPECT_EQ(world.reportOs.asideWaits, c.waits);
        EXPECT_FALSE(world.reportOs.held);
        EXPECT_EQ(program.board.ReadingsHere(), c.taken ? 0 : 1);
        EXPECT_EQ(program.board.WholeReadings(), 1);
        const std::vector<Shown> shown = EveryView(report);

        // The same board and formats read at the opening, with nothing read ahead.
        doubles::World freshWorld;
        freshWorld.regional.formats = freshWorld.stamps.formats = formats;
        qovix::Program fresh{freshWorld.env, freshWorld.tray, freshWorld.stamps, freshWorld.reportOs};
        freshWorld.settings.Set(core::setting::kHbText.app, core::setting::kHbText.section, core::setting::kHbText.key,
                                program.form1.Text1.Text());
        fresh.form1.EnsureLoaded();
        fresh.usageReport.menuItem.RaiseClick();
        EXPECT_EQ(shown, EveryView(fresh.usageReport));
        if (!c.monthFirst) {
            EXPECT_EQ(shown[0].rows.at(0)[1], c.text != Change::none ? "1 H 5 min. 0 s." : "0 H 20 min. 0 s.");
        }
    }
}

struct ReportExport : ReportWindow {
    ReportExport() {
        Start();
        Open();
    }
};

TEST_F(ReportExport, TheChosenFileGetsTheBoardAsCsv) {
    w.reportOs.answer = "C:\\Users\\me\\usage.csv";
    r.cmdExport.RaiseClick();
    ASSERT_EQ(w.reportOs.asked.size(), 1u);
    EXPECT_EQ(w.reportOs.asked[0].owner, r.hWnd());
    EXPECT_EQ(w.reportOs.asked[0].fileName, "Quorvel-history.csv");
    EXPECT_EQ(w.reportOs.asked[0].typeName, "CSV (comma-separated values)");
    ASSERT_EQ(w.reportOs.files.count("C:\\Users\\me\\usage.csv"), 1u);
    const std::string& csv = w.reportOs.files["C:\\Users\\me\\usage.csv"];
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(csv.find("begin,end,seconds,length\r\n2024-05-10T08:00:00,2024-05-10T09:00:00,3600,1 H 0 min. 0 s.\r\n"),
              std::string::npos);
    EXPECT_TRUE(w.app.shown.empty());
}

TEST_F(ReportExport, CancelWritesNothingAndSaysNothing) {
    w.reportOs.answer = std::nullopt;
    r.cmdExport.RaiseClick();
    EXPECT_EQ(w.reportOs.asked.size(), 1u);
    EXPECT_TRUE(w.reportOs.files.empty());
    EXPECT_TRUE(w.app.shown.empty());
}

TEST_F(ReportExport, AFailureNamesTheFileAndTheReasonInTheWindowsLanguageAndChangesNothingElse) {
    struct Case {
        bool french;
        const char* message;
    };
    const Case cases[] = {
        {false, "The file could not be written:\nZ:\\none\\usage.csv\n\nThe system cannot find the path specified."},
        {true, "Le fichier n'a pas pu être écrit :\nZ:\\none\\usage.csv\n\nThe system cannot find the path specified."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french);
        (c.french ? f.French : f.English).RaiseClick();
        w.app.shown.clear();
        w.reportOs.answer = "Z:\\none\\usage.csv";
        w.reportOs.failures["Z:\\none\\usage.csv"] = "The system cannot find the path specified.";
        const std::string hb = f.Text1.Text();
        const report::Figures before = r.Shown();
        r.cmdExport.RaiseClick();
        ASSERT_EQ(w.app.shown.size(), 1u);
        EXPECT_EQ(w.app.shown[0].text, c.message);
        EXPECT_TRUE(w.reportOs.files.empty());
        EXPECT_EQ(f.Text1.Text(), hb);
        EXPECT_EQ(r.Shown().totalTime, before.totalTime);
        EXPECT_TRUE(r.Visible());
    }
}

// The export reads the board at its moment, the running session with its length so far.
TEST_F(ReportExport, TheRunningSessionIsExportedWithItsLengthSoFar) {
    w.line.online = true;
    w.line.dialup = true;
    w.line.stats.connectDuration = 1000;
    loop.Advance(1);
    w.regional.clock = "13/12/2026 10:00:01";
    loop.Advance(1);
    w.line.stats.connectDuration = 3000;
    w.regional.clock = "13/12/2026 10:00:03";
    loop.Advance(1000);
    ASSERT_TRUE(f.InSession());
    w.reportOs.answer = "C:\\usage.csv";
    r.cmdExport.RaiseClick();
    const std::string& csv = w.reportOs.files["C:\\usage.csv"];
    const std::string last = "2026-12-13T10:00:01,2026-12-13T10:00:03,3," + f.DurationText() + "\r\n";
    EXPECT_EQ(f.DurationText(), "0 H 0 min. 3 s.");
    ASSERT_GE(csv.size(), last.size());
    EXPECT_EQ(csv.substr(csv.size() - last.size()), last);
}

}  // namespace
