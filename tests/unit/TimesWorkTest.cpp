// Times Work: adding and subtracting two times, its key filter, its opening and its refusals.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

using Time = std::array<const char*, 3>;  // hours, minutes, seconds as the boxes hold them

// Expected for 60 itself as well as for anything above it; 59 is the largest value accepted, as
// SubtractFiftyNineAccepted shows. The same rule holds for the minutes text below.
const char* const kSecondsRefused = "Cannot calculate seconds higher than 60";
const char* const kMinutesRefused = "Cannot calculate minutes higher than 60";
// Asked only when subtracting with Time 2 the higher. Equal times are subtracted without it, as
// SubtractEqual expects no message.
const char* const kInversion = "Time 2 is higher than Time 1, times will be inverted";

// The program on the doubles, loaded, with Times Work opened from its menu.
struct TimesWorkFixture : testing::Test {
    // Declared before `p` because the program is constructed from its members, and members are
    // built in declaration order; `p` is also destroyed first.
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    // Refers to the form object inside `p`, which stays the same object when the form is unloaded
    // and opened again, so tests may go on using `t` after a close.
    tools::Form2& t = p.form2;

    // The main form is loaded first, then its menu item is clicked, so that each test starts with
    // Times Work opened the way a user opens it.
    TimesWorkFixture() {
        p.form1.EnsureLoaded();
        p.form1.timeswork.RaiseClick();
        // Messages shown during the start and the opening are dropped, so a test that expects one
        // message counts only those it caused itself.
        w.app.shown.clear();
    }
    // What the user types or pastes.
    static void Type(ui::TextBox& box, const std::string& text) { box.UserEdited(text, static_cast<int>(text.size())); }
    // Fills both times in the order hours, minutes, seconds. The edits go in as whole texts and
    // not as key presses, so the key filter has no say and values such as "1a" can reach a box.
    void Enter(const Time& t1, const Time& t2) {
        Type(t.time1, t1[0]);
        Type(t.time2, t1[1]);
        Type(t.time3, t1[2]);
        Type(t.ttime1, t2[0]);
        Type(t.ttime2, t2[1]);
        Type(t.ttime3, t2[2]);
    }
    // Reads the boxes at the moment of the call, in the order given. The returned strings are
    // copies, so a result can be kept and compared with a later reading.
    std::vector<std::string> Texts(std::initializer_list<const ui::TextBox*> boxes) const {
        std::vector<std::string> out;
        for (const ui::TextBox* b : boxes) out.push_back(b->Text());
        return out;
    }
    std::vector<std::string> Time1() const { return Texts({&t.time1, &t.time2, &t.time3}); }
    std::vector<std::string> Time2() const { return Texts({&t.ttime1, &t.ttime2, &t.ttime3}); }
    std::vector<std::string> Result() const { return Texts({&t.result1, &t.result2, &t.result3}); }
    // Gives the message texts alone, in the order they were shown; title and style are checked
    // apart.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& m : w.app.shown) out.push_back(m.text);
        return out;
    }
};

// Turns the C strings into std::string so that a comparison looks at the characters; comparing the
// arrays directly would compare pointers.
std::vector<std::string> V(const Time& time) { return {time[0], time[1], time[2]}; }

// Must stay equal to the texts that the Calculation test puts into the three result boxes. A case
// that expects it proves that the click returned without writing a result.
constexpr Time kUnchanged{"r1", "r2", "r3"};  // results set before a calculation that must not compute

// One click on Calculate. A case gives the mode, the two times and the answers queued beforehand,
// then what the nine boxes and the message list must hold afterwards.
struct CalcCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the list and
    // made of letters, digits or underscores only.
    const char* name;
    bool subtract;
    Time time1, time2;
    std::deque<int> answers;  // to the inversion question
    Time result;
    // What is left in the input boxes depends on the outcome. A refusal or Cancel leaves them
    // padded to four, two and two digits, as "0000", "00", "60"; a calculation leaves plain
    // numbers, as "0", "0", "20"; OK to the inversion leaves the two times exchanged.
    Time time1After, time2After;
    std::vector<std::string> messages;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

// Taking the parameter through WithParamInterface lets the parameterised tests share the fixture
// that the plain TEST_F tests use.
class Calculation : public TimesWorkFixture, public testing::WithParamInterface<CalcCase> {};

// The order matters: the marker results, the mode, the times and the queued answers must all be in
// place before the click, since the calculation and its question run inside it.
TEST_P(Calculation, GivesTheResultAndLeavesTheBoxes) {
    const CalcCase& c = GetParam();
    // Not a number on purpose: no calculated result can be equal to it, so a computed value and an
    // untouched box cannot be confused.
    t.result1.SetText("r1");
    t.result2.SetText("r2");
    t.result3.SetText("r3");
    (c.subtract ? t.subtract : t.add).SetValue(true);
    Enter(c.time1, c.time2);
    // An empty queue goes with the cases that expect no question; those that do expect one queue
    // exactly one answer.
    w.app.answers = c.answers;

    t.Command1.RaiseClick();

    EXPECT_EQ(Result(), V(c.result));
    EXPECT_EQ(Time1(), V(c.time1After));
    EXPECT_EQ(Time2(), V(c.time2After));
    EXPECT_EQ(Messages(), c.messages);
    for (const auto& m : w.app.shown) {
        EXPECT_EQ(m.title, "Vexlon Quorvel");
        // The mask keeps the icon bits and drops the button bits, so the same check fits a refusal
        // with OK alone and the inversion question with OK and Cancel.
        EXPECT_EQ(m.style & 0xF0, ui::vbExclamation);
    }
    // Whatever happened, a third character cannot be typed into minutes or seconds.
    for (const ui::TextBox* box : {&t.time2, &t.time3, &t.ttime2, &t.ttime3}) EXPECT_EQ(box->MaxLength(), 2) << box->Name();
    // Four digits make 9999 the highest hour that can be typed, which is why AddLargest uses it.
    // The limit applies to the inputs: the sum in that case has five digits.
    EXPECT_EQ(t.time1.MaxLength(), 4);
    EXPECT_EQ(t.ttime1.MaxLength(), 4);
    // The flags are members of the form and so outlive the click. They must be down after each
    // outcome, whether the case borrowed twice, was refused halfway or was cancelled.
    EXPECT_FALSE(t.secondsBorrowed);
    EXPECT_FALSE(t.minutesBorrowed);
}

// AddLargest, traced: 59 + 59 = 118 seconds give 58 and carry 1; 59 + 59 + 1 = 119 minutes give 59
// and carry 1; 9999 + 9999 + 1 = 19999 hours. SubtractBorrowsTwice: 10 - 20 borrows a minute, 70 -
// 20 = 50; the minutes, 0 less the one lent, borrow an hour and give 59; the hour is used up and
// gives 0. SubtractInvertsOnOk takes 1:10:40 from 1:30:30: 90 - 40 = 50 seconds, 29 - 10 = 19
// minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Calculation,
    testing::Values(
        // 1. Empty boxes count as zero and show 0 afterwards.
        CalcCase{"EmptyAdd", false, {"", "", ""}, {"", "", ""}, {}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {}},
        CalcCase{"EmptySubtract", true, {"", "", ""}, {"", "", ""}, {}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {}},
        // 2. and 3. Carries.
        CalcCase{"AddCarries", false, {"0", "30", "30"}, {"0", "29", "30"}, {}, {"1", "0", "0"}, {"0", "30", "30"},
                 {"0", "29", "30"}, {}},
        CalcCase{"AddLargest", false, {"9999", "59", "59"}, {"9999", "59", "59"}, {}, {"19999", "59", "58"},
                 {"9999", "59", "59"}, {"9999", "59", "59"}, {}},
        // 4. Refusals: nothing computed, the padded texts stay; seconds are tested first.
        CalcCase{"AddSixtySecondsInTime1", false, {"0", "0", "60"}, {"0", "0", "1"}, {}, kUnchanged, {"0000", "00", "60"},
                 {"0000", "00", "01"}, {kSecondsRefused}},
        CalcCase{"AddSixtySecondsInTime2", false, {"1", "2", "3"}, {"", "", "60"}, {}, kUnchanged, {"0001", "02", "03"},
                 {"0000", "00", "60"}, {kSecondsRefused}},
        CalcCase{"AddSecondsBeforeMinutes", false, {"1", "80", "75"}, {"", "", ""}, {}, kUnchanged, {"0001", "80", "75"},
                 {"0000", "00", "00"}, {kSecondsRefused}},
        CalcCase{"AddSixtyMinutes", false, {"", "", ""}, {"", "60", "59"}, {}, kUnchanged, {"0000", "00", "00"},
                 {"0000", "60", "59"}, {kMinutesRefused}},
        // 5. Both borrows; Time 1 shows what was given.
        CalcCase{"SubtractBorrowsTwice", true, {"1", "0", "10"}, {"0", "0", "20"}, {}, {"0", "59", "50"}, {"1", "0", "10"},
                 {"0", "0", "20"}, {}},
        CalcCase{"SubtractBorrowsAcrossAnHour", true, {"2", "0", "0"}, {"", "", "1"}, {}, {"1", "59", "59"},
                 {"2", "0", "0"}, {"0", "0", "1"}, {}},
        // 6. Time 2 higher: OK inverts, Cancel computes nothing.
        CalcCase{"SubtractInvertsOnOk", true, {"1", "10", "40"}, {"1", "30", "30"}, {ui::vbOK}, {"0", "19", "50"},
                 {"1", "30", "30"}, {"1", "10", "40"}, {kInversion}},
        CalcCase{"SubtractCancelled", true, {"1", "10", "40"}, {"1", "30", "30"}, {ui::vbCancel}, kUnchanged,
                 {"0001", "10", "40"}, {"0001", "30", "30"}, {kInversion}},
        // 7. to 9.
        CalcCase{"SubtractLower", true, {"1", "30", "30"}, {"1", "10", "40"}, {}, {"0", "19", "50"}, {"1", "30", "30"},
                 {"1", "10", "40"}, {}},
        CalcCase{"SubtractHigherHours", true, {"1", "30", "30"}, {"2", "10", "10"}, {ui::vbOK}, {"0", "39", "40"},
                 {"2", "10", "10"}, {"1", "30", "30"}, {kInversion}},
        CalcCase{"SubtractEqual", true, {"3", "4", "5"}, {"3", "4", "5"}, {}, {"0", "0", "0"}, {"3", "4", "5"},
                 {"3", "4", "5"}, {}},
        // 10. Subtract refuses what Add refuses, with the same messages, before any question: one
        // borrow of 60 cannot make up for 60 or more, and the result would be negative.
        CalcCase{"SubtractSixtySecondsInTime2", true, {"0", "5", "10"}, {"0", "0", "99"}, {}, kUnchanged,
                 {"0000", "05", "10"}, {"0000", "00", "99"}, {kSecondsRefused}},
        CalcCase{"SubtractSixtyMinutesBeforeInverting", true, {"0", "75", "0"}, {"1", "0", "0"}, {}, kUnchanged,
                 {"0000", "75", "00"}, {"0001", "00", "00"}, {kMinutesRefused}},
        CalcCase{"SubtractSecondsBeforeMinutes", true, {"3", "60", "60"}, {"1", "", ""}, {}, kUnchanged,
                 {"0003", "60", "60"}, {"0001", "00", "00"}, {kSecondsRefused}},
        CalcCase{"SubtractFiftyNineAccepted", true, {"1", "59", "59"}, {"0", "59", "59"}, {}, {"1", "0", "0"},
                 {"1", "59", "59"}, {"0", "59", "59"}, {}},
        // 11. Leading zeros go.
        CalcCase{"LeadingZerosGo", false, {"007", "05", ""}, {"", "", "0"}, {}, {"7", "5", "0"}, {"7", "5", "0"},
                 {"0", "0", "0"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the complete style, buttons included, which the Calculation cases mask out.
TEST_F(TimesWorkFixture, TheInversionQuestionOffersOkAndCancel) {
    t.subtract.SetValue(true);
    // Hours and minutes are equal, so the seconds alone must decide that Time 2 is the higher.
    Enter({"0", "0", "1"}, {"0", "0", "2"});
    t.Command1.RaiseClick();
    // An ASSERT and not an EXPECT: with no message shown, the index on the next line would read
    // outside the container.
    ASSERT_EQ(w.app.shown.size(), 1u);
    EXPECT_EQ(w.app.shown[0].style, ui::vbOKCancel | ui::vbExclamation);
}

// The code of the key as typed and the code the handler hands on; 0 means the key is swallowed, as
// with KeyAscii in a Visual Basic KeyPress event.
struct KeyCase {
    int typed;
    int passed;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "key " << c.typed; }

class KeyFilter : public TimesWorkFixture, public testing::WithParamInterface<KeyCase> {};

// Each case goes through all six input boxes, so a box whose handler is missing fails under its
// own name.
TEST_P(KeyFilter, PassesDigitsAndControlKeysOnly) {
    for (ui::TextBox* box : {&t.time1, &t.time2, &t.time3, &t.ttime1, &t.ttime2, &t.ttime3})
        EXPECT_EQ(box->RaiseKeyPress(GetParam().typed), GetParam().passed) << box->Name();
}

// '/' and ':' are the neighbours of '0' and '9' in ASCII and catch a range that is off by one.
// Backspace, Ctrl+C and Ctrl+V arrive as codes below the blank and must pass, or correcting and
// pasting would stop working; 127 is a control code too but lies above the digits and is refused.
INSTANTIATE_TEST_SUITE_P(Cases, KeyFilter,
                         testing::Values(KeyCase{'0', '0'}, KeyCase{'9', '9'}, KeyCase{8, 8} /* backspace */,
                                         KeyCase{22, 22} /* Ctrl+V */, KeyCase{3, 3} /* Ctrl+C */, KeyCase{'a', 0},
                                         KeyCase{'/', 0}, KeyCase{':', 0}, KeyCase{' ', 0}, KeyCase{'-', 0},
                                         KeyCase{127, 0}, KeyCase{0xE9, 0}));

// One box made wrong after all six were filled with good values, and the message that must name
// the time and the unit of that box in the given language.
struct PasteCase {
    const char* name;
    int box;  // 0..5: time1, time2, time3, ttime1, ttime2, ttime3
    const char* pasted;
    core::Language lang;
    const char* message;
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PastedText : public TimesWorkFixture, public testing::WithParamInterface<PasteCase> {};

// Pasting gets past the key filter; such a box is named and nothing is computed.
TEST_P(PastedText, IsRefusedWithTheBoxNamedAndNothingComputed) {
    const PasteCase& c = GetParam();
    // Nothing is stored in this fixture, so the program starts in English and only the French
    // cases have to switch.
    if (c.lang == core::kFrench) p.form1.French.RaiseClick();
    // The order is the one the `box` index of PasteCase counts in; change both together.
    ui::TextBox* boxes[] = {&t.time1, &t.time2, &t.time3, &t.ttime1, &t.ttime2, &t.ttime3};
    // All six values are valid, so only the box overwritten next can cause the refusal. Time 1 is
    // also the higher, which keeps the inversion question out of the subtract round.
    Enter({"5", "6", "7"}, {"1", "2", "3"});
    Type(*boxes[c.box], c.pasted);
    // Taken after the paste and before the click: the boxes must keep these very texts. Here even
    // the good ones stay "5", "6", "7", unlike a refusal for 60 or more, which leaves them padded.
    const auto time1 = Time1(), time2 = Time2();
    t.result1.SetText("r1");
    // Both modes run on the same open form. The second round relies on the first having left the
    // boxes alone, which the checks at the end of the loop establish.
    for (bool subtract : {false, true}) {
        // Without this the second round would find two messages and fail the count.
        w.app.shown.clear();
        (subtract ? t.subtract : t.add).SetValue(true);
        t.Command1.RaiseClick();
        ASSERT_EQ(w.app.shown.size(), 1u);
        EXPECT_EQ(w.app.shown[0].text, c.message);
        EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_EQ(Time1(), time1);
        EXPECT_EQ(Time2(), time2);
        EXPECT_EQ(t.result1.Text(), "r1");
    }
}

// The six cases cover each box once. "-3", " 5" and "1.5" are texts that a numeric conversion
// could accept, so they hold the check to digits only and not merely to something that reads as a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastedText,
    testing::Values(
        PasteCase{"HoursWithALetter", 0, "1a", core::kEnglish, "Time 1 hours must hold digits only"},
        PasteCase{"MinutesNegative", 1, "-3", core::kEnglish, "Time 1 minutes must hold digits only"},
        PasteCase{"SecondsWithABlank", 2, " 5", core::kEnglish, "Time 1 seconds must hold digits only"},
        PasteCase{"Time2HoursDecimal", 3, "1.5", core::kEnglish, "Time 2 hours must hold digits only"},
        PasteCase{"Time2MinutesAccent", 4, "é", core::kFrench, "Les minutes du Temps 2 ne doivent contenir que des chiffres"},
        PasteCase{"Time2SecondsFrench", 5, "x", core::kFrench, "Les secondes du Temps 2 ne doivent contenir que des chiffres"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture has already done the opening; the test only looks at what it left.
TEST_F(TimesWorkFixture, OpeningShowsItWithZeroesAndAddSelected) {
    EXPECT_TRUE(t.Visible());
    for (const ui::TextBox* box :
         {&t.time1, &t.time2, &t.time3, &t.ttime1, &t.ttime2, &t.ttime3, &t.result1, &t.result2, &t.result3})
        EXPECT_EQ(box->Text(), "0") << box->Name();
    // The selection covers the whole "0", so the first digit typed replaces it instead of being
    // added to it.
    EXPECT_EQ(t.time1.SelStart(), 0);
    EXPECT_EQ(t.time1.SelLength(), 1);
    EXPECT_TRUE(t.add.Value());
}

// The mode and a box are changed first, so that finding "0" and Add again can only come from a new
// load and not from values that were never touched.
TEST_F(TimesWorkFixture, CloseUnloadsAndTheNextOpeningStartsAfresh) {
    t.subtract.SetValue(true);
    Type(t.time1, "12");
    t.Command2.RaiseClick();
    EXPECT_FALSE(t.IsLoaded());
    p.form1.timeswork.RaiseClick();
    EXPECT_TRUE(t.Visible());
    EXPECT_EQ(t.time1.Text(), "0");
    EXPECT_TRUE(t.add.Value());
    EXPECT_FALSE(t.subtract.Value());
}

TEST_F(TimesWorkFixture, WhileLoadedTheBoxesAndModeStayBetweenOpenings) {
    t.subtract.SetValue(true);
    Type(t.time1, "12");
    // Hidden but not unloaded: the next click on the menu shows the same loaded form without
    // resetting it, the opposite of what Close leads to in the test above.
    t.Hide();
    p.form1.timeswork.RaiseClick();
    EXPECT_EQ(t.time1.Text(), "12");
    EXPECT_TRUE(t.subtract.Value());
}

TEST_F(TimesWorkFixture, ANumberBoxTakingTheFocusSelectsItsWholeText) {
    Type(t.ttime2, "42");
    t.ttime2.RaiseGotFocus();
    EXPECT_EQ(t.ttime2.SelStart(), 0);
    EXPECT_EQ(t.ttime2.SelLength(), 2);
}

// Stands in for the native control behind the Calculate button and counts how often the button is
// told that its focus changed.
class FocusPeer : public ui::ControlPeer {
public:
    // The comparison adds 1 for the focus property and 0 for any other, so caption or visibility
    // changes do not disturb the count.
    void Changed(ui::Prop what) override { focused += what == ui::Prop::Focus; }
    int focused = 0;
};

TEST_F(TimesWorkFixture, ACaptionBoxHandsTheFocusToCalculate) {
    FocusPeer calculate;
    t.Command1.peer = &calculate;
    for (ui::TextBox* box : {&t.Text1, &t.Text2, &t.Text3, &t.Text4, &t.Text5, &t.Text6, &t.Text7, &t.Text8})
        box->RaiseGotFocus();
    // One notification for each of the eight boxes, so the handler has to act every time and not
    // only on the first.
    EXPECT_EQ(calculate.focused, 8);
    // The peer is a local of this test body while the button lives in the fixture, which is
    // destroyed later; the pointer would otherwise dangle during the teardown.
    t.Command1.peer = nullptr;
}

// What the store holds at the start, a possible change of language afterwards, and the two texts
// by which the language of the opened form is recognised.
struct OpenCase {
    const char* name;
    const char* stored;  // at the start; nullptr: nothing stored
    bool chooseFrench;   // Français chosen after the start, with Times Work closed
    const char* caption;
    const char* calculate;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

// Does not use the fixture, whose constructor already loads the main form: here the stored
// language has to be set before that load.
class OpeningLanguage : public testing::TestWithParam<OpenCase> {};

// Times Work shows the language in force when it opens, loaded again or not; the opening neither
// reads nor writes the stored choice, so a store changed behind the program's back changes nothing.
TEST_P(OpeningLanguage, ShowsTheLanguageInForceAndLeavesTheStore) {
    const OpenCase& c = GetParam();
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    // Must come before EnsureLoaded, because the stored language takes effect when the main form
    // loads. A null leaves the key absent, which is a different case from a damaged value.
    if (c.stored != nullptr) w.settings.Set(setting::kLanguage, c.stored);
    p.form1.EnsureLoaded();
    // Makes sure the form is not loaded, so the opening below has to run its load; the same is
    // done again after the language is changed.
    p.form2.UnloadForm();
    if (c.chooseFrench) {
        p.form1.French.RaiseClick();
        p.form2.UnloadForm();
    }
    // A copy of the value before the tampering, needed both to choose the opposite value and to
    // check at the end that the opposite is still there.
    const auto stored = w.settings.Get(setting::kLanguage);
    // Stores a language other than the one in force: "1" (French) becomes "2", and anything else
    // becomes "1". In the Damaged case the store then says French while "Time 1" is still
    // expected, so an opening that read the store would fail.
    w.settings.Set(setting::kLanguage, stored == "1" ? "2" : "1");  // behind the program's back
    // Counted after the test's own writes, so any difference at the end comes from the opening.
    const long writes = w.settings.writes;

    p.form1.timeswork.RaiseClick();
    EXPECT_TRUE(p.form2.Visible());
    EXPECT_EQ(p.form2.Text1.Text(), c.caption);
    EXPECT_EQ(p.form2.Command1.Caption(), c.calculate);
    EXPECT_EQ(p.form2.time1.Text(), "0");  // its load ran
    EXPECT_EQ(w.settings.writes, writes);
    EXPECT_EQ(w.settings.Get(setting::kLanguage), stored == "1" ? "2" : "1");
}

// Only an exact "1" means French: "1 " with a trailing blank and a missing value both give
// English. The last case starts in English and must follow the later choice.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningLanguage,
                         testing::Values(OpenCase{"French", "1", false, "Temps 1", "Calculer"},
                                         OpenCase{"English", "2", false, "Time 1", "Calculate"},
                                         OpenCase{"Nothing", nullptr, false, "Time 1", "Calculate"},
                                         OpenCase{"Damaged", "1 ", false, "Time 1", "Calculate"},
                                         OpenCase{"FrenchChosenSince", "2", true, "Temps 1", "Calculer"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No form is loaded or opened here, so these are the values the form has from its construction,
// before any load code or language change.
TEST(TimesWorkDesign, TheWindowAndItsBoxesAsDesigned) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    const tools::Form2& t = p.form2;
    EXPECT_EQ(t.Caption(), "Times Work");
    EXPECT_EQ(t.Width(), 5685);
    EXPECT_EQ(t.Height(), 3615);
    EXPECT_EQ(t.GetDesign().start, ui::StartPosition::CenterScreen);
    EXPECT_FALSE(t.GetDesign().maxButton);
    // Locked, without a border and in the button colour, these text boxes look and behave like
    // labels; the focus test above covers the rest of that behaviour.
    for (const ui::TextBox* box : {&t.Text1, &t.Text2, &t.Text3, &t.Text4, &t.Text5, &t.Text6, &t.Text7, &t.Text8}) {
        EXPECT_TRUE(box->Properties().locked) << box->Name();
        EXPECT_FALSE(box->Properties().border) << box->Name();
        EXPECT_EQ(box->Properties().backColor, ui::kButtonFaceColor) << box->Name();
    }
    for (const ui::TextBox* box : {&t.temp, &t.temp2, &t.temp3}) EXPECT_FALSE(box->Visible()) << box->Name();
    EXPECT_TRUE(t.result2.Locked());
    // Enter therefore presses Calculate and Esc presses Close, wherever the focus is among the
    // boxes.
    EXPECT_TRUE(t.Command1.IsDefault());
    EXPECT_TRUE(t.Command2.IsCancel());
    EXPECT_EQ(t.time1.Left(), 960);
    EXPECT_EQ(t.Command2.Top(), 3120);
}

}  // namespace

// The design's own start texts, where they are not the English ones, and both languages after.
TEST(TimesWorkDesign, EachTextStartsAsDesignedAndFollowsTheLanguage) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    tools::Form2& t = p.form2;
    // One visible text of the form with its three expected values. `control` serves only to name
    // the row in a failure.
    struct Row {
        const ui::Control* control;
        // A function and not a string, because the text is read again after each change of
        // language.
        std::function<std::string()> text;
        const char *start, *french, *english;
    };
    // The inner lambda holds a reference to the control, so each call gives the text of that
    // moment. The controls belong to `p`, which is declared before the rows and outlives them.
    auto box = [](const ui::TextBox& b) { return [&b] { return b.Text(); }; };
    // Generic because labels, the frame, buttons and option buttons are different types that have
    // only Caption() in common here.
    auto caption = [](const auto& c) { return [&c] { return c.Caption(); }; };
    // The "&" marks the access key and is part of the compared text. The design has it on
    // Calculate and Close but not on Add and Subtract; after a language is chosen it is the other
    // way round.
    const std::vector<Row> rows = {
        {&t.Text1, box(t.Text1), "Time 1", "Temps 1", "Time 1"},
        {&t.Text2, box(t.Text2), "seconds", "secondes", "seconds"},
        {&t.Text3, box(t.Text3), "seconds", "secondes", "seconds"},
        {&t.Text4, box(t.Text4), "minutes", "minutes", "minutes"},
        {&t.Text5, box(t.Text5), "minutes", "minutes", "minutes"},
        {&t.Text6, box(t.Text6), "Hours", "Heures", "Hours"},
        {&t.Text7, box(t.Text7), "Hours", "Heures", "Hours"},
        {&t.Text8, box(t.Text8), "Time 2", "Temps 2", "Time 2"},
        {&t.Label1, caption(t.Label1), "Result", "Résultat", "Result"},
        {&t.Label10, caption(t.Label10), "seconds", "secondes", "seconds"},
        {&t.Label11, caption(t.Label11), "minutes", "minutes", "minutes"},
        {&t.Label12, caption(t.Label12), "Hours", "Heures", "Hours"},
        {&t.Frame1, caption(t.Frame1), "Add / Subtract two times", "Ajouter / Soustraire deux temps",
         "Add / Subtract two times"},
        {&t.Command1, caption(t.Command1), "&Calculate", "Calculer", "Calculate"},
        {&t.add, caption(t.add), "Add", "&Ajouter", "&Add"},
        {&t.subtract, caption(t.subtract), "Subtract", "&Soustraire", "&Subtract"},
        {&t.Command2, caption(t.Command2), "&Close", "Fermer", "Close"},
        // The window's caption is English in both languages.
        {nullptr, [&] { return t.Caption(); }, "Times Work", "Times Work", "Times Work"},
    };
    // The window's own row has a null control, so the name must not be asked of it.
    auto name = [](const Row& row) { return row.control != nullptr ? row.control->Name() : "the window"; };
    // Has to run before the main form is loaded, since the start texts are those of the design.
    for (const Row& row : rows) EXPECT_EQ(row.text(), row.start) << name(row);
    p.form1.EnsureLoaded();
    // French comes first so that the English round checks a real change back; the second French
    // round shows that the switch also works from English. Times Work is not opened from its menu
    // here: the language click alone must bring its texts up to date.
    for (core::Language lang : {core::kFrench, core::kEnglish, core::kFrench}) {
        (lang == core::kFrench ? p.form1.French : p.form1.English).RaiseClick();
        for (const Row& row : rows) EXPECT_EQ(row.text(), lang == core::kFrench ? row.french : row.english) << name(row);
    }
}
