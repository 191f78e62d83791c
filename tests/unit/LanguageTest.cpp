// The interface language: English and French switch the texts and store the choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

// The program on the doubles, loaded.
struct LanguageFixture : testing::Test {
    // Declaration order matters here: the program is built on parts of the world, so the world
    // must be constructed first and destroyed last. The form reference is just a short name into
    // the program.
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;

    // Loading gives the history board its columns, which are missing before it, and the tests
    // below read those columns by number.
    LanguageFixture() { f.EnsureLoaded(); }
    // Goes through the menu item's click, so a test covers the whole path from menu to stored
    // setting. Any value other than French presses English.
    void Choose(core::Language lang) {
        if (lang == core::kFrench)
            f.French.RaiseClick();
        else
            f.English.RaiseClick();
    }
    // The result stays optional so that a setting never written differs from one written empty;
    // comparing it with "1" fails when nothing is stored.
    std::optional<std::string> Stored() const { return w.settings.Get(setting::kLanguage); }
};

enum class Which { cb1, endisHB };

// The language need not differ from that of the caption before: some rows choose the language the
// caption is already in and expect no change.
struct StateCase {
    Which control;
    const char* before;
    core::Language lang;
    const char* after;
};
// The test library finds this by argument-dependent lookup, so it must stay in the namespace of
// its type.
void PrintTo(const StateCase& c, std::ostream* os) { *os << '"' << c.before << "\" in " << static_cast<int>(c.lang); }

class BoardStateCaptions : public testing::TestWithParam<StateCase> {};

// The captions say whether the board is shown and enabled, in the language they were stored in;
// the switch shows the same state in the chosen language.
TEST_P(BoardStateCaptions, TranslateAndKeepTheState) {
    const StateCase& c = GetParam();
    doubles::World w;
    w.settings.Set(c.control == Which::cb1 ? setting::kBoardButtonCaption : setting::kEndisHbCaption, c.before);
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    f.EnsureLoaded();
    (c.lang == core::kFrench ? f.French : f.English).RaiseClick();
    EXPECT_EQ(c.control == Which::cb1 ? f.cb1.Caption() : f.endisHB.Caption(), c.after);
    // What was stored stays as it was written.
    EXPECT_EQ(w.settings.Get(c.control == Which::cb1 ? setting::kBoardButtonCaption : setting::kEndisHbCaption),
              c.before);
}

// The last row differs from a known caption by one trailing blank, so the whole text has to match;
// a caption that merely begins like a known one is not translated.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardStateCaptions,
    testing::Values(
        StateCase{Which::cb1, "Show History Board >>", core::kFrench, "Ouvrir le Tableau des Historiques >>"},
        StateCase{Which::cb1, "Ouvrir le Tableau des Historiques >>", core::kEnglish, "Show History Board >>"},
        StateCase{Which::cb1, "Hide History Board <<", core::kFrench, "Fermer le Tableau des Historiques <<"},
        StateCase{Which::cb1, "Fermer le Tableau des Historiques <<", core::kEnglish, "Hide History Board <<"},
        StateCase{Which::cb1, "Hide History Board <<", core::kEnglish, "Hide History Board <<"},
        StateCase{Which::endisHB, "Enable History Board", core::kFrench, "Activer le Tableau des Historiques"},
        StateCase{Which::endisHB, "Activer le Tableau des Historiques", core::kEnglish, "Enable History Board"},
        StateCase{Which::endisHB, "Disable History Board", core::kFrench, "Désactiver le Tableau des Historiques"},
        StateCase{Which::endisHB, "Désactiver le Tableau des Historiques", core::kEnglish, "Disable History Board"},
        StateCase{Which::endisHB, "Désactiver le Tableau des Historiques", core::kFrench,
                  "Désactiver le Tableau des Historiques"},
        // A caption that says nothing known is left as it is.
        StateCase{Which::cb1, "Hide the Board <<", core::kFrench, "Hide the Board <<"},
        StateCase{Which::endisHB, "Disable History Board ", core::kFrench, "Disable History Board "}));

TEST_F(LanguageFixture, TheChoiceIsStoredLangAndTheCheckMarksAgree) {
    Choose(core::kFrench);
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(f.Lang(), core::kFrench);
    EXPECT_TRUE(f.French.Checked());
    EXPECT_FALSE(f.English.Checked());
    EXPECT_EQ(f.File.Caption(), "Fichier");  // what the alarm dialog reads

    Choose(core::kEnglish);
    EXPECT_EQ(Stored(), "2");
    EXPECT_EQ(f.Lang(), core::kEnglish);
    EXPECT_TRUE(f.English.Checked());
    EXPECT_FALSE(f.French.Checked());
    EXPECT_EQ(f.File.Caption(), "File");
}

TEST_F(LanguageFixture, ChoosingTheLanguageInForceWritesTheSettingAgain) {
    Choose(core::kEnglish);
    // The count is taken after a first choice, which puts English in force whatever the load
    // applied. The difference of 1 therefore belongs to the second choice alone: it is not skipped
    // as unchanged, and it writes a single time.
    const long writes = w.settings.writes;
    Choose(core::kEnglish);
    EXPECT_EQ(w.settings.writes - writes, 1);
    EXPECT_EQ(Stored(), "2");
}

// The first member is a control's name or one of the special words the reader below understands:
// caption for the window's title, lv1 and lv3 for board columns.
struct TextCase {
    const char* control;
    const char* english;
    const char* french;
};

// Texts whose exact form matters: blanks, access keys, accents.
TEST_F(LanguageFixture, TheMainWindowsTextsFollowTheLanguage) {
    auto read = [this](const std::string& name) -> std::string {
        if (name == "caption") return f.Caption();
        if (name == "lv1") return f.lv.GetColumn(1).text;
        if (name == "lv3") return f.lv.GetColumn(3).text;
        for (ui::Control* c : f.Controls()) {
            if (c->Name() != name) continue;
            return c->Properties().text;
        }
        // A misspelt name in the table ends here and fails as a plain text mismatch that shows the
        // name.
        return "<none>";
    };
    const TextCase cases[] = {
        {"caption", "Quorvel 4", "Quorvel 4"},
        {"Frame1", " Connexion Settings                 ", " Paramètres de connexion                 "},
        {"openText", "&Open HB Text", "&Ouvrir le Text HB"},
        {"Command2", "&Close", "&Fermer"},
        {"Command4", "&Exit", "&Quitter"},
        {"resetHB", "Reset the History Board", "Réinitialiser le Tableau des Historiques"},
        {"createAlarm", "Alarm Options", "Options de l'alarme"},
        {"Label16", "Stop the Alarm", "Arrêter l'Alarme"},
        {"tOPEN", "Open Quorvel", "Ouvrir Quorvel"},
        {"S", "seconds", "secondes"},
        {"lv1", "Begining of the connexion", "Début de la connexion"},
        {"lv3", "Time elapsed", "Temps écoulé"},
        // Left alone by both.
        {"options", "Options", "Options"},
        {"Italian", "Italiano", "Italiano"},
        {"French", "Français", "Français"},
    };
    // French comes first and English second, so each text is seen to change and to come back.
    for (core::Language lang : {core::kFrench, core::kEnglish}) {
        Choose(lang);
        for (const TextCase& c : cases)
            EXPECT_EQ(read(c.control), lang == core::kFrench ? c.french : c.english) << c.control;
    }
}

// Every text of the main window that the language sets, as the user reads it: the field, the
// text the design starts it with, and its English and French texts.
struct MainText {
    const char* field;
    const char* start;
    const char* english;
    const char* french;
};
constexpr MainText kMainTexts[] = {
    {"File", "File", "File", "Fichier"},
    {"hideME", "hideME", "Close", "Fermer"},
    {"exitME", "Exit", "Exit", "Quitter"},
    {"Timer", "Timer", "Timer", "Temps"},
    {"resetTimer", "resetTimer", "Reset the Timer", "Réinitialiser le temps"},
    {"resetHB", "resetHB", "Reset the History Board", "Réinitialiser le Tableau des Historiques"},
    {"timeswork", "Times Work", "Times Work", "Times Work"},
    {"calc", "Calculator", "Calculator", "Calculatrice"},
    {"usageReport", "Usage Report", "Usage Report", "Rapport d'utilisation"},
    {"options", "Options", "Options", "Options"},
    {"createAlarm", "Create an alarm", "Alarm Options", "Options de l'alarme"},
    {"openText", "Open HB text", "&Open HB Text", "&Ouvrir le Text HB"},
    {"countEvery", "Count Every Connection", "Count Every Connection", "Compter toutes les connexions"},
    {"plan", "Plan...", "Plan...", "Forfait..."},
    {"Language", "Language", "&Language", "&Langue"},
    {"English", "English", "English", "English"},
    {"French", "Français", "Français", "Français"},
    {"Italian", "Italiano", "Italiano", "Italiano"},
    {"Spanish", "Espanol", "Espanol", "Espanol"},
    {"Help", "Help", "&Help", "&Aide"},
    {"About", "About", "About", "A Propos"},
    {"tOPEN", "tOPEN", "Open Quorvel", "Ouvrir Quorvel"},
    {"tEXIT", "tEXIT", "Exit", "Quitter"},
    {"Command2", "hideme", "&Close", "&Fermer"},
    {"Command4", "exit", "&Exit", "&Quitter"},
    {"Frame1", " Connexion Settings                 ", " Connexion Settings                 ",
     " Paramètres de connexion                 "},
    {"Label5", "Timer:", "Total Connexion Time:", "Temps Total de Connexion:"},
    {"H", "H", "hours", "heures"},
    {"M", "M", "minutes", "minutes"},
    {"S", "S", "seconds", "secondes"},
    {"Label13", "Vitesse de connexion :", "Connexion Speed", "Vitesse de Connexion"},
    {"Label14", "Octets Emis :", "Bytes Sent", "Octets Emis"},
    {"Label15", "Octets Reçus :", "Bytes Received", "Octets Reçus"},
    {"Label11", "Vitesse UpLoad:", "Upload Speed", "Vitesse Upload"},
    {"Label10", "Vitesse DownLoad :", "Download Speed", "Vitesse Download"},
    {"Label12", "Connecté depuis :", "Connected From", "Connecté Depuis"},
    {"Label16", "stopAlarm", "Stop the Alarm", "Arrêter l'Alarme"},
};

// The design starts each field with its start; each language shows its text in it, the window's
// caption and the board's columns too, and a switch in the middle changes every one of them.
TEST(MainWindowTexts, TheDesignStartsEachFieldAndEachLanguageShowsItsText) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    EXPECT_EQ(f.Caption(), "me");
    for (const MainText& t : kMainTexts) {
        const ui::Control* field = f.Find(t.field);
        ASSERT_NE(field, nullptr) << t.field;
        EXPECT_EQ(field->Properties().text, t.start) << t.field;
    }

    f.EnsureLoaded();
    const char* const columns[][2] = {{"Begining of the connexion", "Début de la connexion"},
                                      {"End of the connexion", "Fin de la connexion"},
                                      {"Time elapsed", "Temps écoulé"}};
    for (core::Language lang : {core::kFrench, core::kEnglish, core::kFrench}) {
        SCOPED_TRACE(static_cast<int>(lang));
        const bool french = lang == core::kFrench;
        (french ? f.French : f.English).RaiseClick();
        EXPECT_EQ(f.Caption(), "Quorvel 4");
        for (const MainText& t : kMainTexts)
            EXPECT_EQ(f.Find(t.field)->Properties().text, french ? t.french : t.english) << t.field;
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(f.lv.GetColumn(column).text, columns[column - 1][french ? 1 : 0]) << column;
    }
}

// The main window's message boxes in the language in force; the quit's titles are the same in
// both.
TEST(MainWindowTexts, TheMessageBoxesSpeakTheLanguageInForce) {
    struct Case {
        const char* english;
        const char* french;
        const char* englishTitle;
        const char* frenchTitle;
    };
    const Case reset{"Are you sure that you want to reset the connexion time?",
                     "Etes-vous sûr de vouloir remettre les compteur du temps à zéro?", "Reset the connexion time",
                     "Réinitialisation du temps de connexion"};
    const Case resetHb{"Are you sure that you want to reset the History Board of all your connexions?",
                       "Etes-vous sûr de vouloir effacer le tableau des historiques de toutes vos connexions?",
                       "Reset the History Board", "Réinitialisation du Tableau des Historiques"};
    const Case quit{"Are you sure you want to quit Quorvel?", "Etes-vous sûr de vouloir quitter Quorvel maintenant?",
                    "Quorvel", "Quorvel"};
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    f.EnsureLoaded();
    w.app.answers.clear();
    for (core::Language lang : {core::kEnglish, core::kFrench, core::kEnglish}) {
        SCOPED_TRACE(static_cast<int>(lang));
        const bool french = lang == core::kFrench;
        (french ? f.French : f.English).RaiseClick();
        const std::pair<ui::Menu*, const Case*> asks[] = {{&f.resetTimer, &reset}, {&f.resetHB, &resetHb}, {&f.exitME, &quit}};
        for (const auto& [item, c] : asks) {
            w.app.shown.clear();
            w.app.answers.push_back(ui::vbNo);
            item->RaiseClick();
            ASSERT_EQ(w.app.shown.size(), 1u) << item->Name();
            EXPECT_EQ(w.app.shown[0].text, french ? c->french : c->english) << item->Name();
            EXPECT_EQ(w.app.shown[0].title, french ? c->frenchTitle : c->englishTitle) << item->Name();
        }
    }
}

TEST(LanguageColumns, MissingColumnsAreSkippedAndTheRestIsStillSet) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    ASSERT_EQ(p.form1.lv.ColumnCount(), 0);
    p.language.French_Click();  // as the start does, before it adds the columns
    EXPECT_EQ(p.form1.Lang(), core::kFrench);
    EXPECT_EQ(p.form1.French.Checked(), true);
    EXPECT_EQ(p.form2.Command2.Caption(), "Fermer");
}

// Every window that follows the language hears it from the model: in the order the windows joined
// (the main window first, being made first), each on its own; a window that is gone hears nothing
// more. The start tells them the stored language without a click on its menu item.
TEST(LanguageFollowers, HearInTheOrderTheyJoinedEachOnItsOwnAndNotOnceGone) {
    doubles::World w;
    core::Models models{w.settings, w.regional};
    core::LanguageModel& model = models.language;
    core::Form1 f{w.env, models};
    shell::Language language{f};
    std::vector<std::string> heard;
    auto follower = [&](std::string name, bool fails = false) {
        return model.Follow([&heard, &f, name, fails](core::Language lang) {
            heard.push_back(name + (lang == core::kFrench ? " fr " : " en ") + f.File.Caption());
            if (fails) throw ui::Error("a window that cannot take its texts");
        });
    };
    core::LanguageFollower first = follower("first", true);
    std::optional<core::LanguageFollower> second = follower("second");
    core::LanguageFollower third = follower("third");
    w.settings.Set(setting::kLanguage, "1");
    f.English.Click = [] { ADD_FAILURE() << "the start clicked English"; };
    f.French.Click = [] { ADD_FAILURE() << "the start clicked Français"; };
    f.EnsureLoaded();
    EXPECT_EQ(heard, (std::vector<std::string>{"first fr Fichier", "second fr Fichier", "third fr Fichier"}));

    heard.clear();
    second.reset();
    language.English_Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first en File", "third en File"}));

    heard.clear();
    core::LanguageFollower moved = std::move(third);  // the place goes with the move, once
    language.French_Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first fr Fichier", "third fr Fichier"}));
}

// The alarm dialog and the About box take the language in force from the model when they load,
// whatever the File menu's caption or the language items' check marks say.
TEST_F(LanguageFixture, TheDialogsTakeTheLanguageInForceNotTheMenusWords) {
    Choose(core::kFrench);
    f.File.SetCaption("File");
    f.French.SetChecked(false);
    f.English.SetChecked(true);
    f.createAlarm.RaiseClick();
    EXPECT_EQ(p.form3.Caption(), "Options de l'alarme");
    EXPECT_EQ(p.form3.Command3.Caption(), "A&nnuler");
    p.form3.UnloadForm();
    p.about.EnsureLoaded();
    EXPECT_EQ(p.about.Caption(), "A propos de Vexlon Quorvel");
    p.about.UnloadForm();

    Choose(core::kEnglish);
    f.File.SetCaption("Fichier");
    f.French.SetChecked(true);
    f.createAlarm.RaiseClick();
    EXPECT_EQ(p.form3.Caption(), "Alarm Options");
    EXPECT_EQ(p.form3.Command3.Caption(), "&Cancel");
    p.about.EnsureLoaded();
    EXPECT_EQ(p.about.Caption(), "About Vexlon Quorvel");
}

// A choice reaches the store once, whoever follows it.
TEST_F(LanguageFixture, AChoiceIsStoredOnce) {
    p.planDialog.EnsureLoaded();
    p.usageReport.EnsureLoaded();
    w.settings.logWrites = true;
    Choose(core::kFrench);
    EXPECT_EQ(std::count(w.settings.writeLog.begin(), w.settings.writeLog.end(),
                         doubles::MemorySettings::KeyOf(setting::kLanguage)),
              1);
    EXPECT_EQ(Stored(), "1");
}

// The program's windows join as they are constructed: Times Work, the usage report, the plan's
// dialog, the plan's tip; the report and the dialog take their texts while loaded.
TEST_F(LanguageFixture, TheProgramsWindowsFollowTheLanguageChosen) {
    p.planDialog.EnsureLoaded();
    p.usageReport.EnsureLoaded();
    Choose(core::kFrench);
    // This form needs no loading beforehand, unlike the two above: choosing a language loads it.
    EXPECT_EQ(p.form2.Text1.Text(), "Temps 1");
    EXPECT_EQ(p.usageReport.Caption(), "Rapport d'utilisation");
    EXPECT_EQ(p.planDialog.Caption(), "Forfait");
    Choose(core::kEnglish);
    EXPECT_EQ(p.form2.Text1.Text(), "Time 1");
    EXPECT_EQ(p.usageReport.Caption(), "Usage Report");
    EXPECT_EQ(p.planDialog.Caption(), "Plan");
}

// The name also becomes part of the test's name, which may hold only ASCII letters, digits and
// underscores, hence the plain spelling.
struct RefusalCase {
    const char* name;
    bool italian;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public LanguageFixture, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AnswerThatTheLanguageIsNotInstalledAndChangeNothing) {
    Choose(core::kFrench);
    const auto stored = Stored();
    const std::string file = f.File.Caption();
    w.app.shown.clear();
    if (GetParam().italian)
        f.Italian.RaiseClick();
    else
        f.Spanish.RaiseClick();
    ASSERT_EQ(w.app.shown.size(), 1u);
    EXPECT_EQ(w.app.shown[0].text, "This language is not installed");
    EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(w.app.shown[0].title, "Vexlon Quorvel");
    EXPECT_EQ(f.Lang(), core::kFrench);
    EXPECT_TRUE(f.French.Checked());
    EXPECT_FALSE(f.English.Checked());
    EXPECT_FALSE(f.Italian.Checked());
    EXPECT_FALSE(f.Spanish.Checked());
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(f.File.Caption(), file);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, testing::Values(RefusalCase{"Italiano", true}, RefusalCase{"Espanol", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageFixture, TimesWorkIsLoadedHiddenWithItsTexts) {
    // Unloaded first, so that finding it loaded afterwards can be put down to the choice of
    // language.
    p.form2.UnloadForm();
    ASSERT_FALSE(p.form2.IsLoaded());
    Choose(core::kFrench);
    EXPECT_TRUE(p.form2.IsLoaded());
    EXPECT_FALSE(p.form2.Visible());
    EXPECT_EQ(p.form2.time1.Text(), "0");  // its load ran
    EXPECT_EQ(p.form2.Text1.Text(), "Temps 1");
    EXPECT_EQ(p.form2.Label1.Caption(), "Résultat");
    EXPECT_EQ(p.form2.Frame1.Caption(), "Ajouter / Soustraire deux temps");
    EXPECT_EQ(p.form2.subtract.Caption(), "&Soustraire");
    EXPECT_EQ(p.form2.Text6.Text(), "Heures");
    // This time the form is already loaded, so the texts have to change in place.
    Choose(core::kEnglish);
    EXPECT_EQ(p.form2.Text1.Text(), "Time 1");
    EXPECT_EQ(p.form2.Label10.Caption(), "seconds");
    EXPECT_EQ(p.form2.Text7.Text(), "Hours");
}

// Enter and Esc still press them, so they need no access key.
TEST_F(LanguageFixture, CalculateAndCloseLoseTheirAccessKeys) {
    // Unloading returns the form to its designed captions. English is then tried first, to show
    // that it too replaces "&Calculate" with a text without the mark.
    p.form2.UnloadForm();
    ASSERT_EQ(p.form2.Command1.Caption(), "&Calculate");  // before any language is applied
    for (core::Language lang : {core::kEnglish, core::kFrench}) {
        Choose(lang);
        EXPECT_EQ(p.form2.Command1.Caption(), lang == core::kFrench ? "Calculer" : "Calculate");
        EXPECT_EQ(p.form2.Command2.Caption(), lang == core::kFrench ? "Fermer" : "Close");
        EXPECT_TRUE(p.form2.Command1.IsDefault());
        EXPECT_TRUE(p.form2.Command2.IsCancel());
    }
}

// The keyboard chooses each option by its own access key, in both languages, and no two controls
// of a window share a key (the first in the tab order would always win).
TEST_F(LanguageFixture, EveryOptionHasAnAccessKeyOfItsOwnInBothLanguages) {
    for (core::Language lang : {core::kEnglish, core::kFrench}) {
        SCOPED_TRACE(static_cast<int>(lang));
        Choose(lang);
        // The windows are opened after the choice, so the keys checked are those shown in this
        // language.
        f.timeswork.RaiseClick();
        f.createAlarm.RaiseClick();
        for (const ui::Form* form : {static_cast<const ui::Form*>(&p.form2), static_cast<const ui::Form*>(&p.form3)}) {
            // A new map for each form, since the same key in two different windows is no conflict.
            std::map<std::string, std::string> owners;  // key, in upper case -> control
            for (const ui::Control* c : form->Controls()) {
                // The text of a text box is its content, so a mark in it makes no access key, and
                // menu keys work apart from those of a window's controls.
                if (c->GetKind() == ui::Kind::Menu || c->GetKind() == ui::Kind::TextBox) continue;
                std::string key = ui::AccessKey(c->Properties().text);
                if (c->GetKind() == ui::Kind::OptionButton) {
                    EXPECT_FALSE(key.empty()) << c->Name() << " has no access key";
                }
                if (key.empty()) continue;
                // Keys ignore case, so "s" and "S" must collide. The cast to unsigned char is
                // needed because toupper is undefined for negative values, which bytes of accented
                // letters can be.
                for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                // An insertion that fails leaves the first owner in place and points to it, so the
                // message can name both controls.
                const auto [at, fresh] = owners.emplace(key, c->Name());
                EXPECT_TRUE(fresh) << form->Name() << ": " << c->Name() << " and " << at->second << " share " << key;
            }
        }
        // Unloaded so that the next round opens it afresh in the other language.
        p.form3.UnloadForm();
    }
}

}  // namespace
