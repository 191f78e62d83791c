// Start and end of the main window: the load's order, checks and restores; the unload that
// records a running session; the quit dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Form1Rig.h"

namespace {

using rig::Form1Rig;
using Log = std::vector<std::string>;

// With nothing stored, the load falls back to its defaults and resets the session and traffic
// fields. The later tests seed one group of settings each, so a changed default shows up here
// first.
TEST(Start, FirstStartWithAnEmptyStore) {
    Form1Rig q;
    q.Load();
    EXPECT_EQ(q.removeCloseItems, 1);
    EXPECT_EQ(q.f.Lang(), core::kEnglish);
    // The language the start chose is written back, so a store that held nothing holds "2" after
    // the first load.
    EXPECT_EQ(q.Stored(setting::kLanguage), "2");
    EXPECT_TRUE(q.f.English.Checked());
    EXPECT_EQ(q.f.File.Caption(), "File");
    EXPECT_EQ(q.f.lbl.Caption(), "0");
    EXPECT_EQ(q.f.Width(), 6465);
    EXPECT_EQ(q.f.Height(), 3210);
    EXPECT_EQ(q.f.Top(), 840);  // the default place stays
    EXPECT_EQ(q.f.Left(), 150);
    EXPECT_EQ(q.sendToTray, 1);
    EXPECT_EQ(q.Total(), "0:0:0");
    // The labels are joined with slashes so that one comparison covers all three and a failure
    // prints which one differs.
    EXPECT_EQ(q.f.Label18.Caption() + "/" + q.f.Label19.Caption() + "/" + q.f.Label20.Caption(), "999/999/999");
    EXPECT_EQ(q.f.endisHB.Caption(), "Enable History Board");
    EXPECT_EQ(q.f.cb1.Caption(), "Show History Board >>");
    EXPECT_EQ(q.f.Text1.Text(), "");
    EXPECT_EQ(q.f.lv.ItemCount(), 0);
    ASSERT_EQ(q.f.lv.ColumnCount(), 3);
    const std::pair<const char*, const char*> columns[] = {
        {"Begin", "Begining of the connexion"}, {"End", "End of the connexion"}, {"Time", "Time elapsed"}};
    const int widths[] = {2045, 2045, 1645};
    // GetColumn counts from 1 while the two arrays count from 0, hence i + 1 in each call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(q.f.lv.GetColumn(i + 1).key, columns[i].first);
        EXPECT_EQ(q.f.lv.GetColumn(i + 1).text, columns[i].second);
        EXPECT_EQ(q.f.lv.GetColumn(i + 1).width, widths[i]);
    }
    // Session and traffic fields reset.
    for (ui::Label* empty : {&q.f.Txt1, &q.f.Txt2, &q.f.Txt3, &q.f.Txt5}) EXPECT_EQ(empty->Caption(), "");
    // Unlike the four labels above, which must be empty, this one resets to "0". The two rates
    // below reset to a formatted zero with a decimal comma.
    EXPECT_EQ(q.f.Txt4.Caption(), "0");
    EXPECT_EQ(q.f.Txt6.Caption(), "0,0 Kb/s");
    EXPECT_EQ(q.f.Txt7.Caption(), "0,0 Kb/s");
    EXPECT_EQ(q.f.Label9.Caption() + q.f.Label8.Caption() + q.f.Label7.Caption(), "000");
    EXPECT_TRUE(q.w.app.hiddenFromTaskList);
    EXPECT_FALSE(q.f.cmdAlarm.Enabled());
    // After a load without a connection the form is still waiting for a session to start.
    // QuittingOffLine and the unload tests further down depend on this state, because it is what
    // keeps an unload from writing an end record.
    EXPECT_TRUE(q.f.awaitStart);
    EXPECT_FALSE(q.f.wasConnected);
    EXPECT_FALSE(q.f.sessionOpen);
    EXPECT_FALSE(q.f.startHidden);
    EXPECT_TRUE(q.w.app.shown.empty());
    EXPECT_FALSE(q.w.app.ended);
}

// The start applies the stored language itself, clicking no menu item, and writes the store only
// where it does not already say the language applied.
TEST(Start, FrenchIsAppliedOnlyForAStoredOne) {
    // languageWrites counts only the writes to the language key during the load. Other settings
    // may be written without disturbing the case.
    struct Case {
        const char* stored;  // nullptr: nothing stored
        core::Language lang;
        const char* after;
        long languageWrites;
    };
    // The stored text is compared as text, not as a number: "01" gives English, although it would
    // read as 1. Tracing "3": it is no known language, so English is applied, the store changes to
    // "2" and exactly one write is logged. With "1" or "2" the store already agrees and the count
    // stays 0.
    const Case cases[] = {{"1", core::kFrench, "1", 0},   {"2", core::kEnglish, "2", 0}, {"3", core::kEnglish, "2", 1},
                          {"", core::kEnglish, "2", 1},   {"01", core::kEnglish, "2", 1},
                          {nullptr, core::kEnglish, "2", 1}};
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so the case with nothing stored
        // gets a printable name. This also tells it apart from the case storing an empty text.
        const std::string name = c.stored != nullptr ? c.stored : "<none>";
        Form1Rig q;
        if (c.stored != nullptr) q.w.settings.Set(setting::kLanguage, c.stored);
        // Both handlers are replaced before Load, so a start that applied the language by raising
        // a menu click would fail the test at once.
        q.f.English.Click = [] { ADD_FAILURE() << "the start clicked English"; };
        q.f.French.Click = [] { ADD_FAILURE() << "the start clicked Français"; };
        // Logging is switched on after the seeding Set above, so the count below covers the load
        // alone.
        q.w.settings.logWrites = true;
        q.Load();
        EXPECT_EQ(q.f.Lang(), c.lang) << name;
        // The form's own answer and the rig's shared language value are both checked, since the
        // two must agree after the load.
        EXPECT_EQ(q.language.Value(), c.lang) << name;
        EXPECT_EQ(q.Stored(setting::kLanguage), c.after) << name;
        EXPECT_EQ(std::count(q.w.settings.writeLog.begin(), q.w.settings.writeLog.end(),
                             doubles::MemorySettings::KeyOf(setting::kLanguage)),
                  c.languageWrites)
            << name;
        EXPECT_EQ(q.f.French.Checked(), c.lang == core::kFrench) << name;
        EXPECT_EQ(q.f.English.Checked(), c.lang == core::kEnglish) << name;
    }
    // The column headings follow the language too. The first-start test covers the English ones,
    // so only the French ones need checking here.
    Form1Rig fr;
    fr.w.settings.Set(setting::kLanguage, "1");
    fr.Load();
    EXPECT_EQ(fr.f.lv.GetColumn(1).text, "Début de la connexion");
    EXPECT_EQ(fr.f.lv.GetColumn(2).text, "Fin de la connexion");
    EXPECT_EQ(fr.f.lv.GetColumn(3).text, "Temps écoulé");
}

// The total lives in three settings but is restored as a whole. The second row of labels, 21 to
// 23, must end up with the same three parts as the total itself.
TEST(Start, TheStoredTotalComesBackAndTheAlarmCopiesHoldAllOfIt) {
    struct Case {
        const char* stored[3];  // hours, minutes, seconds; nullptr: none
        const char* total;
    };
    // The third case shows that the seconds decide: hours "5" and minutes "7" are stored, yet the
    // empty seconds text makes the total 0:0:0 and not 5:7:0. In the second case the seconds are
    // "0", which is a real value, so 5:7:0 comes back.
    const Case cases[] = {
        {{"12", "34", "56"}, "12:34:56"},
        {{"5", "7", "0"}, "5:7:0"},  // seconds already "0": the copies still follow
        {{"5", "7", ""}, "0:0:0"},   // an empty seconds text: the total starts at zero
        {{nullptr, nullptr, nullptr}, "0:0:0"},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        const core::SettingKey keys[] = {setting::kTotalHours, setting::kTotalMinutes, setting::kTotalSeconds};
        // A nullptr entry leaves its setting absent, which is a different input from an empty text
        // that is stored.
        for (int i = 0; i < 3; ++i)
            if (c.stored[i]) q.w.settings.Set(keys[i], c.stored[i]);
        q.Load();
        EXPECT_EQ(q.Total(), c.total);
        EXPECT_EQ(q.f.Label21.Caption() + ":" + q.f.Label22.Caption() + ":" + q.f.Label23.Caption(), c.total);
    }
}

TEST(Start, TheStoredAlarmTargetComesBackWhole) {
    Form1Rig q;
    q.w.settings.Set(setting::kAlarmHours, "10");
    q.w.settings.Set(setting::kAlarmMinutes, "30");
    q.w.settings.Set(setting::kAlarmSeconds, "0");
    q.Load();
    EXPECT_EQ(q.f.Label18.Caption() + "/" + q.f.Label19.Caption() + "/" + q.f.Label20.Caption(), "10/30/0");
    // The load must also leave the stored target as it was; falling back to the 999/999/999 of a
    // first start would lose the user's setting.
    EXPECT_EQ(q.Stored(setting::kAlarmHours) + "/" + q.Stored(setting::kAlarmMinutes) + "/" +
                  q.Stored(setting::kAlarmSeconds),
              "10/30/0");
}

TEST(Start, TheBoardComesBackAsItWasLeft) {
    // The flag says whether the board is enabled, and the stored button caption says whether it
    // was open. Height and row count together show which of the three states the load rebuilt.
    struct Case {
        const char* flag;
        const char* board;
        const char* text;
        int height;
        int rows;
        const char* shown;  // the button's caption, in the interface's language (English here)
    };
    // Three heights tell the states apart: 8100 enabled and open, 3645 enabled but closed, 3210
    // disabled. The open state is recognised from the caption in either language, so "Fermer le
    // Tableau des Historiques <<" also gives 8100. The text "B // E // D" holds one record of
    // three fields and therefore makes one row, while an empty text makes none, even on an open
    // board.
    const Case cases[] = {
        {"1", "Hide History Board <<", "B // E // D", 8100, 1, "Hide History Board <<"},
        {"1", "Fermer le Tableau des Historiques <<", "B // E // D", 8100, 1, "Hide History Board <<"},
        {"1", "Show History Board >>", "B // E // D", 3645, 1, "Show History Board >>"},
        {"1", "Ouvrir le Tableau des Historiques >>", "B // E // D", 3645, 1, "Show History Board >>"},
        {"1", "Hide History Board <<", "", 8100, 0, "Hide History Board <<"},
        {"0", "Hide History Board <<", "B // E // D", 3210, 0, "Hide History Board <<"},  // disabled: not rebuilt
        {"x", "Hide History Board <<", "B // E // D", 3210, 0, "Hide History Board <<"},  // a damaged flag counts as 0
    };
    for (const Case& c : cases) {
        Form1Rig q;
        // All settings go in before Load, because the load is what reads them.
        q.w.settings.Set(setting::kBoardFlag, c.flag);
        q.w.settings.Set(setting::kBoardButtonCaption, c.board);
        q.w.settings.Set(setting::kEndisHbCaption, "Disable History Board");
        q.w.settings.Set(setting::kHbText, c.text);
        q.Load();
        EXPECT_EQ(q.f.Height(), c.height) << c.flag << " " << c.board << " " << c.text;
        EXPECT_EQ(q.f.lv.ItemCount(), c.rows) << c.flag << " " << c.board << " " << c.text;
        EXPECT_EQ(q.sendToTray, 1) << c.flag << " " << c.board << " " << c.text;
        EXPECT_EQ(q.f.cb1.Caption(), c.shown);
        EXPECT_EQ(q.f.endisHB.Caption(), "Disable History Board");
    }
}

// Captions stored while the other language was on come back in the interface's language; the
// stored texts keep what was written, and a caption the program does not know stays as it is.
TEST(Start, StoredBoardCaptionsShowInTheInterfaceLanguage) {
    // The first three fields are what is stored, the last two what the buttons must show after the
    // load.
    struct Case {
        const char* language;
        const char* board;
        const char* endis;
        const char* shownBoard;
        const char* shownEndis;
    };
    const Case cases[] = {
        {"2", "Fermer le Tableau des Historiques <<", "Désactiver le Tableau des Historiques", "Hide History Board <<",
         "Disable History Board"},
        {"2", "Ouvrir le Tableau des Historiques >>", "Activer le Tableau des Historiques", "Show History Board >>",
         "Enable History Board"},
        {"1", "Hide History Board <<", "Disable History Board", "Fermer le Tableau des Historiques <<",
         "Désactiver le Tableau des Historiques"},
        {"1", "Show History Board >>", "Enable History Board", "Ouvrir le Tableau des Historiques >>",
         "Activer le Tableau des Historiques"},
        {"2", "odd text", "odd too", "odd text", "odd too"},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kLanguage, c.language);
        q.w.settings.Set(setting::kBoardFlag, "1");
        q.w.settings.Set(setting::kBoardButtonCaption, c.board);
        q.w.settings.Set(setting::kEndisHbCaption, c.endis);
        q.Load();
        EXPECT_EQ(q.f.cb1.Caption(), c.shownBoard) << c.board;
        EXPECT_EQ(q.f.endisHB.Caption(), c.shownEndis) << c.endis;
        // The translation is for display only, so the stored caption must still be the seeded one.
        // The "?" makes a setting that has vanished fail as a plain mismatch, without reading an
        // empty optional.
        EXPECT_EQ(q.w.settings.Get(setting::kBoardButtonCaption).value_or("?"), c.board);
        EXPECT_EQ(q.w.settings.Get(setting::kEndisHbCaption).value_or("?"), c.endis);
    }
}

TEST(Start, TheStoredPlaceComesBackUnlessItIsNegative) {
    // Top and left are kept as text in the store, so damaged and extreme texts are inputs the load
    // has to cope with.
    struct Case {
        const char* top;
        const char* left;
        int expectedTop, expectedLeft;
    };
    // One negative value sends both coordinates to 0: "500" with "-1" gives 0, 0. A text that is
    // no number counts as 0 only for itself, so "abc" with "700" gives 0, 700. Huge numbers are
    // capped, with 1E+300 becoming 2000000000, and 12.5 rounds up to 13. No upper limit from the
    // screen applies here, since 99999 is kept.
    const Case cases[] = {
        {"500", "700", 500, 700},  {"-5", "700", 0, 0},     {"500", "-1", 0, 0},
        {"99999", "0", 99999, 0},  {"abc", "700", 0, 700},  {"1E+300", "10", 2000000000, 10},
        {"12.5", "7", 13, 7},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kTop, c.top);
        q.w.settings.Set(setting::kLeft, c.left);
        q.Load();
        EXPECT_EQ(q.f.Top(), c.expectedTop) << c.top << " " << c.left;
        EXPECT_EQ(q.f.Left(), c.expectedLeft) << c.top << " " << c.left;
    }
}

TEST(Start, WithoutTheInstalledProgramItRefusesAndRestoresNothing) {
    Form1Rig q;
    // Emptying the fake file system is what makes the program look uninstalled. The settings
    // seeded below exist so that the test can see that none of them is restored.
    q.w.system.files.clear();
    q.w.settings.Set(setting::kBoardFlag, "1");
    q.w.settings.Set(setting::kHbText, "B // E // D // B2");
    q.w.settings.Set(setting::kTotalHours, "7");
    q.Load();
    // This has to be an ASSERT because the next lines index shown[0]; with no message shown they
    // would read past the end of an empty vector.
    ASSERT_EQ(q.w.app.shown.size(), 1u);
    EXPECT_EQ(q.w.app.shown[0].text, "Cannot run Quorvel, please verify that the program is installed");
    EXPECT_EQ(q.w.app.shown[0].title, "Error");
    EXPECT_EQ(q.w.app.shown[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_TRUE(q.w.app.ended);
    // The refusal comes before the language is applied, so the language stays None and nothing is
    // written for it. A second copy, tested next, is refused only after that step, which is why
    // its message can be in French.
    EXPECT_EQ(q.f.Lang(), core::Language::None);
    EXPECT_EQ(q.w.settings.Get(setting::kLanguage), std::nullopt);
    EXPECT_EQ(q.f.lbl.Caption(), "0");
    EXPECT_EQ(q.f.Text1.Text(), "");
    EXPECT_EQ(q.f.Label3.Caption(), "0");
    EXPECT_EQ(q.f.Txt5.Caption(), "NB");  // not even the session fields were reset
    EXPECT_EQ(q.sendToTray, 0);
    EXPECT_EQ(q.Hb(), "B // E // D // B2");
    // Ended is only a flag in the test double, so control returns here and a tick can still
    // arrive. Label6 keeping its initial caption proves that the tick did nothing.
    q.Run(5);  // a tick the platform still delivers does nothing
    EXPECT_EQ(q.f.Label6.Caption(), "Label6");
}

TEST(Start, ASecondCopyEndsWithAMessageInItsLanguageUnlessStartedFromStartup) {
    // Both refusals end the program; fromStartup only decides whether a message is shown first.
    struct Case {
        const char* language;
        bool fromStartup;
        const char* text;  // nullptr: no message
        const char* title;
    };
    const Case cases[] = {
        {"2", false, "Quorvel is already running", "Error"},
        {"1", false, "Quorvel est déjà ouvert", "Erreur"},
        {"2", true, nullptr, nullptr},
        {"1", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.app.prevInstance = true;
        // The program counts as started from Startup when its own path equals that folder, so the
        // folder is pointed at the path.
        if (c.fromStartup) q.w.system.folders["Startup"] = q.w.app.path;
        q.w.settings.Set(setting::kLanguage, c.language);
        q.w.settings.Set(setting::kHbText, "B // E // D // B2");
        q.w.settings.Set(setting::kBoardFlag, "1");
        // The snapshot is taken after seeding and before Load, so the comparison at the end covers
        // the whole store and not just the board's settings.
        const auto before = q.w.settings.values;
        q.Load();
        if (c.text) {
            ASSERT_EQ(q.w.app.shown.size(), 1u);
            EXPECT_EQ(q.w.app.shown[0].text, c.text);
            EXPECT_EQ(q.w.app.shown[0].title, c.title);
            EXPECT_EQ(q.w.app.shown[0].style, ui::vbOKOnly | ui::vbCritical);
        } else {
            EXPECT_TRUE(q.w.app.shown.empty());
        }
        EXPECT_TRUE(q.w.app.ended);
        EXPECT_EQ(q.sendToTray, 0);
        EXPECT_EQ(q.f.Text1.Text(), "");
        // The first copy's running session is left to it: nothing of the board is touched.
        auto after = q.w.settings.values;
        after.erase(doubles::MemorySettings::KeyOf(setting::kLanguage));  // written again by the language operation
        auto expected = before;
        expected.erase(doubles::MemorySettings::KeyOf(setting::kLanguage));
        EXPECT_EQ(after, expected);
    }
}

// A backend that notes what the main window shows when its window is made.
struct StartBackend : ui::Backend {
    // Registering in the constructor and unregistering in the destructor ties the global backend
    // to this object's scope. It has to exist before Load to see the window being made, and it is
    // declared after the rig it refers to, so it is destroyed first.
    explicit StartBackend(Form1Rig& rig) : q(rig) { ui::SetBackend(this); }
    ~StartBackend() override { ui::SetBackend(nullptr); }
    void CreateForm(ui::Form&) override {
        // The line is composed at the moment of creation. Anything the load restored later would
        // be missing from it, which is how the test proves that the model was complete before the
        // window existed.
        q.log.push_back("window: " + std::to_string(q.f.lv.ItemCount()) + " rows, " +
                        std::to_string(q.f.lv.ColumnCount()) + " columns, " + q.f.Label3.Caption() + " H, " +
                        q.f.File.Caption() + ", height " + std::to_string(q.f.Height()));
    }
    void DestroyForm(ui::Form&) override {}
    Form1Rig& q;
};

// The main window is made once the start's steps have run on the model, from what they left;
// Close leaves its menu and the icon comes after its making. A refused start ends in its load
// (the real program's End never returns): neither follows.
TEST(Start, TheWindowIsMadeAfterTheLoadAndTheIconAfterTheWindow) {
    // For an accepted start, log is the exact sequence expected. For a refused one it is a list of
    // entries, each of which must be absent.
    struct Case {
        const char* name;
        bool installed;
        bool secondCopy;
        const char* boardFlag;
        Log log;  // a refused start: what must not come
    };
    // The seeded text has six fields, so an open board gives 2 rows, while a disabled one gives 0
    // rows from the same text. "7 H" comes from the stored total hours and "Fichier" from the
    // stored French.
    const Case cases[] = {
        {"board open", true, false, "1",
         {"window: 2 rows, 3 columns, 7 H, Fichier, height 8100", "Starting", "SendToTray"}},
        {"board disabled", true, false, "0",
         {"window: 0 rows, 3 columns, 7 H, Fichier, height 3210", "Starting", "SendToTray"}},
        {"second copy", true, true, "1", {"Starting", "SendToTray"}},
        {"not installed", false, false, "1", {"Starting", "SendToTray"}},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        if (!c.installed) q.w.system.files.clear();
        q.w.app.prevInstance = c.secondCopy;
        q.w.settings.Set(setting::kLanguage, "1");
        q.w.settings.Set(setting::kBoardFlag, c.boardFlag);
        q.w.settings.Set(setting::kBoardButtonCaption, "Hide History Board <<");
        q.w.settings.Set(setting::kHbText, "B1 // E1 // D1 // B2 // E2 // D2");
        q.w.settings.Set(setting::kTotalHours, "7");
        q.f.Starting.Join([&q] { q.log.push_back("Starting"); });
        StartBackend backend(q);
        q.Load();
        // Only an accepted start can be compared as a whole sequence. The continue keeps it away
        // from the absence checks below, which its own entries would fail.
        if (c.installed && !c.secondCopy) {
            EXPECT_EQ(q.log, c.log) << c.name;
            continue;
        }
        EXPECT_TRUE(q.w.app.ended) << c.name;
        for (const std::string& step : c.log)
            EXPECT_EQ(std::count(q.log.begin(), q.log.end(), step), 0) << c.name << ": " << step;
    }
}

// The same folder test that silences a second copy makes a first copy start hidden: it runs on
// normally, only without a visible window. The second rig, with no Startup folder set, is the
// counterpart.
TEST(Start, RunFromTheStartupFolderTheWindowStaysHidden) {
    Form1Rig q;
    q.w.system.folders["Startup"] = q.w.app.path;
    q.Load();
    EXPECT_TRUE(q.f.startHidden);
    EXPECT_FALSE(q.f.Visible());
    EXPECT_FALSE(q.w.app.ended);
    Form1Rig elsewhere;
    elsewhere.Load();
    EXPECT_FALSE(elsewhere.f.startHidden);
}

// A session running when the program goes, by the quit command or by the system at log-off.
void InSession(Form1Rig& q, std::int64_t agoMs = 90'000) {
    q.Load();
    // The connection is reported as already agoMs old, so the recorded length counts from the
    // connection's start and not from the moment the program noticed it.
    q.Connect(agoMs);
    // The session is not started right at the connection; after 200 ms the form is still waiting,
    // as a test below shows. The 1500 ms are enough to get past that, and they count towards every
    // length expected later.
    q.Run(1500);
    // A fatal assertion leaves only this helper, not the test that called it, so a failure here is
    // followed by failures from the caller as well.
    ASSERT_TRUE(q.f.InSession());
}

// The path through both dialogs: No to the warning does not cancel the quit but leads on to the
// plain question, and Yes to that one quits.
TEST(End, QuittingInASessionWarnsThenAsksAndQuitsInOrder) {
    struct Case {
        core::Language lang;
        const char* warning;
        const char* question;
    };
    const Case cases[] = {
        {core::kEnglish,
         "You are now connected to the internet, if you quit Quorvel now, the time you will be connected after now "
         "will not be saved. Are you sure that you want to quit Quorvel now?\r\n\r\nIt is recommended that you "
         "don't quit Quorvel",
         "Are you sure you want to quit Quorvel?"},
        {core::kFrench,
         "Vous êtes maintenant connecté à internet, si vous quittez Quorvel maintenant, Le temps ultérieur de votre "
         "connexion ne sera pas enregistrer. Etes-vous sûr de vouloir quitter Quorvel maintenant?\r\n\r\nIl vous "
         "est recommandé de ne pas quitter Quorvel",
         "Etes-vous sûr de vouloir quitter Quorvel maintenant?"},
    };
    for (const Case& c : cases) {
        Form1Rig q;
        q.w.settings.Set(setting::kLanguage, c.lang == core::kFrench ? "1" : "2");
        InSession(q);
        // The other windows are loaded first so that their unloading shows in the log. Clearing
        // the log afterwards drops what the load itself wrote to it, such as SendToTray.
        for (ui::Form* form : {&q.form2, &q.form3, &q.form5, &q.about}) form->EnsureLoaded();
        q.log.clear();
        // The answers are used in the order of the dialogs, the warning first and the question
        // second.
        q.w.app.answers = {ui::vbNo, ui::vbYes};
        q.f.tEXIT.RaiseClick();
        ASSERT_EQ(q.w.app.shown.size(), 2u);
        EXPECT_EQ(q.w.app.shown[0].text, c.warning);
        EXPECT_EQ(q.w.app.shown[0].title, "Important");
        EXPECT_EQ(q.w.app.shown[0].style, ui::vbYesNo | ui::vbExclamation);
        EXPECT_EQ(q.w.app.shown[1].text, c.question);
        EXPECT_EQ(q.w.app.shown[1].title, "Quorvel");
        EXPECT_EQ(q.w.app.shown[1].style, ui::vbYesNo | ui::vbQuestion);
        // The order is part of the contract: the tray icon goes first, then the main window, and
        // the other windows after it.
        EXPECT_EQ(q.log, (Log{"ReleaseTray", "Form1", "Form2", "Form3", "Form5", "frmAbout"}));
        EXPECT_FALSE(q.f.IsLoaded());
    }
}

TEST(End, YesToTheWarningQuitsAtOnce) {
    Form1Rig q;
    InSession(q);
    for (ui::Form* form : {&q.form2, &q.form3, &q.form5, &q.about}) form->EnsureLoaded();
    q.log.clear();
    // A single answer is enough because Yes to the warning skips the second question, and the size
    // check below confirms that only one dialog appeared.
    q.w.app.answers = {ui::vbYes};
    q.f.exitME.RaiseClick();
    EXPECT_EQ(q.w.app.shown.size(), 1u);
    EXPECT_EQ(q.log, (Log{"ReleaseTray", "Form1", "Form2", "Form3", "Form5", "frmAbout"}));
}

TEST(End, NoToThePlainQuestionLeavesEverythingRunning) {
    Form1Rig q;
    q.Load();
    q.Run(10);
    q.log.clear();
    q.w.app.answers = {ui::vbNo};
    q.f.Command4.RaiseClick();
    ASSERT_EQ(q.w.app.shown.size(), 1u);  // not in a session: no warning
    EXPECT_EQ(q.w.app.shown[0].text, "Are you sure you want to quit Quorvel?");
    // An empty log means that neither the tray icon was released nor a window unloaded before the
    // answer was known.
    EXPECT_TRUE(q.log.empty());
    EXPECT_TRUE(q.f.IsLoaded());
    q.Run(1000);
    // The stamp is 10 ms from before the question plus 1000 ms after it, so the clock label has
    // kept up with the time.
    EXPECT_EQ(q.f.Label6.Caption(), Form1Rig::Stamp(1010));  // the monitor goes on
}

TEST(End, QuittingOnLineAddsExactlyOneEndRecord) {
    Form1Rig q;
    InSession(q);
    q.Run(2000);
    // The store was empty, so the board's text at this point is just the beginning of the running
    // session. That is why it can also be compared with the stored session begin below.
    const std::string before = q.Hb();
    const std::string end = q.f.Label6.Caption();
    q.w.app.answers = {ui::vbYes};
    q.f.tEXIT_Click();
    // The length is 90 s of earlier connection plus 1.5 s in the helper plus 2 s here, 93.5 s in
    // all. The fraction is dropped, giving 1 min. 33 s.
    EXPECT_EQ(q.Hb(), before + " // " + end + " // 0 H 1 min. 33 s.");
    // The connection goes on: the checkpoint keeps the session, with the end just recorded, for
    // a start during the same connection.
    EXPECT_EQ(q.Stored(setting::kSessionBegin), before);
    EXPECT_EQ(q.Stored(setting::kSessionEnd), end);
    EXPECT_EQ(q.Stored(setting::kSessionDuration), "0 H 1 min. 33 s.");
    q.f.UnloadForm();  // the system's unload after the quit: nothing more
    q.Run(2000);
    EXPECT_EQ(q.Hb(), before + " // " + end + " // 0 H 1 min. 33 s.");
    EXPECT_FALSE(q.f.IsLoaded());  // a late tick does not load the window again
}

// With no session running, the quit must leave the finished record alone; a further end appended
// to it would break the grouping of three fields per record.
TEST(End, QuittingOffLineAddsNothing) {
    Form1Rig q;
    q.w.settings.Set(setting::kHbText, "B // E // D");
    q.Load();
    q.Run(10);
    q.f.tEXIT_Click();
    EXPECT_EQ(q.Hb(), "B // E // D");
    EXPECT_FALSE(q.f.IsLoaded());
}

TEST(End, TheSystemsUnloadAtLogOffRecordsTheRunningSession) {
    Form1Rig q;
    InSession(q, 10'000);
    const std::string begin = q.Hb();
    q.f.UnloadForm();
    // The connection was 10 s old and ran 1.5 s more, so 11.5 s is recorded as 11 s. The end is
    // the clock at 1500 ms, the moment of the unload.
    EXPECT_EQ(q.Hb(), begin + " // " + Form1Rig::Stamp(1500) + " // 0 H 0 min. 11 s.");
    // The log was not cleared, so SendToTray is still there from the load. Only Form1 follows it,
    // because this route bypasses the quit command that releases the tray and unloads the other
    // windows.
    EXPECT_EQ(q.log, (Log{"SendToTray", "Form1"}));  // no tray release, no other window
}

TEST(End, AnUnloadWhileConnectedButBeforeTheSessionStartedRecordsNothing) {
    Form1Rig q;
    q.w.settings.Set(setting::kHbText, "B // E // D");
    q.Load();
    q.Connect();
    // The 200 ms are chosen to stop between two states: the connection has been noticed, but the
    // session has not started and its beginning is not on the board. The two assertions below make
    // sure the test really stands in that gap.
    q.Run(200);
    ASSERT_TRUE(q.f.sessionOpen);
    ASSERT_TRUE(q.f.awaitStart);
    q.f.UnloadForm();
    // Had the unload written an end here, it would stand without a beginning of its own behind the
    // finished record.
    EXPECT_EQ(q.Hb(), "B // E // D");
}

// The handler is called directly on a form that was never loaded, with the line on-line so that a
// tick would have something to react to. It must neither load the form nor open a session, and the
// label keeps its initial caption.
TEST(End, NoTickActsBeforeTheLoadHasFinished) {
    Form1Rig q;
    q.w.line.online = true;
    q.f.Timer1_Timer();
    EXPECT_FALSE(q.f.IsLoaded());
    EXPECT_EQ(q.f.Label4.Caption(), "Label4");
    EXPECT_FALSE(q.f.sessionOpen);
}

}  // namespace
