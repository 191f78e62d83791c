// The alarm dialog on the assembled program: its load, the apply button, the key filter, the cut
// at sixty, and the commit that accepts, rejects or clears the target.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

using Triple = std::vector<std::string>;  // hours, minutes, seconds

// The program on the doubles, loaded with a total; the dialog opened from the menu as the user does.
struct DialogFixture : testing::Test {
    // The doubles are declared first because the program is built on them. Members are destroyed
    // in reverse order, so the program goes before the doubles it refers to. The references f and
    // d name forms held inside p and must follow it.
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    core::Form1& f = p.form1;
    alarms::Form3& d = p.form3;

    // Only the main window is loaded here. The dialog waits for Open, so a test can first set the
    // total and the stored settings that the dialog reads at its load.
    DialogFixture() { f.EnsureLoaded(); }
    void Total(const Triple& t) {
        f.total.Set({t[0], t[1], t[2]});
    }
    // Goes through the menu item's click, so a dialog that is already open is shown again without
    // a new load. A failed ASSERT here leaves this helper only; the calling test goes on.
    void Open() {
        f.createAlarm.RaiseClick();
        ASSERT_TRUE(d.IsLoaded());
        ASSERT_TRUE(d.Visible());
    }
    // Puts the whole text in at once with the caret at its end, as a paste does. The box's change
    // handling runs but the key filter does not, which is why the filter has its own test through
    // RaiseKeyPress.
    static void Type(ui::TextBox& box, const std::string& text) { box.UserEdited(text, static_cast<int>(text.size())); }
    // Minutes and seconds of sixty or more are cut as they are entered, so Boxes() can differ from
    // t afterwards.
    void Enter(const Triple& t) {
        Type(d.Text1, t[0]);
        Type(d.Text2, t[1]);
        Type(d.Text3, t[2]);
    }
    Triple Boxes() const { return {d.Text1.Text(), d.Text2.Text(), d.Text3.Text()}; }
    Triple Captured() const { return {d.Label5.Caption(), d.Label6.Caption(), d.Label7.Caption()}; }
    Triple Target() const { return {f.Label18.Caption(), f.Label19.Caption(), f.Label20.Caption()}; }
    std::string Stored(const core::SettingKey& k) const { return w.settings.Get(k).value_or("<none>"); }
    // The texts of the message boxes since `shown` was last cleared, oldest first. A test that
    // commits several times must clear the list or count the earlier messages in.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& m : w.app.shown) out.push_back(m.text);
        return out;
    }
};

// An accepted commit closes the dialog, so `boxes` is then compared with the saved settings and
// `captured` is not read. After a rejected one both are compared with what the open dialog shows.
struct CommitCase {
    const char* name;
    Triple total;   // captured at load
    Triple typed;
    bool accepted;
    Triple boxes;     // after the commit
    Triple captured;  // Label5 to Label7 after a rejected commit
};
// gtest finds this by the argument's type and prints a failing case by name instead of as raw
// bytes.
void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.name; }

class Commit : public DialogFixture, public testing::WithParamInterface<CommitCase> {};

TEST_P(Commit, AcceptsOnlyATimeLaterThanTheCapturedTotal) {
    const CommitCase& c = GetParam();
    // The total must be set before Open, since the dialog captures it at load.
    Total(c.total);
    Open();
    // On an empty store the dialog opens with Option2 chosen, and ok would then clear the target
    // instead of setting it.
    d.Option1.SetValue(true);
    Enter(c.typed);
    const Triple before = Target();

    d.Command1.RaiseClick();

    if (c.accepted) {
        // The boxes as they stood are the ones saved; the dialog is gone.
        EXPECT_TRUE(Messages().empty());
        EXPECT_FALSE(d.IsLoaded()) << "ok closes the dialog";
        // Each target label is the box's text, with zeros in front where its copy was longer.
        const Triple target = Target();
        for (size_t i = 0; i < 3; ++i) {
            const std::string& box = c.boxes[i];
            // The sizes are unsigned: a target shorter than its box would make the subtraction
            // below wrap to a huge count of zeros, so the test stops here first. A target "07" for
            // a box "7" gives one zero and passes.
            ASSERT_GE(target[i].size(), box.size());
            EXPECT_EQ(target[i], std::string(target[i].size() - box.size(), '0') + box);
        }
        // What is saved is the tidied text, not the typed one: 007, 00, 09 is stored as 7, 0, 9,
        // and an empty field as 0.
        EXPECT_EQ(Stored(setting::kDialogHours), c.boxes[0]);
        EXPECT_EQ(Stored(setting::kDialogMinutes), c.boxes[1]);
        EXPECT_EQ(Stored(setting::kDialogSeconds), c.boxes[2]);
        EXPECT_EQ(Stored(setting::kDialogEnable), "True");
        EXPECT_EQ(Stored(setting::kDialogDisable), "False");
        EXPECT_TRUE(f.Timer5.Enabled());
    } else {
        // The message takes the running total as it is, without the zeros added to the captured
        // labels: for 1:5:7 it says 7s. although Label7 then reads 07.
        const std::string live = "You must choose a time bigger than " + c.total[0] + "h. " + c.total[1] + "min. " +
                                 c.total[2] + "s.";
        EXPECT_EQ(Messages(), std::vector<std::string>{live});
        EXPECT_EQ(w.app.shown[0].style, ui::vbOKOnly | ui::vbCritical);
        EXPECT_EQ(w.app.shown[0].title, "Erreur");
        EXPECT_TRUE(d.IsLoaded()) << "a rejected ok leaves the dialog open";
        // Even a rejected commit rewrites the boxes: 5, 3 and an empty text against 12:30:0 become
        // 05, 03 and 0.
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(Target(), before);
        EXPECT_EQ(Stored(setting::kDialogHours), "<none>") << "nothing is saved";
        EXPECT_EQ(Captured(), c.captured);
    }
}

// An empty field counts as 0 and leading zeros go; then the shorter text of each pair gets zeros
// in front, so 5 against 12 becomes 05. A box is filled to three digits at most: against 1234
// hours 99 becomes 099, and against 1000 hours 999 stays as it is. The last argument names each
// test after its case, so the names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Commit,
    testing::Values(
        CommitCase{"EmptyIsZeroAndNeverLater", {"0", "0", "0"}, {"", "", ""}, false, {"0", "0", "0"}, {"0", "0", "0"}},
        CommitCase{"EqualIsRejected", {"1", "5", "7"}, {"1", "5", "7"}, false, {"1", "5", "7"}, {"1", "5", "7"}},
        CommitCase{"OneSecondLater", {"1", "5", "7"}, {"1", "5", "8"}, true, {"1", "5", "8"}, {"1", "5", "7"}},
        CommitCase{"MinutesEarlier", {"1", "5", "7"}, {"1", "4", "59"}, false, {"1", "4", "59"}, {"1", "5", "07"}},
        CommitCase{"NextHour", {"1", "5", "7"}, {"2", "0", "0"}, true, {"2", "0", "0"}, {"1", "5", "7"}},
        CommitCase{"TwelveAfterFive", {"5", "0", "0"}, {"12", "", ""}, true, {"12", "0", "0"}, {"05", "0", "0"}},
        CommitCase{"FiveBeforeTwelve", {"12", "30", "0"}, {"5", "3", ""}, false, {"05", "03", "0"}, {"12", "30", "0"}},
        CommitCase{"MinutesDecide", {"3", "12", "30"}, {"3", "5", "7"}, false, {"3", "05", "07"}, {"3", "12", "30"}},
        CommitCase{"LeadingZerosGo", {"0", "0", "0"}, {"007", "00", "09"}, true, {"7", "0", "9"}, {"0", "0", "0"}},
        // Mended: 1000 hours or more cannot be matched by three digits; compared by number, not looped.
        CommitCase{"ThousandHoursRejectTheLargestTime", {"1000", "0", "0"}, {"999", "59", "59"}, false,
                   {"999", "59", "59"}, {"1000", "00", "00"}},
        CommitCase{"ThousandHoursRejectSmallerHours", {"1234", "5", "6"}, {"99", "", ""}, false, {"099", "0", "0"},
                   {"1234", "5", "6"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The check compares with the total captured at load, not with what its hidden labels say.
TEST_F(DialogFixture, TheCheckLearnsNothingFromTheCapturedLabelsCaptions) {
    Total({"5", "0", "0"});
    Open();
    // A check that read this label would find 6 h earlier than 99 h and refuse it.
    d.Label5.SetCaption("99");
    d.Option1.SetValue(true);
    Enter({"6", "0", "0"});

    d.Command1.RaiseClick();

    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(d.IsLoaded()) << "6 h is later than the 5 h captured";
}

TEST_F(DialogFixture, LoadsTheTotalTheStoredInputAndTheLanguageWithApplyOff) {
    Total({"4", "20", "33"});
    Open();
    EXPECT_EQ(Captured(), (Triple{"4", "20", "33"}));
    EXPECT_TRUE(d.Option2.Value());
    EXPECT_FALSE(d.Option1.Value());
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{&d.Text1, &d.Text2, &d.Text3, &d.Label2,
                                                                           &d.Label3, &d.Label4})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_FALSE(d.Command2.Enabled());
    EXPECT_EQ(d.Caption(), "Alarm Options");
    EXPECT_EQ(d.Lang, core::kEnglish);
    EXPECT_EQ(d.Label1.Caption(), "Enter here the time of the timer for the alarm to activate");
    EXPECT_EQ(d.Command1.Caption(), "&OK");
    // The dialog has to be closed before the next Open, or it would only be shown again and the
    // settings written below would not be read.
    d.Command3.RaiseClick();
    EXPECT_FALSE(d.IsLoaded());

    w.settings.Set(setting::kDialogEnable, "True");
    w.settings.Set(setting::kDialogDisable, "False");
    w.settings.Set(setting::kDialogHours, "10");
    w.settings.Set(setting::kDialogMinutes, "75");  // damaged: cut like a typed one
    w.settings.Set(setting::kDialogSeconds, "5");
    // The dialog takes its language at load, so the main window's language is switched before
    // Open.
    f.French.RaiseClick();
    Total({"4", "20", "40"});
    Open();
    EXPECT_TRUE(d.Option1.Value());
    EXPECT_TRUE(d.Text1.Enabled());
    EXPECT_EQ(Boxes(), (Triple{"10", "7", "5"}));
    EXPECT_EQ(Captured(), (Triple{"4", "20", "40"}));
    // Apply is off although this load has filled the boxes and chosen Option1; only later changes
    // turn it on.
    EXPECT_FALSE(d.Command2.Enabled());
    EXPECT_EQ(d.Lang, core::kFrench);
    EXPECT_EQ(d.Caption(), "Options de l'alarme");
    EXPECT_EQ(d.Frame1.Caption(), "Créer une alarme");
    EXPECT_EQ(d.Option2.Caption(), "&Désactiver l'Alarme");
    EXPECT_EQ(d.Command3.Caption(), "A&nnuler");

    // Opened again while open: only shown, its fields and language unchanged.
    Type(d.Text1, "11");
    f.English.RaiseClick();
    f.createAlarm.RaiseClick();
    EXPECT_EQ(d.Text1.Text(), "11");
    EXPECT_EQ(d.Caption(), "Options de l'alarme");

    // A damaged option text keeps the option as it was.
    d.Command3.RaiseClick();
    w.settings.Set(setting::kDialogEnable, "oui");
    w.settings.Set(setting::kDialogDisable, "");
    Open();
    // The option kept is the one a fresh load starts with, Option2, not the Option1 that the
    // dialog showed before it was closed.
    EXPECT_TRUE(d.Option2.Value());
    EXPECT_FALSE(d.Option1.Value());
}

TEST_F(DialogFixture, ApplyIsOnAfterEveryChangeAndOffAfterAnAcceptedApplyOnly) {
    Open();
    ASSERT_FALSE(d.Command2.Enabled());
    d.Option1.SetValue(true);
    EXPECT_TRUE(d.Command2.Enabled());
    d.Command2.RaiseClick();  // 0:0:0 is rejected
    EXPECT_TRUE(d.Command2.Enabled()) << "a rejected apply leaves it on";
    EXPECT_EQ(Messages().size(), 1u);

    for (ui::TextBox* box : {&d.Text1, &d.Text2, &d.Text3}) {
        // Apply is switched off by hand before each edit, so that each box has to turn it on by
        // itself.
        d.Command2.SetEnabled(false);
        Type(*box, "1");
        EXPECT_TRUE(d.Command2.Enabled()) << box->Name();
    }
    d.Command2.RaiseClick();
    EXPECT_FALSE(d.Command2.Enabled());
    EXPECT_TRUE(d.IsLoaded()) << "apply leaves the dialog open";
    // Only the last character of the seconds is compared, because the target may carry zeros in
    // front.
    EXPECT_EQ(Target().back().back(), '1');

    d.Option2.SetValue(true);
    EXPECT_TRUE(d.Command2.Enabled());
    // Option1 is chosen again so that the ok below compares and commits the time rather than
    // clearing the target.
    d.Option1.SetValue(true);
    // Ok without changes commits the same time again, still later than the captured total.
    w.app.shown.clear();
    d.Command1.RaiseClick();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(d.IsLoaded());
}

// `passed` is the key code the box goes on with; 0 means the key is swallowed.
struct KeyCase {
    int typed;
    int passed;
};

TEST_F(DialogFixture, TheKeyFilterPassesDigitsAndControlCodesOnly) {
    Open();
    // The characters '/' (47) and ':' (58) lie just outside '0' (48) to '9' (57) and catch a range
    // that is one too wide. Control codes pass so that editing keys still work.
    const KeyCase cases[] = {{'0', '0'}, {'5', '5'}, {'9', '9'}, {8, 8},     {3, 3},    {22, 22}, {24, 24},
                             {13, 13},   {'a', 0},   {' ', 0},   {'/', 0},   {':', 0},  {'-', 0}, {233, 0}};
    for (ui::TextBox* box : {&d.Text1, &d.Text2, &d.Text3})
        for (const KeyCase& c : cases) EXPECT_EQ(box->RaiseKeyPress(c.typed), c.passed) << box->Name() << " " << c.typed;
}

struct CutCase {
    const char* typed;  // the box's text after the user's keystroke
    const char* left;
};

TEST_F(DialogFixture, MinutesAndSecondsOfSixtyOrMoreKeepOnlyTheFirstCharacter) {
    Open();
    d.Option1.SetValue(true);
    // 59 is the last value left whole, and 60 becomes 6. "5x" is no number below sixty and is cut
    // too. "é" must survive as one character, although it takes more than one byte in UTF-8.
    const CutCase cases[] = {{"6", "6"},  {"59", "59"}, {"60", "6"}, {"65", "6"}, {"79", "7"},
                             {"99", "9"}, {"", ""},     {"x", "x"},  {"5x", "5"}, {"é", "é"}};
    for (ui::TextBox* box : {&d.Text2, &d.Text3}) {
        for (const CutCase& c : cases) {
            Type(*box, c.typed);
            EXPECT_EQ(box->Text(), c.left) << box->Name() << " " << c.typed;
            // Entering "60" puts the caret at 2; after the cut to "6" it must stand at 1.
            EXPECT_EQ(box->SelStart(), static_cast<int>(box->Text().size())) << "the caret goes to the end";
        }
    }
    Type(d.Text1, "999");
    EXPECT_EQ(d.Text1.Text(), "999") << "hours have no cut";
}

// Mended: a pasted non-digit gets past the key filter; the commit names the field in the dialog's
// language and changes nothing.
TEST_F(DialogFixture, PastedNonDigitsAreRefusedNamingTheField) {
    struct PasteCase {
        bool french;
        Triple typed;
        const char* message;
    };
    // The fields are checked in the order hours, minutes, seconds, and the first bad one is named:
    // x in all three names the hours. "4.5" is below sixty, so the cut leaves it for the commit to
    // refuse.
    const PasteCase cases[] = {
        {false, {"1a", "0", "0"}, "The Hours field may hold digits only (0 to 9)."},
        {false, {"1", "-5", "0"}, "The Minutes field may hold digits only (0 to 9)."},
        {false, {"1", "0", "4.5"}, "The Seconds field may hold digits only (0 to 9)."},
        {true, {"1", "0", " 7"}, "Le champ Secondes ne peut contenir que des chiffres (0 à 9)."},
        {true, {"x", "x", "x"}, "Le champ Heures ne peut contenir que des chiffres (0 à 9)."},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.message);
        (c.french ? f.French : f.English).RaiseClick();
        Open();
        d.Option1.SetValue(true);
        Enter(c.typed);
        // Read back from the boxes rather than taken from the case, since the cut may already have
        // changed an entry.
        const Triple typed = Boxes();
        const Triple target = Target();
        w.app.shown.clear();
        d.Command1.RaiseClick();
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(w.app.shown[0].title, c.french ? "Erreur" : "Error");
        EXPECT_TRUE(d.IsLoaded());
        EXPECT_EQ(Boxes(), typed) << "the texts are left for the user to mend";
        EXPECT_EQ(Target(), target);
        EXPECT_EQ(Stored(setting::kDialogHours), "<none>");
        // Closing lets the next case load the dialog afresh in its own language.
        d.Command3.RaiseClick();
    }
}

TEST_F(DialogFixture, TheMessageShowsTheLiveTotalInTheDialogsLanguage) {
    f.French.RaiseClick();
    Total({"2", "5", "30"});
    Open();
    d.Option1.SetValue(true);
    Enter({"2", "5", "40"});
    Total({"2", "5", "45"});  // the total went on while the dialog was open
    // The captured total is 2:5:30, so 2:5:40 is accepted although the running total already
    // stands at 2:5:45.
    d.Command2.RaiseClick();
    EXPECT_TRUE(Messages().empty()) << "compared with the total captured at load";
    EXPECT_FALSE(d.Command2.Enabled());

    // 2:5:20 is earlier than the captured 2:5:30 and is refused, yet the message names the running
    // 2:5:45.
    Enter({"2", "5", "20"});
    d.Command2.RaiseClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Vous devez choisir un temps postérieur à 2h. 5min. 45s."});
}

TEST_F(DialogFixture, DisableStoresTheInputAsItStandsAndClearsTheTarget) {
    Total({"0", "0", "1"});
    Open();
    d.Option1.SetValue(true);
    Enter({"3", "", "7"});
    d.Command1.RaiseClick();
    ASSERT_FALSE(d.IsLoaded());
    ASSERT_EQ(Target()[0].back(), '3');
    // The accepted ok switched Timer5 on. It is set off here so that the last check would show a
    // disable that turned it on.
    f.Timer5.SetEnabled(false);

    Open();
    EXPECT_TRUE(d.Option1.Value()) << "the last input comes back";
    EXPECT_EQ(Boxes(), (Triple{"3", "0", "7"}));
    // A commit with Option1 would store this empty text as 0; with Option2 it is stored empty.
    Type(d.Text2, "");
    d.Option2.SetValue(true);
    d.Command1.RaiseClick();
    EXPECT_FALSE(d.IsLoaded());
    // 999 in all three labels is the cleared target. It is also stored, under keys apart from
    // those of the dialog's input.
    EXPECT_EQ(Target(), (Triple{"999", "999", "999"}));
    EXPECT_EQ(w.settings.Get(setting::kAlarmMinutes).value_or(""), "999");
    EXPECT_EQ(Stored(setting::kDialogMinutes), "") << "not rewritten";
    EXPECT_EQ(Stored(setting::kDialogEnable), "False");
    EXPECT_EQ(Stored(setting::kDialogDisable), "True");
    EXPECT_FALSE(f.Timer5.Enabled()) << "disable leaves Timer5 alone";
}

TEST_F(DialogFixture, CancelAndTheTitleBarSaveNothing) {
    Open();
    d.Option1.SetValue(true);
    Enter({"5", "5", "5"});
    d.Command3.RaiseClick();
    EXPECT_FALSE(d.IsLoaded());
    Open();
    // The second load reads the store, so the default option and the empty boxes show that cancel
    // wrote nothing.
    EXPECT_TRUE(d.Option2.Value());
    EXPECT_EQ(Boxes(), (Triple{"", "", ""}));
    d.UnloadForm();  // the title bar's close button
    EXPECT_TRUE(w.settings.values.count(doubles::MemorySettings::KeyOf(setting::kDialogHours)) == 0);
    // A target never set reads the same as a cleared one.
    EXPECT_EQ(Target(), (Triple{"999", "999", "999"}));
}

TEST_F(DialogFixture, QuittingUnloadsTheDialog) {
    Open();
    // The quit asks its question within the click, so the answer has to be queued beforehand.
    w.app.answers = {ui::vbYes};
    f.tEXIT.RaiseClick();
    EXPECT_FALSE(d.IsLoaded());
}

}  // namespace
