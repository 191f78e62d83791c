// The interface language: English and French switch the texts and store the choice.
#include <gtest/gtest.h>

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

// The fixture is already a test class, so the parameter comes in through the interface alone;
// deriving from TestWithParam would bring in a second test base.
class BoardStateCaptions : public LanguageFixture, public testing::WithParamInterface<StateCase> {};

// The captions say whether the board is shown and enabled; the switch keeps what they say.
TEST_P(BoardStateCaptions, TranslateAndKeepTheState) {
    const StateCase& c = GetParam();
    // The caption is set by hand over whatever the load put there. Rows starting in English and in
    // French thus run from the same fresh program, and the caption's own text has to be enough to
    // tell the state.
    if (c.control == Which::cb1)
        f.cb1.SetCaption(c.before);
    else
        f.endisHB.SetCaption(c.before);
    Choose(c.lang);
    EXPECT_EQ(c.control == Which::cb1 ? f.cb1.Caption() : f.endisHB.Caption(), c.after);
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

// French is stored as "1" and English as "2". Choosing one and then the other makes both check
// marks move, so a mark that stays behind from the former choice is caught.
TEST_F(LanguageFixture, TheChoiceIsStoredLangAndTheCheckMarksAgree) {
    Choose(core::kFrench);
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(f.Lang, core::kFrench);
    EXPECT_TRUE(f.French.Checked());
    EXPECT_FALSE(f.English.Checked());
    EXPECT_EQ(f.File.Caption(), "Fichier");  // what the alarm dialog reads

    Choose(core::kEnglish);
    EXPECT_EQ(Stored(), "2");
    EXPECT_EQ(f.Lang, core::kEnglish);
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

// The main window's table: each row names a field once; the design starts the field with the
// row's start, and each language shows the row's text in it.
TEST(MainWindowCaptions, EachRowStartsItsFieldAndEachLanguageShowsTheRowsText) {
    // The fixture is not used because it loads the form, and the starting texts must be compared
    // before that.
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    const core::Form1Captions& captions = core::Form1::Captions();
    EXPECT_EQ(f.Caption(), captions.window.Start());
    std::set<std::string_view> named;
    for (const core::FieldCaption& row : captions.fields) {
        // The insertion reports false for a name already in the set, which is how a second row for
        // the same field is found.
        EXPECT_TRUE(named.insert(row.field).second) << row.field << " has two rows";
        const ui::Control* field = f.Find(row.field);
        // This stops the test, since the next line dereferences the field. The language loop
        // further down looks the fields up again without a check and relies on this one.
        ASSERT_NE(field, nullptr) << row.field;
        EXPECT_EQ(field->Properties().text, row.Start()) << row.field;
    }

    // Loading waits until the starting texts are compared, because it applies a language; it is
    // needed now for the columns read below.
    f.EnsureLoaded();
    for (core::Language lang : {core::kFrench, core::kEnglish}) {
        SCOPED_TRACE(static_cast<int>(lang));
        (lang == core::kFrench ? f.French : f.English).RaiseClick();
        EXPECT_EQ(f.Caption(), captions.window.text.In(lang));
        for (const core::FieldCaption& row : captions.fields)
            EXPECT_EQ(f.Find(row.field)->Properties().text, row.text.In(lang)) << row.field;
        // Board columns count from 1 and the table's array from 0, so column 3 is compared with
        // entry 2.
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(f.lv.GetColumn(column).text, captions.boardColumns[column - 1].In(lang)) << column;
    }
}

TEST(LanguageColumns, MissingColumnsAreSkippedAndTheRestIsStillSet) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    // Guards the premise: if construction ever added the columns, the test would pass without
    // trying the missing ones.
    ASSERT_EQ(p.form1.lv.ColumnCount(), 0);
    p.language.French_Click();  // as the start does, before it adds the columns
    EXPECT_EQ(p.form1.Lang, core::kFrench);
    EXPECT_EQ(p.form1.French.Checked(), true);
    // The second form hears the language after the main window has taken it, so its French text
    // shows that the missing columns did not cut the switch short.
    EXPECT_EQ(p.form2.Command2.Caption(), "Fermer");
}

// Every window that follows the language hears it through one list on the main window: in the
// order the windows joined, after the main window shows it, each on its own; a window that is gone
// hears nothing more.
TEST(LanguageFollowers, HearInTheOrderTheyJoinedEachOnItsOwnAndNotOnceGone) {
    doubles::World w;
    // A bare main window is used instead of the whole program, whose own windows would join the
    // same list.
    core::Form1 f{w.env};
    shell::Language language{f};
    // The callbacks write here by reference, so it is declared before the followers and outlives
    // them.
    std::vector<std::string> heard;
    // The name and the flag are captured by value because they are gone once this helper returns.
    // Each entry includes the main window's File caption, which proves that the main window had
    // changed before the follower was called.
    auto follower = [&](std::string name, bool fails = false) {
        return f.FollowLanguage([&heard, &f, name, fails](core::Language lang) {
            heard.push_back(name + (lang == core::kFrench ? " fr " : " en ") + f.File.Caption());
            // Thrown after the entry is recorded, so a failing follower still appears in the list.
            if (fails) throw ui::Error("a window that cannot take its texts");
        });
    };
    // The failing follower joins first, where an error that escaped would silence both of the
    // others. The returned object must be kept, because destroying it ends the following.
    core::LanguageFollower first = follower("first", true);
    // Held in an optional so that the test can end this one while its neighbours stay.
    std::optional<core::LanguageFollower> second = follower("second");
    core::LanguageFollower third = follower("third");
    f.EnsureLoaded();  // its start applies the stored language
    heard.clear();

    language.French_Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first fr Fichier", "second fr Fichier", "third fr Fichier"}));

    heard.clear();
    second.reset();
    // The first follower threw during the previous click and is still called: an error does not
    // cost it its place.
    language.English_Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first en File", "third en File"}));

    heard.clear();
    // The moved-from object stays alive to the end of the test, so a place left behind in it would
    // show up as a second "third" entry.
    core::LanguageFollower moved = std::move(third);  // the place goes with the move, once
    language.English_Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"first en File", "third en File"}));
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
    // Puts a known language in force; the stored value and the caption are copied after it, as the
    // state a refusal must leave alone.
    Choose(core::kFrench);
    const auto stored = Stored();
    const std::string file = f.File.Caption();
    // Emptied so that the count of one below covers the refusal's own message and nothing shown
    // earlier.
    w.app.shown.clear();
    if (GetParam().italian)
        f.Italian.RaiseClick();
    else
        f.Spanish.RaiseClick();
    ASSERT_EQ(w.app.shown.size(), 1u);
    EXPECT_EQ(w.app.shown[0].text, "This language is not installed");
    EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(w.app.shown[0].title, "Vexlon Quorvel");
    EXPECT_EQ(f.Lang, core::kFrench);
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
