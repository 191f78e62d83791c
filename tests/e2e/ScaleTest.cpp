// Every window at 100, 125, 150 and 200 % and in both languages: each text shows whole (measured
// inside the program with each control's own font), Tab walks the controls a user types into or
// chooses in the order of the layout, access keys press their buttons, and a move to a monitor
// of another scale lays the window out again where it was.
//
// A new window joins the check with one ExpectFits call (and an ExpectTabWalk for a form) in
// EveryWindowShowsEveryTextWhole, after whatever opens it.
#include "Steps.h"
#include "platform/win32/Win32Dpi.h"
#include "tools/Form5.h"

#include <string>
#include <tuple>

namespace e2e {
namespace {

using namespace steps;

constexpr char kFrench[] = "1";
constexpr char kEnglish[] = "2";

struct Scale {
    int dpi;
    const char* language;  // the stored language: "1" French, "2" English
};

std::string Named(const Scale& s) { return std::to_string(s.dpi) + (s.language == std::string(kFrench) ? "-fr" : "-en"); }

class Scaled : public ProgramTest, public ::testing::WithParamInterface<Scale> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(SetDisplayDpi(GetParam().dpi)) << LastError();
        ASSERT_TRUE(WriteSetting(setting::kLanguage, GetParam().language));
    }
    void TearDown() override {
        ProgramTest::TearDown();
        EXPECT_TRUE(SetDisplayDpi(96)) << LastError();
    }
    bool French() const { return GetParam().language == std::string(kFrench); }
};

TEST_P(Scaled, EveryWindowShowsEveryTextWholeAndTheKeyboardReachesEveryInput) {
    const std::string at = Named(GetParam());
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::string offline =
        French() ? "Vous n'êtes pas connecté à Internet" : "You are not connected to the Internet";
    ASSERT_EQ(WaitText(main, form1::Label4, offline), offline);

    // The main window: Close, Exit, then the board's button, left to right and down.
    ExpectFits(main, "main-" + at);
    ExpectTabWalk(main, {form1::Command2, form1::Command4, form1::cb1}, "main-" + at);

    // Times Work: the six boxes row by row, the chosen mode (the two options are one stop, as a
    // group is), Calculate and Close; the caption boxes and the read-only results are passed over.
    ASSERT_TRUE(PostCommand(main, menu::timeswork));
    HWND form = Program().WaitWindow(kTimesWorkCaption, 5s);
    ASSERT_NE(form, nullptr) << "no Times Work window";
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, form2::time1); }, 5s))
        << "the focus is not in the first box";
    ExpectFits(form, "times-work-" + at);
    ExpectTabWalk(form,
                  {form2::time1, form2::time2, form2::time3, form2::ttime1, form2::ttime2, form2::ttime3,
                   form2::add, form2::Command1, form2::Command2},
                  "times-work-" + at);
    ASSERT_TRUE(Click(FindChildById(form, form2::Command2)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s));

    // The alarm dialog, with the alarm enabled by its access key ("&Enable", "Ac&tiver": "&Appliquer"
    // holds the A) so that its boxes take input: the chosen option (the group is one stop), the
    // hours, minutes and seconds left to right, then OK, Cancel and Apply.
    ASSERT_TRUE(PostCommand(main, menu::createAlarm));
    form = Program().WaitWindow(French() ? "Options de l'alarme" : "Alarm Options", 5s);
    ASSERT_NE(form, nullptr) << "no alarm dialog";
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::form3::Option2); }, 5s))
        << "the focus is not on the chosen option, Disable";
    ASSERT_TRUE(PressAccessKey(FocusOf(form), French() ? 't' : 'e'));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::form3::Option1); }, 5s))
        << "Alt+" << (French() ? 'T' : 'E') << " did not choose Enable";
    EXPECT_EQ(SendMessageW(FindChildById(form, ids::form3::Option1), BM_GETCHECK, 0, 0), BST_CHECKED);
    ExpectFits(form, "form3-" + at);
    ExpectTabWalk(form,
                  {ids::form3::Option1, ids::form3::Text1, ids::form3::Text2, ids::form3::Text3, ids::form3::Command1,
                   ids::form3::Command3, ids::form3::Command2},
                  "form3-" + at);
    // The access key of a caption reaches the box it names; no two controls share one.
    ASSERT_TRUE(PressAccessKey(FocusOf(form), 's'));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::form3::Text3); }, 5s))
        << "Alt+S did not reach the seconds";
    // Cancel by its own key ("&Cancel", "A&nnuler": "&Appliquer" holds the A).
    ASSERT_TRUE(PressAccessKey(FocusOf(form), French() ? 'n' : 'c'));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s))
        << "Alt+" << (French() ? 'N' : 'C') << " did not cancel";
    if (IsWindow(form) && Visible(form)) {
        ASSERT_TRUE(Click(FindChildById(form, ids::form3::Command3)));
    }

    // The HB editor (English in both languages): the board's text, the three boxes of the timer,
    // then OK, Cancel and Apply.
    ASSERT_TRUE(PostCommand(main, menu::openText));
    form = Program().WaitWindow("HB", 5s);
    ASSERT_NE(form, nullptr) << "no HB editor";
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::form5::Text1); }, 5s))
        << "the focus is not in the board's text";
    ExpectFits(form, "form5-" + at);
    // The system keeps a window within the screen: a screen too small for the editor at this scale
    // cuts it, and its lower controls are out of reach. No monitor that offers the scale is that
    // small, and the run's screen is not; on a smaller one the walk is skipped.
    RECT client{};
    ASSERT_TRUE(GetClientRect(form, &client));
    const bool editorOnScreen =
        client.bottom >= win32::TwipsToPx(tools::kForm5ClientHeight, static_cast<UINT>(GetParam().dpi));
    if (editorOnScreen)
        ExpectTabWalk(form,
                      {ids::form5::Text1, ids::form5::Text2, ids::form5::Text3, ids::form5::Text4, ids::form5::Command1,
                       ids::form5::Command2, ids::form5::Command3},
                      "form5-" + at);
    ASSERT_TRUE(Click(FindChildById(form, ids::form5::Command2)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s));

    // About by F1: it opens on OK, the default; Tab goes round OK and System Info; the address is
    // a label, no stop.
    ASSERT_TRUE(PressKey(main, VK_F1));
    form = Program().WaitWindow(French() ? "A propos de Vexlon Quorvel" : "About Vexlon Quorvel", 5s);
    ASSERT_NE(form, nullptr) << "no About box";
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::about::cmdOK); }, 5s))
        << "the focus is not on OK";
    ExpectFits(form, "about-" + at);
    ExpectTabWalk(form, {ids::about::cmdOK, ids::about::cmdSysInfo}, "about-" + at);
    ASSERT_TRUE(PressKey(FindChildById(form, ids::about::cmdOK), VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s));

    // The usage report: the chosen view (the options are one stop), the list, Export and Close; the
    // chart is no stop. Esc closes it.
    ASSERT_TRUE(PostCommand(main, menu::usageReport));
    form = Program().WaitWindow(French() ? "Rapport d'utilisation" : "Usage Report", 5s);
    ASSERT_NE(form, nullptr) << "no usage report";
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::report::optDay); }, 5s))
        << "the focus is not on the chosen view";
    ExpectFits(form, "report-" + at);
    ExpectTabWalk(form, {ids::report::optDay, ids::report::lvPeriods, ids::report::cmdExport, ids::report::cmdClose},
                  "report-" + at);
    // Alt and a view's key chooses it ("&Month", "&Mois").
    ASSERT_TRUE(PressAccessKey(FocusOf(form), 'm'));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::report::optMonth); }, 5s))
        << "Alt+M did not choose the months";
    ASSERT_TRUE(PressKey(FocusOf(form), VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s));

    // The plan's dialog: the allowance's hours and minutes, the first day, the rate, the currency,
    // the chosen rounding (the options are one stop), the free hours from and to, OK and Cancel.
    ASSERT_TRUE(PostCommand(main, menu::plan));
    form = Program().WaitWindow(French() ? "Forfait" : "Plan", 5s);
    ASSERT_NE(form, nullptr) << "no plan dialog";
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::plan::txtHours); }, 5s))
        << "the focus is not in the allowance's hours";
    ExpectFits(form, "plan-" + at);
    ExpectTabWalk(form,
                  {ids::plan::txtHours, ids::plan::txtMinutes, ids::plan::txtFirstDay, ids::plan::txtRate,
                   ids::plan::txtCurrency, ids::plan::optNoRounding, ids::plan::txtFreeFrom, ids::plan::txtFreeTo,
                   ids::plan::cmdOK, ids::plan::cmdCancel},
                  "plan-" + at);
    // A label's access key reaches its box ("Free &hours from:", "&Heures creuses de :").
    ASSERT_TRUE(PressAccessKey(FocusOf(form), 'h'));
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, ids::plan::txtFreeFrom); }, 5s))
        << "Alt+H did not reach the free hours";
    // Cancel by its own key ("&Cancel", "A&nnuler").
    ASSERT_TRUE(PressAccessKey(FocusOf(form), French() ? 'n' : 'c'));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s))
        << "Alt+" << (French() ? 'N' : 'C') << " did not cancel";
    if (IsWindow(form) && Visible(form)) {
        ASSERT_TRUE(Click(FindChildById(form, ids::plan::cmdCancel)));
    }

    // A message box of the program.
    ASSERT_TRUE(PostCommand(main, menu::Italian));
    HWND box = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(box, nullptr) << "no refusal for Italiano";
    ExpectFits(box, "message-box-" + at);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));

    // The access key of Close ("&Close", "&Fermer") hides the window, as the button does.
    HWND close = FindChildById(main, form1::Command2);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(PressAccessKey(close, French() ? 'f' : 'c'));
    EXPECT_TRUE(WaitUntil([&] { return !Visible(main); }, 5s)) << "Alt+" << (French() ? 'F' : 'C') << " did not close";
    if (!editorOnScreen)
        GTEST_SKIP() << "the screen (" << GetSystemMetrics(SM_CXSCREEN) << "x" << GetSystemMetrics(SM_CYSCREEN)
                     << ") cannot hold the HB editor at " << GetParam().dpi << " dpi: its Tab walk was not checked";
}

INSTANTIATE_TEST_SUITE_P(AtEveryScale, Scaled,
                         ::testing::Values(Scale{96, kEnglish}, Scale{96, kFrench}, Scale{120, kEnglish},
                                           Scale{120, kFrench}, Scale{144, kEnglish}, Scale{144, kFrench},
                                           Scale{192, kEnglish}, Scale{192, kFrench}),
                         [](const ::testing::TestParamInfo<Scale>& info) {
                             std::string name = Named(info.param);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return "dpi" + name;
                         });

using ScaleChange = ProgramTest;

// A move to a monitor of 150 %: fonts and places at the new scale, every text whole, and the
// window where the saved place in twips puts it.
TEST_F(ScaleChange, AMoveToAMonitorOfAnotherScaleLaysTheWindowOutAgainAndKeepsItsPlaceInTwips) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(SetWindowPos(main, nullptr, 90, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    std::optional<std::string> top, left;
    ASSERT_TRUE(WaitUntil(
        [&] {
            top = ReadSetting(setting::kTop);
            left = ReadSetting(setting::kLeft);
            return top == "900" && left == "1350";
        },
        5s))
        << "the place saved is " << top.value_or("none") << ", " << left.value_or("none");

    const WindowLayout before = ProbeLayout(Program(), main);
    ASSERT_TRUE(before.error.empty()) << before.error;
    const WindowLayout after = ChangeDpiInside(Program(), main, 144);
    for (const std::string& fault : FitFaults(after)) ADD_FAILURE() << fault;
    EXPECT_FALSE(Shot("144", main).empty()) << LastError();

    // The fonts grew with the scale.
    auto fontOf = [](const WindowLayout& layout, int id) {
        for (const ControlLayout& c : layout.controls)
            if (c.id == id) return c.fontHeight;
        return 0;
    };
    EXPECT_GE(fontOf(after, form1::Command2) * 100, fontOf(before, form1::Command2) * 140)
        << "the buttons' font did not follow the scale";
    // Its place in twips stays, saved and shown.
    const RECT r = Rect(main);
    EXPECT_EQ(r.left, win32::TwipsToPx(1350, 144));
    EXPECT_EQ(r.top, win32::TwipsToPx(900, 144));
    EXPECT_FALSE(WaitUntil([&] { return ReadSetting(setting::kTop) != "900"; }, 1s))
        << "the saved place changed to " << ReadSetting(setting::kTop).value_or("none");
    EXPECT_EQ(ReadSetting(setting::kLeft).value_or("none"), "1350");
}

}  // namespace
}  // namespace e2e
