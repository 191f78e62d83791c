// The alarm on the real program: armed in its dialog as a user does (Ctrl+A, typing, OK), rung by
// a dial-up session that brings the total to the target, heard through the recording MCI32.OCX,
// stopped by a click on the red banner or from the keyboard; the dialog by keyboard alone, its
// refusal, its French face, and a restart.
#include "Steps.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {
namespace {

using namespace steps;
using Alarm = ProgramTest;

constexpr char kDialogEnglish[] = "Alarm Options";
constexpr char kDialogFrench[] = "Options de l'alarme";
constexpr char kTown[] = "C:\\WINDOWS\\MEDIA\\Town.mid";

namespace form3 = ids::form3;

// A click on a label, as the mouse gives it.
bool ClickLabel(HWND label) {
    return PostMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)) &&
           PostMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

std::vector<std::string> StoredTarget() {
    return {ReadSetting(setting::kAlarmHours).value_or("<none>"),
            ReadSetting(setting::kAlarmMinutes).value_or("<none>"),
            ReadSetting(setting::kAlarmSeconds).value_or("<none>")};
}

std::vector<std::string> TargetLabels(HWND main) {
    return {TextOf(main, form1::Label18).value_or("?"), TextOf(main, form1::Label19).value_or("?"),
            TextOf(main, form1::Label20).value_or("?")};
}

// Empties a box and types into it, key by key, through the dialog's key filter.
void Type(HWND dialog, int id, const std::string& keys) {
    HWND box = FindChildById(dialog, id);
    ASSERT_NE(box, nullptr) << "no box " << id;
    ASSERT_TRUE(SetText(box, ""));
    ASSERT_TRUE(TypeText(box, keys));
}

class AlarmTest : public Alarm {
protected:
    // Opens the dialog with Ctrl+A from the main window.
    HWND OpenDialog(HWND main, const char* caption) {
        if (!PressCtrlA(main)) {
            ADD_FAILURE() << "Ctrl+A could not be pressed: " << LastError();
            return nullptr;
        }
        HWND dialog = Program().WaitWindow(caption, 10s);
        if (dialog == nullptr) ADD_FAILURE() << "no dialog \"" << caption << "\" after Ctrl+A";
        return dialog;
    }
    // Enable, a time typed in, ok.
    void Arm(HWND dialog, const std::string& h, const std::string& m, const std::string& s) {
        ASSERT_TRUE(Click(FindChildById(dialog, form3::Option1)));
        Type(dialog, form3::Text1, h);
        Type(dialog, form3::Text2, m);
        Type(dialog, form3::Text3, s);
    }
};

TEST_F(AlarmTest, ArmedInTheDialogItRingsWhenADialUpSessionReachesItAndTheBannerStopsIt) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND dialog = OpenDialog(main, kDialogEnglish);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, form3::Frame1).value_or("?"), "Create an Alarm");
    EXPECT_EQ(TextOf(dialog, form3::Label1).value_or("?"), "Enter here the time of the timer for the alarm to activate");
    EXPECT_EQ(TextOf(dialog, form3::Option1).value_or("?"), "&Enable the Alarm");
    EXPECT_EQ(TextOf(dialog, form3::Option2).value_or("?"), "&Disable the Alarm");
    EXPECT_EQ(TextOf(dialog, form3::Label2).value_or("?"), "&Hours");
    EXPECT_FALSE(Enabled(FindChildById(dialog, form3::Text1))) << "disabled while the alarm is disabled";
    EXPECT_FALSE(Enabled(FindChildById(dialog, form3::Command2))) << "apply is off after the load";

    // Letters are dropped by the key filter; 65 seconds keep only their first digit.
    Arm(dialog, "0", "2a", "65");
    EXPECT_EQ(TextOf(dialog, form3::Text2).value_or("?"), "2");
    EXPECT_EQ(TextOf(dialog, form3::Text3).value_or("?"), "6");
    Type(dialog, form3::Text3, "10");
    EXPECT_TRUE(Enabled(FindChildById(dialog, form3::Command2)));
    EXPECT_FALSE(Shot("dialog-english", dialog).empty()) << LastError();
    ASSERT_TRUE(Click(FindChildById(dialog, form3::Command1)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !Visible(dialog); }, 5s)) << "ok left the dialog open";
    // Padded against the copies of the total, which had taken the length of "999".
    EXPECT_EQ(StoredTarget(), (std::vector<std::string>{"0", "002", "010"}));
    EXPECT_EQ(ReadSetting(setting::kDialogEnable).value_or("?"), "True");

    // Hidden in the notification area while the session runs up to the target.
    ASSERT_TRUE(PostCommand(main, menu::hideME));
    ASSERT_TRUE(WaitUntil([&] { return !Visible(main); }, 5s));
    ASSERT_TRUE(SetLine(DialUp(125000, 100, 200, 28800))) << LastError();
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "0:2:5"), "0:2:5");
    EXPECT_FALSE(Visible(main)) << "nothing rings before the target";
    EXPECT_TRUE(MciLog().empty());

    ASSERT_TRUE(SetLine(DialUp(135000, 100, 200, 28800))) << LastError();
    HWND banner = FindChildById(main, form1::Label16);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main) && Visible(banner); }, 10s)) << "the alarm did not ring";
    EXPECT_EQ(Text(banner), "Stop the Alarm");
    // The ring repeats every second: Open and Play each time, with the sound file.
    ASSERT_TRUE(WaitUntil([] { return MciLog().size() >= 4; }, 10s));
    const auto rings = MciLog();
    for (std::size_t i = 0; i + 1 < rings.size(); i += 2) {
        EXPECT_EQ(rings[i], (MciRecord{kTown, "Open"})) << i;
        EXPECT_EQ(rings[i + 1], (MciRecord{kTown, "Play"})) << i;
    }
    EXPECT_FALSE(Shot("ringing", main).empty()) << LastError();

    ASSERT_TRUE(ClickLabel(banner));
    EXPECT_TRUE(WaitUntil([&] { return !Visible(banner); }, 5s)) << "the banner did not go";
    EXPECT_TRUE(WaitUntil([] { return !MciLog().empty() && MciLog().back() == MciRecord{kTown, "Stop"}; }, 5s));
    EXPECT_TRUE(WaitUntil([] { return StoredTarget() == std::vector<std::string>{"999", "999", "999"}; }, 5s))
        << StoredTarget()[0] << " " << StoredTarget()[1] << " " << StoredTarget()[2];
    // Two more seconds on the clock: nothing more is sent.
    const std::string clock = TextOf(main, form1::Label6).value_or("");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label6).value_or("") != clock; }, 5s));
    const std::string next = TextOf(main, form1::Label6).value_or("");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label6).value_or("") != next; }, 5s));
    EXPECT_EQ(MciLog().back(), (MciRecord{kTown, "Stop"}));
}

// Without the mouse: the dialog opens on the chosen option (Disable); the arrows move through the
// two options and choose as they go (the boxes follow), Alt+E and Alt+D choose by their keys, Tab
// leaves for the boxes, and Enter presses OK.
TEST_F(AlarmTest, TheKeyboardAloneChoosesEnableTypesTheTimeAndArmsTheAlarm) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND dialog = OpenDialog(main, kDialogEnglish);
    ASSERT_NE(dialog, nullptr);
    HWND enable = FindChildById(dialog, form3::Option1), disable = FindChildById(dialog, form3::Option2);
    HWND hours = FindChildById(dialog, form3::Text1);
    ASSERT_TRUE(enable && disable && hours);
    const auto chosen = [&](HWND option) {
        return SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED && FocusOf(dialog) == option;
    };
    ASSERT_TRUE(WaitUntil([&] { return chosen(disable); }, 5s)) << "the focus is not on the chosen option";

    struct Step {
        const char* what;
        std::function<bool()> press;
        HWND option;     // chosen and focused afterwards
        bool boxesOn;    // the time's boxes take input
    };
    const Step steps[] = {
        {"Up", [&] { return PressKey(FocusOf(dialog), VK_UP); }, enable, true},
        {"Down", [&] { return PressKey(FocusOf(dialog), VK_DOWN); }, disable, false},
        {"Down round the end", [&] { return PressKey(FocusOf(dialog), VK_DOWN); }, enable, true},
        {"Left", [&] { return PressKey(FocusOf(dialog), VK_LEFT); }, disable, false},
        {"Alt+E", [&] { return PressAccessKey(FocusOf(dialog), 'e'); }, enable, true},
        {"Alt+D", [&] { return PressAccessKey(FocusOf(dialog), 'd'); }, disable, false},
        {"Alt+E again", [&] { return PressAccessKey(FocusOf(dialog), 'e'); }, enable, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.press());
        EXPECT_TRUE(WaitUntil([&] { return chosen(step.option) && Enabled(hours) == step.boxesOn; }, 5s))
            << "checked " << SendMessageW(step.option, BM_GETCHECK, 0, 0) << ", focus on " << GetDlgCtrlID(FocusOf(dialog));
        EXPECT_EQ(SendMessageW(step.option == enable ? disable : enable, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    EXPECT_FALSE(Shot("dialog-keyboard", dialog).empty()) << LastError();

    // Tab from the option into each box in turn, typed over.
    for (const auto& [id, digits] : {std::pair{form3::Text1, "0"}, std::pair{form3::Text2, "1"}, std::pair{form3::Text3, "5"}}) {
        ASSERT_TRUE(PressKey(FocusOf(dialog), VK_TAB));
        ASSERT_TRUE(WaitUntil([&, id = id] { return FocusOf(dialog) == FindChildById(dialog, id); }, 5s)) << "box " << id;
        ASSERT_TRUE(TypeText(FocusOf(dialog), digits));
        EXPECT_EQ(WaitText(dialog, id, digits), digits);
    }
    ASSERT_TRUE(PressKey(FocusOf(dialog), VK_RETURN));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !Visible(dialog); }, 5s)) << "Enter left the dialog open";
    EXPECT_TRUE(WaitUntil([] { return ReadSetting(setting::kDialogEnable) == "True"; }, 5s));
    EXPECT_EQ(StoredTarget(), (std::vector<std::string>{"0", "001", "005"}));
}

// An alarm armed before the start rings once a dial-up session reaches it.
class RingingTest : public AlarmTest {
protected:
    HWND StartRinging() {
        EXPECT_TRUE(WriteSetting(setting::kAlarmHours, "0"));
        EXPECT_TRUE(WriteSetting(setting::kAlarmMinutes, "0"));
        EXPECT_TRUE(WriteSetting(setting::kAlarmSeconds, "2"));
        HWND main = StartQovix();
        if (main == nullptr) return nullptr;
        // The keyboard starts on the first button of the top row.
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(main) == FindChildById(main, form1::Command2); }, 5s));
        EXPECT_TRUE(SetLine(DialUp(3000, 100, 200, 28800))) << LastError();
        HWND banner = FindChildById(main, form1::Label16);
        if (!WaitUntil([&] { return banner != nullptr && Visible(banner); }, 10s)) {
            ADD_FAILURE() << "the alarm did not ring";
            return nullptr;
        }
        EXPECT_TRUE(WaitUntil([] { return !MciLog().empty() && MciLog().back().command == "Play"; }, 5s));
        return main;
    }
    void ExpectStopped(HWND main) {
        EXPECT_TRUE(WaitUntil([&] { return !Visible(FindChildById(main, form1::Label16)); }, 5s)) << "the banner stays";
        EXPECT_TRUE(WaitUntil([] { return !MciLog().empty() && MciLog().back() == MciRecord{kTown, "Stop"}; }, 5s))
            << "no Stop in the sound log";
        EXPECT_TRUE(WaitUntil([] { return StoredTarget() == std::vector<std::string>{"999", "999", "999"}; }, 5s));
        EXPECT_TRUE(Visible(main)) << "the key was taken by the stop, not by the focused button";
    }
};

// Esc in the main window, the focus on a button, stops the ringing as a click on the banner does.
TEST_F(RingingTest, EscInTheMainWindowStopsIt) {
    HWND main = StartRinging();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PressKey(FocusOf(main), VK_ESCAPE));
    ExpectStopped(main);
    EXPECT_EQ(FocusOf(main), FindChildById(main, form1::Command2));
}

// Enter, the focus on "Send to Tray", stops it and does not press the button.
TEST_F(RingingTest, EnterInTheMainWindowStopsIt) {
    HWND main = StartRinging();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PressKey(FocusOf(main), VK_RETURN));
    ExpectStopped(main);
}

// Tab stops at the banner while it shows, between the top row and the board's button; Space on
// it stops the alarm, and the focus goes on to the next control.
TEST_F(RingingTest, TabReachesTheBannerAndSpaceStopsIt) {
    HWND main = StartRinging();
    ASSERT_NE(main, nullptr);
    ExpectTabWalk(main, {form1::Command2, form1::Command4, form1::Label16, form1::cb1}, "ringing");
    HWND banner = FindChildById(main, form1::Label16);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(PressKey(FocusOf(main), VK_TAB));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) == banner; }, 5s)) << "the banner did not take the focus";
    EXPECT_FALSE(Shot("banner-focused", main).empty()) << LastError();
    ASSERT_TRUE(PressKey(banner, VK_SPACE));
    ExpectStopped(main);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(main) == FindChildById(main, form1::cb1); }, 5s))
        << "the focus did not go on from the banner";
    ExpectTabWalk(main, {form1::cb1, form1::Command2, form1::Command4}, "stopped");
}

TEST_F(AlarmTest, ATimeNotLaterThanTheTotalIsRefusedWithTheLiveTotal) {
    ASSERT_TRUE(WriteSetting(setting::kTotalHours, "1"));
    ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "5"));
    ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "7"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND dialog = OpenDialog(main, kDialogEnglish);
    ASSERT_NE(dialog, nullptr);
    Arm(dialog, "1", "5", "7");
    ASSERT_TRUE(PostClick(FindChildById(dialog, form3::Command1)));
    HWND box = Program().WaitMessageBox("Erreur", 5s);
    ASSERT_NE(box, nullptr) << "no refusal";
    EXPECT_EQ(MessageBoxText(box), "You must choose a time bigger than 1h. 5min. 7s.");
    EXPECT_FALSE(Shot("refused", nullptr).empty()) << LastError();
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Visible(dialog)) << "the dialog stays open";
    EXPECT_EQ(StoredTarget(), (std::vector<std::string>{"<none>", "<none>", "<none>"})) << "nothing saved";

    // One second later is accepted.
    Type(dialog, form3::Text3, "8");
    ASSERT_TRUE(Click(FindChildById(dialog, form3::Command2)));
    EXPECT_FALSE(Enabled(FindChildById(dialog, form3::Command2))) << "apply is off after an accepted apply";
    EXPECT_TRUE(Visible(dialog));
    EXPECT_EQ(StoredTarget(), (std::vector<std::string>{"001", "005", "008"})) << "padded against the copies";
    ASSERT_TRUE(Click(FindChildById(dialog, form3::Command3)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !Visible(dialog); }, 5s));
}

TEST_F(AlarmTest, TheDialogSpeaksFrenchAfterFrenchIsChosen) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::French));
    ASSERT_TRUE(WaitUntil([] { return ReadSetting(setting::kLanguage) == "1"; }, 5s));
    HWND dialog = OpenDialog(main, kDialogFrench);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog, form3::Frame1).value_or("?"), "Créer une alarme");
    EXPECT_EQ(TextOf(dialog, form3::Label1).value_or("?"), "Entrez ici le temps du compteur pour que l'alarme s'active");
    EXPECT_EQ(TextOf(dialog, form3::Option1).value_or("?"), "Ac&tiver l'Alarme");
    EXPECT_EQ(TextOf(dialog, form3::Option2).value_or("?"), "&Désactiver l'Alarme");
    EXPECT_EQ(TextOf(dialog, form3::Label2).value_or("?"), "&Heures");
    EXPECT_EQ(TextOf(dialog, form3::Command3).value_or("?"), "A&nnuler");
    EXPECT_EQ(TextOf(dialog, form3::Command2).value_or("?"), "&Appliquer");
    ASSERT_TRUE(Click(FindChildById(dialog, form3::Option1)));
    EXPECT_FALSE(Shot("dialog-french", dialog).empty()) << LastError();

    // Esc cancels: nothing is saved.
    ASSERT_TRUE(PressKey(FindChildById(dialog, form3::Text1), VK_ESCAPE));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !Visible(dialog); }, 5s)) << "Esc left the dialog open";
    EXPECT_FALSE(ReadSetting(setting::kDialogEnable).has_value());
}

TEST_F(AlarmTest, ARestartKeepsAnArmedTarget) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::createAlarm));
    HWND dialog = Program().WaitWindow(kDialogEnglish, 10s);
    ASSERT_NE(dialog, nullptr);
    Arm(dialog, "10", "30", "0");
    ASSERT_TRUE(Click(FindChildById(dialog, form3::Command1)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !Visible(dialog); }, 5s));
    const std::vector<std::string> armed = StoredTarget();
    EXPECT_EQ(armed, (std::vector<std::string>{"10", "030", "000"}));

    ASSERT_TRUE(Program().Kill());
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TargetLabels(main), armed) << "the whole stored target is in force";
    EXPECT_EQ(StoredTarget(), armed);

    // The dialog comes back with the last input.
    ASSERT_TRUE(PostCommand(main, menu::createAlarm));
    dialog = Program().WaitWindow(kDialogEnglish, 10s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(FindChildById(dialog, form3::Option1), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(dialog, form3::Text1).value_or("?"), "10");
    EXPECT_EQ(TextOf(dialog, form3::Text2).value_or("?"), "30");
    EXPECT_EQ(TextOf(dialog, form3::Text3).value_or("?"), "0");
}

}  // namespace
}  // namespace e2e
