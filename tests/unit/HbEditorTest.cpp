// The HB editor: its copy at load, its key filter, its two questions and its write-back, which
// keeps what the main window recorded while the editor was open.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Form1Rig.h"
#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

using Outcome = tools::Form5::Outcome;

const char* const kHb = "13/12/2026 09:00:00 // 13/12/2026 09:30:00 // 0 H 30 min. 0 s.";
const char* const kEnd = "13/12/2026 10:00:05 // 13/12/2026 10:05:00 // 0 H 4 min. 55 s.";

// The stored values the editor writes, as the store's write log names them.
using Key = doubles::MemorySettings::Key;
const Key kText = doubles::MemorySettings::KeyOf(setting::kHbText);
const Key kHours = doubles::MemorySettings::KeyOf(setting::kTotalHours);
const Key kMinutes = doubles::MemorySettings::KeyOf(setting::kTotalMinutes);
const Key kSeconds = doubles::MemorySettings::KeyOf(setting::kTotalSeconds);
const Key kWhole = doubles::MemorySettings::KeyOf(setting::kTotalWhole);

// The program on the doubles, loaded, with a total of 12:34:56, an HB text, and the editor open.
struct HbEditorFixture : testing::Test {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    tools::Form5& e = p.form5;

    HbEditorFixture() {
        w.settings.Set(setting::kTotalHours, "12");
        w.settings.Set(setting::kTotalMinutes, "34");
        w.settings.Set(setting::kTotalSeconds, "56");
        w.settings.Set(setting::kHbText, kHb);
        f.EnsureLoaded();
        f.openText.RaiseClick();
        w.settings.writeLog.clear();
        w.settings.logWrites = true;
    }
    // What the user types or pastes over a box's text.
    static void Type(ui::TextBox& box, const std::string& text) { box.UserEdited(text, static_cast<int>(text.size())); }
    void Answer(std::initializer_list<int> answers) { w.app.answers = answers; }
    // One part of the main window's total set, as the count or a step sets it (0 hours, 2 seconds).
    void TotalPart(std::size_t part, const std::string& text) {
        core::TotalParts total = f.total.Parts();
        total[part] = text;
        f.total.Set(total);
    }
    std::string Main() const {
        return f.Label3.Caption() + ":" + f.Label2.Caption() + ":" + f.Label1.Caption() + " | " + f.Text1.Text();
    }
    std::string Boxes() const {
        return e.Text2.Text() + ":" + e.Text3.Text() + ":" + e.Text4.Text() + " | " + e.Text1.Text();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& m : w.app.shown) out.push_back(m.text);
        return out;
    }
    // The HB text and total written since the editor opened.
    std::vector<Key> Written() const {
        std::vector<Key> out;
        for (const Key& key : w.settings.writeLog)
            if (std::get<0>(key) == core::kAppDoruruve) out.push_back(key);
        return out;
    }
};

TEST_F(HbEditorFixture, OpensFromTheMenuWithACopyOfTheTextAndTheTotal) {
    EXPECT_TRUE(e.Visible());
    EXPECT_EQ(e.Caption(), "HB");
    EXPECT_EQ(Boxes(), std::string("12:34:56 | ") + kHb);
    // Not modal, and opening it again neither reloads nor closes it.
    Type(e.Text1, "mine");
    f.openText.RaiseClick();
    EXPECT_EQ(e.Text1.Text(), "mine");
}

// The hours of the total are unbounded: the box keeps every digit, shown and written back.
TEST_F(HbEditorFixture, TheHoursBoxKeepsATotalOfAThousandHoursOrMore) {
    e.UnloadForm();
    TotalPart(0, "123456");
    f.openText.RaiseClick();
    EXPECT_EQ(e.Text2.Text(), "123456");
    Type(e.Text1, "edited");
    Answer({ui::vbYes, ui::vbYes});
    EXPECT_EQ(e.WriteBack(), Outcome::Written);
    EXPECT_EQ(f.Label3.Caption(), "123456");
    Type(e.Text2, "98765");
    Answer({ui::vbYes, ui::vbYes});
    EXPECT_EQ(e.WriteBack(), Outcome::Written);
    EXPECT_EQ(f.Label3.Caption(), "98765");
    EXPECT_EQ(w.settings.Get(setting::kTotalHours), "98765");
}

struct KeyCase {
    int key;
    bool passes;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "code " << c.key; }

class HbEditorKeys : public HbEditorFixture, public testing::WithParamInterface<KeyCase> {};

// The three boxes of the total take digits and control keys only; the text takes anything.
TEST_P(HbEditorKeys, TheTotalTakesDigitsAndControlKeysOnly) {
    const KeyCase& c = GetParam();
    for (ui::TextBox* box : {&e.Text2, &e.Text3, &e.Text4})
        EXPECT_EQ(box->RaiseKeyPress(c.key), c.passes ? c.key : 0) << box->Name();
    EXPECT_EQ(e.Text1.RaiseKeyPress(c.key), c.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, HbEditorKeys,
                         testing::Values(KeyCase{'0', true}, KeyCase{'9', true}, KeyCase{8, true}, KeyCase{13, true},
                                         KeyCase{3, true}, KeyCase{22, true}, KeyCase{'a', false},
                                         KeyCase{'-', false}, KeyCase{' ', false}, KeyCase{'/', false},
                                         KeyCase{':', false}, KeyCase{127, false}));

// ---- the write-back ----------------------------------------------------------------------------

// What the user leaves in a box: nullptr leaves the copy untouched.
using Typed = const char*;

struct WriteCase {
    const char* name;
    Typed hours, minutes, seconds, text;
    std::deque<int> answers;
    Outcome outcome;
    const char* main;  // the main window afterwards: "h:m:s | HB text", "" for as before
    std::vector<Key> written;  // the values stored, in order
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class HbEditorWriteBack : public HbEditorFixture, public testing::WithParamInterface<WriteCase> {};

TEST_P(HbEditorWriteBack, AsksTwiceThenWritesTheFourFieldsInOrder) {
    const WriteCase& c = GetParam();
    const std::string before = Main();
    if (c.hours) Type(e.Text2, c.hours);
    if (c.minutes) Type(e.Text3, c.minutes);
    if (c.seconds) Type(e.Text4, c.seconds);
    if (c.text) Type(e.Text1, c.text);
    const std::string boxes = Boxes();
    w.app.answers = c.answers;

    EXPECT_EQ(e.WriteBack(), c.outcome);
    const std::size_t asked = c.outcome == Outcome::NoChange ? 0 : c.answers.size();
    ASSERT_EQ(w.app.shown.size(), asked) << testing::PrintToString(Messages());
    for (std::size_t i = 0; i < asked; ++i) {
        EXPECT_EQ(w.app.shown[i].text, i == 0 ? "Do you want to apply your changes?\r\n\r\nIt is highly recommended "
                                                "that you keep this text unchanged"
                                              : "Are you sure that you want to change the HB Text?");
        EXPECT_EQ(w.app.shown[i].style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_EQ(w.app.shown[i].title, "Vexlon Quorvel");
    }
    EXPECT_EQ(Main(), *c.main ? std::string(c.main) : before);
    EXPECT_EQ(Written(), c.written) << "only what changed reaches the store, in the order of the writes";
    // Apply leaves the window open, with the edited texts when nothing was written.
    EXPECT_TRUE(e.IsLoaded());
    if (c.outcome != Outcome::Written) {
        EXPECT_EQ(Boxes(), boxes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HbEditorWriteBack,
    testing::Values(
        WriteCase{"NothingEdited", nullptr, nullptr, nullptr, nullptr, {}, Outcome::NoChange, "", {}},
        WriteCase{"EditedBackToTheCopy", "12", "34", "56", kHb, {}, Outcome::NoChange, "", {}},
        WriteCase{"NoToTheFirstQuestion", "1", "2", "3", "new", {ui::vbNo}, Outcome::Declined, "", {}},
        WriteCase{"NoToTheSecondQuestion", "1", "2", "3", "new", {ui::vbYes, ui::vbNo}, Outcome::Declined, "", {}},
        // The other three are assigned the values they hold, which runs no handler.
        WriteCase{"OnlyTheSeconds", nullptr, nullptr, "7", nullptr, {ui::vbYes, ui::vbYes}, Outcome::Written,
                  "12:34:7 | 13/12/2026 09:00:00 // 13/12/2026 09:30:00 // 0 H 30 min. 0 s.", {kWhole, kSeconds}},
        WriteCase{"Everything", "100", "0", "9", "a // b // c", {ui::vbYes, ui::vbYes}, Outcome::Written,
                  "100:0:9 | a // b // c", {kText, kWhole, kHours, kMinutes, kSeconds}},
        WriteCase{"AnEmptiedText", nullptr, nullptr, nullptr, "", {ui::vbYes, ui::vbYes}, Outcome::Written,
                  "12:34:56 | ", {kText}},
        // The edges of what the total holds; leading zeros go as typed.
        WriteCase{"FiftyNineMinutesAndSeconds", nullptr, "59", "05", nullptr, {ui::vbYes, ui::vbYes},
                  Outcome::Written, "12:59:05 | 13/12/2026 09:00:00 // 13/12/2026 09:30:00 // 0 H 30 min. 0 s.",
                  {kWhole, kMinutes, kSeconds}},
        WriteCase{"TheMostHours", "999999999999999", "00", nullptr, nullptr, {ui::vbYes, ui::vbYes}, Outcome::Written,
                  "999999999999999:00:56 | 13/12/2026 09:00:00 // 13/12/2026 09:30:00 // 0 H 30 min. 0 s.",
                  {kWhole, kHours, kMinutes}},
        WriteCase{"TheMostHoursAfterZeros", "000999999999999999", nullptr, nullptr, nullptr, {ui::vbYes, ui::vbYes},
                  Outcome::Written,
                  "000999999999999999:34:56 | 13/12/2026 09:00:00 // 13/12/2026 09:30:00 // 0 H 30 min. 0 s.",
                  {kWhole, kHours}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    Typed hours, minutes, seconds;
    const char* field;
    const char* rule;  // what the message says the box must hold
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.field << " " << (c.hours ? c.hours : c.minutes ? c.minutes : c.seconds ? c.seconds : "");
}

class HbEditorRefusals : public HbEditorFixture, public testing::WithParamInterface<RefusalCase> {};

// An emptied box, or pasted text (the key filter sees no paste), would give the total a field that
// is not a number; minutes or seconds of 60 or more are no time, and hours beyond 15 digits the
// total would keep rounded (once shown as "1E+23 hours"): the field is named with its rule,
// nothing is asked or written, and the editor stays open.
TEST_P(HbEditorRefusals, NameTheFieldAndWriteNothing) {
    const RefusalCase& c = GetParam();
    Type(e.Text1, "edited too");
    if (c.hours) Type(e.Text2, c.hours);
    if (c.minutes) Type(e.Text3, c.minutes);
    if (c.seconds) Type(e.Text4, c.seconds);
    const std::string before = Main();

    e.Command1.RaiseClick();  // OK

    ASSERT_EQ(w.app.shown.size(), 1u) << testing::PrintToString(Messages());
    EXPECT_NE(w.app.shown[0].text.find(std::string("The ") + c.field + " box"), std::string::npos)
        << w.app.shown[0].text;
    EXPECT_NE(w.app.shown[0].text.find(c.rule), std::string::npos) << w.app.shown[0].text;
    EXPECT_NE(w.app.shown[0].text.find("Nothing was written"), std::string::npos);
    EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(Main(), before);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(e.IsLoaded()) << "OK keeps the editor open so the field can be mended";
}

// The refusals' whole words, one of each rule.
TEST_F(HbEditorFixture, TheRefusalsSayWholeWhatTheBoxMustHold) {
    struct Case {
        ui::TextBox* box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {&e.Text2, "1a",
         "The Hours box must hold a whole number, in digits only. Nothing was written: correct it and try again."},
        {&e.Text4, "60", "The Seconds box must hold a number from 0 to 59. Nothing was written: correct it and try again."},
        {&e.Text2, "1000000000000000",
         "The Hours box must hold at most 999999999999999 hours: the total keeps no more exactly. Nothing was "
         "written: correct it and try again."},
    };
    for (const Case& c : cases) {
        const std::string before = c.box->Text();
        Type(*c.box, c.typed);
        w.app.shown.clear();
        e.Command1.RaiseClick();
        ASSERT_EQ(w.app.shown.size(), 1u) << c.typed;
        EXPECT_EQ(w.app.shown[0].text, c.message);
        Type(*c.box, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HbEditorRefusals,
                         testing::Values(RefusalCase{"", nullptr, nullptr, "Hours", "in digits only"},
                                         RefusalCase{"12 ", nullptr, nullptr, "Hours", "in digits only"},
                                         RefusalCase{nullptr, "1a", nullptr, "Minutes", "in digits only"},
                                         RefusalCase{nullptr, nullptr, "-5", "Seconds", "in digits only"},
                                         RefusalCase{nullptr, nullptr, "", "Seconds", "in digits only"},
                                         RefusalCase{nullptr, "60", nullptr, "Minutes", "from 0 to 59"},
                                         RefusalCase{nullptr, "99", nullptr, "Minutes", "from 0 to 59"},
                                         RefusalCase{nullptr, nullptr, "60", "Seconds", "from 0 to 59"},
                                         RefusalCase{nullptr, nullptr, "75", "Seconds", "from 0 to 59"},
                                         RefusalCase{"1000000000000000", nullptr, nullptr, "Hours",
                                                     "at most 999999999999999 hours"},
                                         RefusalCase{"9999999999999999", nullptr, nullptr, "Hours",
                                                     "at most 999999999999999 hours"},
                                         RefusalCase{"12345678901234567890123", nullptr, nullptr, "Hours",
                                                     "at most 999999999999999 hours"},
                                         // The first field in the window's order is named.
                                         RefusalCase{"x", "", "", "Hours", "in digits only"},
                                         RefusalCase{"1", "60", "60", "Minutes", "from 0 to 59"}));

// A damaged value that the main window holds is its own: the editor writes it back untouched.
TEST_F(HbEditorFixture, AFieldNotEditedIsNotJudged) {
    e.UnloadForm();
    TotalPart(1, "");
    f.openText.RaiseClick();
    Type(e.Text1, "edited");
    Answer({ui::vbYes, ui::vbYes});
    EXPECT_EQ(e.WriteBack(), Outcome::Written);
    EXPECT_EQ(Main(), "12::56 | edited");
}

// ---- what the main window records while the editor is open ---------------------------------------

// A total counted on while the editor was open is not put back to the copy.
TEST_F(HbEditorFixture, AFieldNotEditedGoesBackWithTheMainWindowsPresentValue) {
    TotalPart(2, "59");
    TotalPart(1, "35");
    Type(e.Text2, "20");
    Answer({ui::vbYes, ui::vbYes});
    EXPECT_EQ(e.WriteBack(), Outcome::Written);
    EXPECT_EQ(Main(), std::string("20:35:59 | ") + kHb);
    // The counting (the whole total before each changed part), then the edit.
    EXPECT_EQ(Written(), (std::vector<Key>{kWhole, kSeconds, kWhole, kMinutes, kWhole, kHours}));
}

// Nothing edited while the main window changed: nothing to ask, nothing to undo.
TEST_F(HbEditorFixture, NothingEditedWhileTheMainWindowCountedAsksNothing) {
    TotalPart(2, "57");
    f.Text1.SetText(std::string(kHb) + " // " + kEnd);
    w.app.answers = {ui::vbYes, ui::vbYes};
    e.Command1.RaiseClick();
    EXPECT_TRUE(w.app.shown.empty());
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_EQ(Main(), std::string("12:34:57 | ") + kHb + " // " + kEnd);
}

struct AppendCase {
    const char* name;
    const char* atLoad;   // the main window's HB text when the editor opened
    const char* edited;   // what the user made of it
    const char* appended; // what the main window added meanwhile
    const char* written;  // the HB text afterwards
};
void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class HbEditorAppended : public HbEditorFixture, public testing::WithParamInterface<AppendCase> {};

// Records the main window appended while the text was edited follow the edited text.
TEST_P(HbEditorAppended, FollowTheEditedText) {
    const AppendCase& c = GetParam();
    e.UnloadForm();
    f.Text1.SetText(c.atLoad);
    f.openText.RaiseClick();
    Type(e.Text1, c.edited);
    f.Text1.SetText(f.Text1.Text() + c.appended);
    Answer({ui::vbYes, ui::vbYes});
    EXPECT_EQ(e.WriteBack(), Outcome::Written);
    EXPECT_EQ(f.Text1.Text(), c.written);
    EXPECT_EQ(w.settings.Get(setting::kHbText), c.written);
    EXPECT_EQ(e.Text1.Text(), c.written) << "the editor shows what the main window now holds";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HbEditorAppended,
    testing::Values(
        AppendCase{"ASessionEnded", "A // B // C // D", "A // B // C // D2", " // E // F", "A // B // C // D2 // E // F"},
        AppendCase{"ASessionBegan", "A // B // C", "X // Y // Z", " // D", "X // Y // Z // D"},
        AppendCase{"TheFirstSessionBegan", "", "X // Y // Z", "D", "X // Y // Z // D"},
        AppendCase{"TheTextWasEmptied", "A // B // C", "", " // D", "D"},
        AppendCase{"NothingAppended", "A // B // C", "X", "", "X"}),
    [](const testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

// The board cleared meanwhile is not an append: the edit stands as the user made it.
TEST_F(HbEditorFixture, TheBoardClearedWhileEditingKeepsTheEdit) {
    Type(e.Text1, "X");
    f.Text1.SetText("");
    f.Text1.SetText("D");
    Answer({ui::vbYes, ui::vbYes});
    EXPECT_EQ(e.WriteBack(), Outcome::Written);
    EXPECT_EQ(f.Text1.Text(), "X");
}

// After Apply the boxes are the new copy: a second Apply keeps what was appended after the first.
TEST_F(HbEditorFixture, ASecondApplyKeepsWhatWasAppendedAfterTheFirst) {
    Type(e.Text1, "A // B // C");
    f.Text1.SetText(std::string(kHb) + " // D");
    Answer({ui::vbYes, ui::vbYes});
    e.Command3.RaiseClick();
    EXPECT_EQ(f.Text1.Text(), "A // B // C // D");

    f.Text1.SetText(f.Text1.Text() + " // E // F");
    e.Command3.RaiseClick();
    EXPECT_EQ(f.Text1.Text(), "A // B // C // D // E // F");
    EXPECT_EQ(w.app.shown.size(), 2u) << "nothing edited since the first Apply: nothing asked";

    // The box still shows the text of the first Apply; what came after it follows the edit.
    ASSERT_EQ(e.Text1.Text(), "A // B // C // D");
    Type(e.Text1, "A // B // C // D2");
    f.Text1.SetText(f.Text1.Text() + " // G");
    Answer({ui::vbYes, ui::vbYes});
    e.Command3.RaiseClick();
    EXPECT_EQ(f.Text1.Text(), "A // B // C // D2 // E // F // G");
}

// ---- the buttons -------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    bool edit;
    std::deque<int> answers;
    bool ok;           // OK, else Cancel
    bool written;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class HbEditorButtons : public HbEditorFixture, public testing::WithParamInterface<ButtonCase> {};

// OK closes the editor whatever the answers; Cancel closes it without a word.
TEST_P(HbEditorButtons, CloseTheEditor) {
    const ButtonCase& c = GetParam();
    if (c.edit) Type(e.Text4, "1");
    w.app.answers = c.answers;
    (c.ok ? e.Command1 : e.Command2).RaiseClick();
    EXPECT_FALSE(e.IsLoaded());
    EXPECT_EQ(f.Label1.Caption(), c.written ? "1" : "56");
    if (!c.ok) {
        EXPECT_TRUE(w.app.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HbEditorButtons,
    testing::Values(ButtonCase{"OkUnchanged", false, {}, true, false},
                    ButtonCase{"OkNo", true, {ui::vbNo}, true, false},
                    ButtonCase{"OkYesNo", true, {ui::vbYes, ui::vbNo}, true, false},
                    ButtonCase{"OkYesYes", true, {ui::vbYes, ui::vbYes}, true, true},
                    ButtonCase{"Cancel", true, {ui::vbYes, ui::vbYes}, false, false}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// Esc presses Cancel, as in the other dialogs; Enter stays in the text, so no button is the default.
TEST_F(HbEditorFixture, EscCancelsAndNoButtonIsTheDefault) {
    EXPECT_TRUE(e.Command2.IsCancel());
    for (ui::Button* b : {&e.Command1, &e.Command2, &e.Command3}) EXPECT_FALSE(b->IsDefault()) << b->Name();
    EXPECT_FALSE(e.Command1.IsCancel() || e.Command3.IsCancel());
}

// The alarm compares its copies of the total: after a write they hold the whole new total, not
// the new seconds beside the former hours and minutes (nor the former total, the seconds kept).
TEST_F(HbEditorFixture, TheAlarmCopiesTakeTheWholeWrittenTotal) {
    struct Case {
        Typed hours, minutes, seconds;
        const char* copies;  // as the alarm pads them against its target
    };
    const Case cases[] = {
        {"20", "10", nullptr, "020:010:056"}, {"3", "2", "1", "003:002:001"}, {nullptr, "0", nullptr, "003:000:001"}};
    for (const Case& c : cases) {
        if (c.hours) Type(e.Text2, c.hours);
        if (c.minutes) Type(e.Text3, c.minutes);
        if (c.seconds) Type(e.Text4, c.seconds);
        Answer({ui::vbYes, ui::vbYes});
        ASSERT_EQ(e.WriteBack(), Outcome::Written);
        EXPECT_EQ(f.Label21.Caption() + ":" + f.Label22.Caption() + ":" + f.Label23.Caption(), c.copies);
    }
}

// Opened again, the editor copies the main window afresh.
TEST_F(HbEditorFixture, OpenedAgainItCopiesAfresh) {
    Type(e.Text1, "scratch");
    e.Command2.RaiseClick();
    TotalPart(2, "58");
    f.openText.RaiseClick();
    EXPECT_EQ(Boxes(), std::string("12:34:58 | ") + kHb);
}

// The quit unloads the editor with every other window.
TEST_F(HbEditorFixture, TheQuitUnloadsIt) {
    w.app.answers = {ui::vbYes};
    f.tEXIT.RaiseClick();
    EXPECT_FALSE(e.IsLoaded());
}

// ---- a total edited during a session -------------------------------------------------------------

// The main window counting a dial-up session, and the editor over it.
struct HbEditorOnLine : testing::Test {
    rig::Form1Rig q;
    tools::Form5 e{q.w.env, q.f.models, q.f.openText};

    // A stored total of 1:00:00 and a session that has lasted `sessionMs` when the count resumes.
    void Counting(std::int64_t sessionMs) {
        q.w.settings.Set(setting::kTotalHours, "1");
        q.w.settings.Set(setting::kTotalMinutes, "0");
        q.w.settings.Set(setting::kTotalSeconds, "0");
        q.Load();
        q.Connect(sessionMs - 1000);
        q.Run(1);
        q.RunToNextSecond();
        ASSERT_TRUE(q.f.InSession());
    }
    // The user types the total and answers Yes twice.
    Outcome Edit(const char* hours, const char* minutes, const char* seconds) {
        e.EnsureLoaded();
        e.Text2.UserEdited(hours, 0);
        e.Text3.UserEdited(minutes, 0);
        e.Text4.UserEdited(seconds, 0);
        q.w.app.answers = {ui::vbYes, ui::vbYes};
        return e.WriteBack();
    }
    std::string Base() const { return q.f.Text2.Text() + ":" + q.f.Text3.Text() + ":" + q.f.Text4.Text(); }
    std::string StoredBase() const {
        return q.Stored(setting::kSessionBaseHours) + ":" +
               q.Stored(setting::kSessionBaseMinutes) + ":" +
               q.Stored(setting::kSessionBaseSeconds);
    }
};

struct OnLineCase {
    const char* name;
    std::int64_t sessionMs;          // the session's length when the user writes
    const char* typed[3];
    const char* base;                // the base the session then counts from
    const char* afterFiveSeconds;    // the total five seconds later
};
void PrintTo(const OnLineCase& c, std::ostream* os) { *os << c.name; }

class HbEditorOnLineCases : public HbEditorOnLine, public testing::WithParamInterface<OnLineCase> {};

// The total the user wrote holds and goes on with the session, instead of the next tick bringing
// back the base taken at the session's start. Below the session's length the base is negative
// in the count's own form (whole hours below zero, minutes and seconds from 0 to 59).
TEST_P(HbEditorOnLineCases, TheWrittenTotalHoldsAndGoesOn) {
    const OnLineCase& c = GetParam();
    Counting(c.sessionMs);
    const std::string typed = std::string(c.typed[0]) + ":" + c.typed[1] + ":" + c.typed[2];
    ASSERT_EQ(Edit(c.typed[0], c.typed[1], c.typed[2]), Outcome::Written);
    EXPECT_EQ(q.Total(), typed);
    EXPECT_EQ(Base(), c.base);
    EXPECT_EQ(StoredBase(), c.base) << "a start during the same connection goes on from it";
    q.Run(1);
    EXPECT_EQ(q.Total(), typed) << "the next tick keeps it";
    q.Run(5000);
    EXPECT_EQ(q.Total(), c.afterFiveSeconds);
    EXPECT_EQ(q.Stored(setting::kTotalHours) + ":" + q.Stored(setting::kTotalMinutes) + ":" +
                  q.Stored(setting::kTotalSeconds),
              c.afterFiveSeconds);
    EXPECT_EQ(q.f.Label21.Caption() + ":" + q.f.Label22.Caption() + ":" + q.f.Label23.Caption(), c.afterFiveSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HbEditorOnLineCases,
    testing::Values(
        // 1:10:00 counted from the base 1:00:00; the user sets 0:40:00.
        OnLineCase{"BelowTheCountedTotal", 600'000, {"0", "40", "0"}, "0:30:0", "0:40:5"},
        OnLineCase{"AboveIt", 600'000, {"250", "59", "58"}, "250:49:58", "251:0:3"},
        OnLineCase{"BelowTheSessionsLength", 600'000, {"0", "5", "30"}, "-1:55:30", "0:5:35"},
        OnLineCase{"Zero", 3'725'000, {"0", "0", "0"}, "-2:57:55", "0:0:5"},
        OnLineCase{"TheMostHours", 7'200'000, {"999999999999999", "0", "0"}, "999999999999997:0:0",
                   "999999999999999:0:5"}),
    [](const testing::TestParamInfo<OnLineCase>& info) { return std::string(info.param.name); });

// Killed after the edit and started again during the same connection: the session goes on from
// the edited total.
TEST_F(HbEditorOnLine, ARestartDuringTheSameConnectionGoesOnFromTheEditedTotal) {
    Counting(600'000);
    ASSERT_EQ(Edit("0", "40", "0"), Outcome::Written);
    q.Run(3000);
    ASSERT_EQ(q.Total(), "0:40:3");
    rig::Form1Rig next;
    next.After(q, 2000);
    next.Load();
    next.Run(1);
    next.RunToNextSecond();
    EXPECT_EQ(next.Total(), "0:40:6");
}

// Off-line the base is not touched: the next session takes the written total as its base.
TEST_F(HbEditorOnLine, OffLineTheNextSessionStartsFromTheWrittenTotal) {
    q.Load();
    q.Run(3);
    ASSERT_EQ(Edit("0", "40", "0"), Outcome::Written);
    EXPECT_EQ(Base(), "0:0:0");
    q.Connect();
    q.Run(2500);
    EXPECT_EQ(Base(), "0:40:0");
    EXPECT_EQ(q.Total(), "0:40:2");
}

}  // namespace
