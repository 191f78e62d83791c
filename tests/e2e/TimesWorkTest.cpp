// Times Work on the real program: opened from the main window's menu, it adds and subtracts two
// times typed into its boxes, and asks before inverting them.
#include "Steps.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

using namespace steps;

class TimesWork : public ProgramTest {
protected:
    // Qovix started, Times Work opened from its menu; nullptr (with the test failed) when it did not open.
    HWND OpenTimesWork() {
        HWND main = StartQovix();
        if (main == nullptr || !PostCommand(main, menu::timeswork)) return nullptr;
        HWND form = Program().WaitWindow(kTimesWorkCaption, 5s);
        if (form == nullptr) ADD_FAILURE() << "no Times Work window";
        return form;
    }
};

struct Times {
    const char* h1;
    const char* m1;
    const char* s1;
    const char* h2;
    const char* m2;
    const char* s2;
};

// Empties each box and types the digits, as a user does after selecting the box's text.
void Enter(HWND form, const Times& t) {
    const std::pair<int, const char*> boxes[] = {{form2::time1, t.h1},  {form2::time2, t.m1},  {form2::time3, t.s1},
                                                 {form2::ttime1, t.h2}, {form2::ttime2, t.m2}, {form2::ttime3, t.s2}};
    for (const auto& [id, digits] : boxes) {
        HWND box = FindChildById(form, id);
        ASSERT_NE(box, nullptr) << "no box " << id;
        ASSERT_TRUE(SetText(box, ""));
        ASSERT_TRUE(TypeText(box, digits));
        ASSERT_EQ(Text(box), digits) << "box " << id;
    }
}

std::string Result(HWND form) {
    return TextOf(form, form2::result1).value_or("?") + "," + TextOf(form, form2::result2).value_or("?") + "," +
           TextOf(form, form2::result3).value_or("?");
}

std::string Operands(HWND form) {
    std::string out;
    for (int id : {form2::time1, form2::time2, form2::time3, form2::ttime1, form2::ttime2, form2::ttime3}) {
        if (!out.empty()) out += ',';
        out += TextOf(form, id).value_or("?");
    }
    return out;
}

TEST_F(TimesWork, AddsSubtractsAndInvertsAfterAskingThenCloses) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::timeswork));
    HWND form = Program().WaitWindow(kTimesWorkCaption, 5s);
    ASSERT_NE(form, nullptr) << "no Times Work window";
    HWND calculate = FindChildById(form, form2::Command1);
    ASSERT_NE(calculate, nullptr);
    EXPECT_EQ(Text(calculate), "Calculate");
    EXPECT_EQ(Result(form), "0,0,0");

    Enter(form, {"0", "30", "30", "0", "29", "30"});
    ASSERT_TRUE(Click(calculate));
    EXPECT_EQ(Result(form), "1,0,0");

    ASSERT_TRUE(Click(FindChildById(form, form2::subtract)));
    Enter(form, {"1", "00", "10", "0", "00", "20"});
    ASSERT_TRUE(Click(calculate));
    EXPECT_EQ(Result(form), "0,59,50");
    EXPECT_EQ(Operands(form), "1,0,10,0,0,20") << "the boxes show the times as given, without zeros in front";

    // Time 2 above Time 1: the times change places once the user agrees.
    Enter(form, {"1", "10", "40", "1", "30", "30"});
    ASSERT_TRUE(PostClick(calculate));
    HWND box = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(box, nullptr) << "no inversion question";
    EXPECT_EQ(MessageBoxText(box), "Time 2 is higher than Time 1, times will be inverted");
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(WaitUntil([&] { return Result(form) == "0,19,50"; }, 5s)) << Result(form);
    EXPECT_EQ(Operands(form), "1,30,30,1,10,40");
    EXPECT_FALSE(Shot("times-work", form).empty()) << LastError();

    ASSERT_TRUE(Click(FindChildById(form, form2::Command2)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(form) || !Visible(form); }, 5s)) << "Close left the window";
    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(Visible(main));
}

// Subtract refuses minutes or seconds of 60 or more with Add's messages, before it asks about
// inverting: one borrow of 60 cannot make up for them, and the result had negative minutes.
TEST_F(TimesWork, SubtractRefusesSixtyOrMoreAsAddDoes) {
    HWND form = OpenTimesWork();
    ASSERT_NE(form, nullptr);
    HWND calculate = FindChildById(form, form2::Command1);
    ASSERT_NE(calculate, nullptr);
    ASSERT_TRUE(Click(FindChildById(form, form2::subtract)));

    struct Refused {
        Times times;
        const char* message;
    };
    const Refused cases[] = {{{"0", "75", "00", "1", "00", "00"}, "Cannot calculate minutes higher than 60"},
                             {{"0", "05", "10", "0", "00", "99"}, "Cannot calculate seconds higher than 60"}};
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.message);
        Enter(form, c.times);
        ASSERT_TRUE(PostClick(calculate));
        HWND box = Program().WaitMessageBox(kAppTitle, 5s);
        ASSERT_NE(box, nullptr) << "no refusal";
        EXPECT_EQ(MessageBoxText(box), c.message);
        ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
        EXPECT_EQ(Program().WaitMessageBox(kAppTitle, 500ms), nullptr) << "a second message (the inversion question?)";
        EXPECT_EQ(Result(form), "0,0,0") << "nothing was computed";
    }
    EXPECT_FALSE(Shot("subtract-refused", form).empty()) << LastError();
}

// The mode without the mouse: Alt+S and Alt+A choose it by its key, the arrows move through the
// two options choosing as they go, and Tab enters the group at the chosen one.
TEST_F(TimesWork, TheKeyboardChoosesTheModeAndTabEntersTheGroupAtTheChosenOne) {
    HWND form = OpenTimesWork();
    ASSERT_NE(form, nullptr);
    HWND add = FindChildById(form, form2::add), subtract = FindChildById(form, form2::subtract);
    ASSERT_TRUE(add && subtract);
    EXPECT_EQ(Text(add), "&Add");
    EXPECT_EQ(Text(subtract), "&Subtract");
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(form) == FindChildById(form, form2::time1); }, 5s));
    const auto chosen = [&](HWND option) {
        return SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED && FocusOf(form) == option &&
               SendMessageW(option == add ? subtract : add, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
    };

    ASSERT_TRUE(PressAccessKey(FocusOf(form), 's'));
    EXPECT_TRUE(WaitUntil([&] { return chosen(subtract); }, 5s)) << "Alt+S";
    ASSERT_TRUE(PressKey(FocusOf(form), VK_UP));
    EXPECT_TRUE(WaitUntil([&] { return chosen(add); }, 5s)) << "Up";
    ASSERT_TRUE(PressKey(FocusOf(form), VK_RIGHT));
    EXPECT_TRUE(WaitUntil([&] { return chosen(subtract); }, 5s)) << "Right";
    ExpectTabWalk(form,
                  {form2::subtract, form2::Command1, form2::Command2, form2::time1, form2::time2, form2::time3,
                   form2::ttime1, form2::ttime2, form2::ttime3},
                  "times-work-subtract");

    // Subtract is in force: the calculation says so.
    Enter(form, {"1", "0", "10", "0", "0", "20"});
    ASSERT_TRUE(Click(FindChildById(form, form2::Command1)));
    EXPECT_EQ(Result(form), "0,59,50");

    ASSERT_TRUE(PressAccessKey(FocusOf(form), 'a'));
    EXPECT_TRUE(WaitUntil([&] { return chosen(add); }, 5s)) << "Alt+A";
    ASSERT_TRUE(Click(FindChildById(form, form2::Command1)));
    EXPECT_EQ(Result(form), "1,0,30");
}

// The window opens in the middle of the screen's work area with every control a user needs
// inside it.
TEST_F(TimesWork, OpensCentredWithEveryControlInside) {
    HWND form = OpenTimesWork();
    ASSERT_NE(form, nullptr);

    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const RECT window = Rect(form);
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 2);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 2);

    EXPECT_EQ(ControlsOutsideClient(form), std::vector<std::string>{})
        << "PROGRAM FAULT: controls reach outside the window's client area (likely cause: the size 5685 x 3615 "
           "twips is taken as the outer size; the controls need it as the client area)";
}

}  // namespace
}  // namespace e2e
