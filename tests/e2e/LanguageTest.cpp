// The interface language on the real program: French and back to English from the Language
// menu, the choice stored and applied again at the next start; Italiano is refused.
#include "Steps.h"

#include <string>

namespace e2e {
namespace {

using namespace steps;
using LanguageE2e = ProgramTest;

struct Texts {
    ids::ControlId id;  // read when the test runs
    const char* english;
    const char* french;
};

// A sample of the main window's texts, the status line included: it takes the language at the
// next tick of the clock.
const Texts kMainTexts[] = {
    {form1::Label5, "Total Connexion Time:", "Temps Total de Connexion:"},
    {form1::Command2, "&Close", "&Fermer"},
    {form1::Command4, "&Exit", "&Quitter"},
    {form1::Label4, "You are not connected to the Internet", "Vous n'êtes pas connecté à Internet"},
};

void ExpectTexts(HWND main, bool french) {
    for (const Texts& t : kMainTexts) {
        const std::string expected = french ? t.french : t.english;
        EXPECT_EQ(WaitText(main, t.id, expected), expected) << "control " << t.id;
    }
}

TEST_F(LanguageE2e, FrenchAndBackAreStoredAndKeptOverARestartWhileItalianoIsRefused) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ExpectTexts(main, false);

    ASSERT_TRUE(PostCommand(main, menu::French));
    ExpectTexts(main, true);
    EXPECT_EQ(ReadSetting(setting::kLanguage).value_or("?"), "1");
    EXPECT_FALSE(Shot("french", main).empty()) << LastError();

    // Italiano: a refusal, and nothing changes.
    ASSERT_TRUE(PostCommand(main, menu::Italian));
    HWND box = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(box, nullptr) << "no refusal for Italiano";
    EXPECT_EQ(MessageBoxText(box), "This language is not installed");
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    ExpectTexts(main, true);
    EXPECT_EQ(ReadSetting(setting::kLanguage).value_or("?"), "1");

    // The choice comes back at the next start.
    ASSERT_TRUE(Program().Kill());
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    ExpectTexts(main, true);

    ASSERT_TRUE(PostCommand(main, menu::English));
    ExpectTexts(main, false);
    EXPECT_EQ(ReadSetting(setting::kLanguage).value_or("?"), "2");
}

// A board opened while French was on, started again in English: the button speaks English, and
// the stored caption stays as it was written.
TEST_F(LanguageE2e, AStartShowsTheStoredBoardCaptionsInTheInterfaceLanguage) {
    ASSERT_TRUE(WriteSetting(setting::kBoardFlag, "1"));
    ASSERT_TRUE(WriteSetting(setting::kBoardButtonCaption, "Fermer le Tableau des Historiques <<"));
    ASSERT_TRUE(WriteSetting(setting::kEndisHbCaption, "Désactiver le Tableau des Historiques"));
    ASSERT_TRUE(WriteSetting(setting::kLanguage, "2"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitText(main, form1::cb1, "Hide History Board <<"), "Hide History Board <<");
    EXPECT_EQ(ReadSetting(setting::kBoardButtonCaption).value_or("?"), "Fermer le Tableau des Historiques <<");
    EXPECT_EQ(ReadSetting(setting::kEndisHbCaption).value_or("?"),
              "Désactiver le Tableau des Historiques");
}

}  // namespace
}  // namespace e2e
