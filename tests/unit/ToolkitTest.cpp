// The toolkit's rules that the program's handlers rely on: the change cascade, text-box limits
// and selection, list-view positions and keys, option groups and their keys, access keys, loading
// and unloading of forms, skipped statements and the virtual timer loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "doubles/Doubles.h"
#include "ui/Controls.h"
#include "ui/Event.h"
#include "ui/Form.h"
#include "ui/Peer.h"
#include "ui/TimerLoop.h"

namespace {

using Log = std::vector<std::string>;

class TestForm : public ui::Form {
public:
    TestForm() : ui::Form("TestForm") {
        Design().caption = "Test";
        Label1.Design().text = "design one";
        Label2.Design().text = "design two";
        Text1.Design().text = "design text";
        Timer1.Design().interval = 1;
        Timer2.Design().interval = 1000;
        Timer2.Design().enabled = false;
        Timer3.Design().interval = 500;
        Timer3.Design().enabled = false;
        EndDesign();
    }

    ui::Label Label1{*this, "Label1"};
    ui::Label Label2{*this, "Label2"};
    ui::TextBox Text1{*this, "Text1"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::OptionButton Option3{*this, "Option3"};
    ui::ListView lv{*this, "lv"};
    ui::Timer Timer1{*this, "Timer1"};
    ui::Timer Timer2{*this, "Timer2"};
    ui::Timer Timer3{*this, "Timer3"};
};

// --- The change cascade ---------------------------------------------------------------------

TEST(ChangeCascade, ANewValueRunsTheHandlerBeforeTheAssignmentReturns) {
    TestForm f;
    Log log;
    f.Label1.Change = [&] { log.push_back("Label1.Change sees " + f.Label1.Caption()); };
    f.Text1.Change = [&] { log.push_back("Text1.Change sees " + f.Text1.Text()); };

    f.Label1.SetCaption("a");
    log.push_back("after Label1");
    f.Text1.SetText("b");
    log.push_back("after Text1");

    EXPECT_EQ(log, (Log{"Label1.Change sees a", "after Label1", "Text1.Change sees b", "after Text1"}));
}

TEST(ChangeCascade, ThePresentValueRunsNothing) {
    TestForm f;
    int labelRuns = 0, textRuns = 0;
    f.Label1.Change = [&] { ++labelRuns; };
    f.Text1.Change = [&] { ++textRuns; };

    f.Label1.SetCaption("design one");
    f.Text1.SetText("design text");
    EXPECT_EQ(labelRuns + textRuns, 0);

    f.Label1.SetCaption("x");
    f.Label1.SetCaption("x");
    EXPECT_EQ(labelRuns, 1);
}

TEST(ChangeCascade, AHandlerThatAssignsRunsTheNextHandlerNestedInsideIt) {
    TestForm f;
    Log log;
    f.Label1.Change = [&] {
        log.push_back("Label1 begins");
        f.Label2.SetCaption(f.Label1.Caption() + "+");
        log.push_back("Label1 ends");
    };
    f.Label2.Change = [&] {
        log.push_back("Label2 begins");
        f.Text1.SetText(f.Label2.Caption() + "+");
        log.push_back("Label2 ends");
    };
    f.Text1.Change = [&] { log.push_back("Text1 sees " + f.Text1.Text()); };

    f.Label1.SetCaption("1");

    EXPECT_EQ(log, (Log{"Label1 begins", "Label2 begins", "Text1 sees 1++", "Label2 ends", "Label1 ends"}));
}

TEST(ChangeCascade, AHandlerThatSettlesItsOwnValueStops) {
    TestForm f;
    int runs = 0;
    f.Label1.Change = [&] {
        ++runs;
        f.Label1.SetCaption("settled");  // the nested run finds the value unchanged
    };
    f.Label1.SetCaption("x");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(f.Label1.Caption(), "settled");
}

// --- Text boxes ---------------------------------------------------------------------------

TEST(TextBox, MaximumLengthCutsAnAssignedTextByCharacters) {
    struct Case {
        int maxLength;
        const char* assigned;
        const char* kept;
    };
    const Case cases[] = {
        {5, "abcdefgh", "abcde"},
        {5, "abc", "abc"},
        {0, "no limit at all", "no limit at all"},
        {4, "h\xC3\xA9llo", "h\xC3\xA9ll"},                          // é is two bytes
        {3, "\xE2\x82\xACuro", "\xE2\x82\xACur"},                    // € is three
        {2, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},  // four
    };
    for (const Case& c : cases) {
        TestForm f;
        Log seen;
        f.Text1.Change = [&] { seen.push_back(f.Text1.Text()); };
        f.Text1.SetMaxLength(c.maxLength);
        f.Text1.SetText(c.assigned);
        EXPECT_EQ(f.Text1.Text(), c.kept) << c.assigned;
        EXPECT_EQ(seen, Log{c.kept}) << "Change sees only the cut text";
    }
}

TEST(TextBox, ALongerTextThatCutsToThePresentOneRunsNothing) {
    TestForm f;
    f.Text1.SetMaxLength(5);
    f.Text1.SetText("abcde");
    int runs = 0;
    f.Text1.Change = [&] { ++runs; };
    f.Text1.SetText("abcdeXYZ");
    EXPECT_EQ(runs, 0);
}

TEST(TextBox, SelectionIsClampedToTheText) {
    TestForm f;
    f.Text1.SetText("hello");

    f.Text1.SetSelStart(99);  // stops at the end, nothing selected
    EXPECT_EQ(f.Text1.SelStart(), 5);
    EXPECT_EQ(f.Text1.SelLength(), 0);
    EXPECT_EQ(f.Text1.SelText(), "");

    f.Text1.SetSelStart(1);
    f.Text1.SetSelLength(3);
    EXPECT_EQ(f.Text1.SelText(), "ell");

    f.Text1.SetSelLength(99);  // up to the end only
    EXPECT_EQ(f.Text1.SelLength(), 4);
    EXPECT_EQ(f.Text1.SelText(), "ello");

    f.Text1.SetSelStart(2);  // a new start empties the selection
    EXPECT_EQ(f.Text1.SelLength(), 0);
}

TEST(TextBox, ANegativeSelectionLengthIsAnErrorAndChangesNothing) {
    TestForm f;
    f.Text1.SetText("hello");
    f.Text1.SetSelStart(1);
    f.Text1.SetSelLength(2);
    EXPECT_THROW(f.Text1.SetSelLength(-1), ui::Error);
    EXPECT_EQ(f.Text1.SelStart(), 1);
    EXPECT_EQ(f.Text1.SelLength(), 2);
}

TEST(TextBox, AssigningTheTextResetsTheSelectionEvenWhenItIsTheSame) {
    TestForm f;
    f.Text1.SetText("hello");
    f.Text1.SetSelStart(1);
    f.Text1.SetSelLength(3);
    f.Text1.SetText("world");
    EXPECT_EQ(std::pair(f.Text1.SelStart(), f.Text1.SelLength()), std::pair(0, 0));

    f.Text1.SetSelStart(2);
    f.Text1.SetSelLength(2);
    f.Text1.SetText("world");
    EXPECT_EQ(std::pair(f.Text1.SelStart(), f.Text1.SelLength()), std::pair(0, 0));
}

// --- List view ----------------------------------------------------------------------------

// A window shows a caption whole up to the limit; a longer one (a damaged setting of a megabyte)
// shows its first characters and an ellipsis, cut between whole UTF-8 characters.
TEST(ShownCaption, CutsOnlyWhatNoWindowCouldShow) {
    const std::size_t n = ui::kMaxShownChars;
    const std::string ellipsis = "\u2026";
    EXPECT_EQ(ui::ShownCaption(""), "");
    EXPECT_EQ(ui::ShownCaption(std::string(n, '9')), std::string(n, '9'));
    EXPECT_EQ(ui::ShownCaption(std::string(n + 1, '9')), std::string(n - 1, '9') + ellipsis);
    EXPECT_EQ(ui::ShownCaption(std::string(1 << 20, '9')), std::string(n - 1, '9') + ellipsis);
    // Two-byte characters: n of them fit although their bytes pass the limit.
    std::string accents;
    for (std::size_t i = 0; i < n; ++i) accents += "\u00e9";
    EXPECT_EQ(ui::ShownCaption(accents), accents);
    const std::string cut = ui::ShownCaption(accents + "\u00e9");
    EXPECT_EQ(cut, accents.substr(0, 2 * (n - 1)) + ellipsis);
}

TEST(ListView, RowsAddedAtPositionOneComeOutNewestFirst) {
    TestForm f;
    f.lv.AddItem(1, "", "first");
    f.lv.AddItem(1, "", "second");
    f.lv.AddItem(1, "", "third");
    f.lv.AddItem(4, "", "appended");  // count + 1: at the end
    ASSERT_EQ(f.lv.ItemCount(), 4);
    EXPECT_EQ(f.lv.GetItem(1).text, "third");
    EXPECT_EQ(f.lv.GetItem(2).text, "second");
    EXPECT_EQ(f.lv.GetItem(3).text, "first");
    EXPECT_EQ(f.lv.GetItem(4).text, "appended");
}

// What the peer repaints: only the rows whose texts changed, every row once rows came or went.
TEST(ListView, ChangedRowsAreTheRangeSetSinceTheLastTakingOrAll) {
    TestForm f;
    using Rows = std::tuple<bool, int, int>;
    auto take = [&] {
        const auto c = f.lv.TakeChangedRows();
        return c.first > c.last ? Rows{c.all, 0, 0} : Rows{c.all, c.first, c.last};
    };
    for (int i = 0; i < 6; ++i) f.lv.AddItem(1, "", "row");
    EXPECT_TRUE(std::get<0>(take()));
    EXPECT_EQ(take(), (Rows{false, 0, 0}));  // nothing since
    f.lv.SetSubItem(5, 1, "end");
    f.lv.SetSubItem(3, 2, "length");
    EXPECT_EQ(take(), (Rows{false, 3, 5}));
    f.lv.SetSubItem(1, 1, "end");
    EXPECT_EQ(take(), (Rows{false, 1, 1}));
    f.lv.SetSubItem(2, 1, "end");
    f.lv.AddItem(1, "", "new");  // every row moves down
    EXPECT_TRUE(std::get<0>(take()));
    f.lv.Clear();
    EXPECT_TRUE(std::get<0>(take()));
}

// A removed column takes every row's text in it; the columns after it move left.
TEST(ListView, RemovingAColumnTakesItsTextsAndMovesTheOthersLeft) {
    TestForm f;
    f.lv.AddColumn(0, "", "Period", 1000);
    f.lv.AddColumn(0, "", "Time", 1000);
    f.lv.AddColumn(0, "", "Sessions", 1000);
    f.lv.AddItem(1, "", "row");
    f.lv.SetSubItem(1, 1, "1 h");
    f.lv.SetSubItem(1, 2, "3");
    f.lv.AddItem(2, "", "short");  // no sub-items at all
    f.lv.RemoveColumn(2);
    ASSERT_EQ(f.lv.ColumnCount(), 2);
    EXPECT_EQ(f.lv.GetColumn(2).text, "Sessions");
    EXPECT_EQ(f.lv.SubItem(1, 1), "3");
    EXPECT_EQ(f.lv.SubItem(1, 2), "");
    EXPECT_EQ(f.lv.SubItem(2, 1), "");
    EXPECT_THROW(f.lv.RemoveColumn(1), ui::Error);  // the rows' own texts stay
    EXPECT_THROW(f.lv.RemoveColumn(3), ui::Error);
    EXPECT_EQ(f.lv.ColumnCount(), 2);
}

// Rows lent by a text read, change and go as rows added one by one: after each step a list of
// lent rows shows what a list of its own shows; the rows the text stops lending are copied first.
TEST(ListView, LentRowsReadAndChangeAsTheListsOwnRows) {
    using Rows = std::vector<std::vector<std::string>>;
    const auto rows = [](const ui::ListView& lv) {
        Rows out;
        for (int i = 1; i <= lv.ItemCount(); ++i) {
            std::vector<std::string> row{lv.GetItem(i).text};
            for (int c = 1; c <= 3; ++c) row.push_back(lv.SubItem(i, c));
            out.push_back(row);
        }
        return out;
    };
    // Oldest first as a text holds them: one whole row, one without its last field, one alone.
    const std::string text = "b1|e1|d1|b2|e2|b3";
    const std::vector<ui::ListView::LentRow> lent{
        {{{0, 2}, {3, 2}, {6, 2}}, 3}, {{{9, 2}, {12, 2}}, 2}, {{{15, 2}}, 1}};
    struct Step {
        const char* what;
        std::function<void(ui::ListView&)> act;
    };
    const Step steps[] = {
        {"as lent", [](ui::ListView&) {}},
        {"the top row's end", [](ui::ListView& lv) { lv.SetSubItem(1, 1, "now"); }},
        {"a deep row's length", [](ui::ListView& lv) { lv.SetSubItem(3, 2, "3 s."); }},
        {"a row at the top", [](ui::ListView& lv) { lv.AddItem(1, "k", "new"); }},
        {"a row among the lent", [](ui::ListView& lv) { lv.AddItem(3, "", "mid"); }},
        {"a row at the end", [](ui::ListView& lv) { lv.AddItem(lv.ItemCount() + 1, "", "last"); }},
        {"a column removed", [](ui::ListView& lv) { lv.RemoveColumn(2); }},
        {"owned", [](ui::ListView& lv) { lv.OwnLentRows(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        TestForm lending, owning;
        for (ui::ListView* lv : {&lending.lv, &owning.lv})
            for (const char* column : {"Begin", "End", "Time"}) lv->AddColumn(0, "", column, 1000);
        std::string lentText = text;
        lending.lv.LendRows(lentText, lent);
        for (const char* row : {"b1|e1|d1", "b2|e2", "b3"}) {
            const std::string r = row;
            owning.lv.AddItem(1, "", r.substr(0, 2));
            for (std::size_t at = 3, c = 1; at < r.size(); at += 3, ++c) owning.lv.SetSubItem(1, static_cast<int>(c), r.substr(at, 2));
        }
        EXPECT_TRUE(lending.lv.LendsFrom(lentText));
        EXPECT_EQ(lending.lv.LentEnd(), text.size());
        step.act(lending.lv);
        step.act(owning.lv);
        EXPECT_EQ(rows(lending.lv), rows(owning.lv));
        // Owned, the rows no longer need the text.
        lending.lv.OwnLentRows();
        lentText.assign(text.size(), '#');
        EXPECT_EQ(rows(lending.lv), rows(owning.lv));
        EXPECT_FALSE(lending.lv.LendsFrom(lentText));
        lending.lv.Clear();
        EXPECT_EQ(lending.lv.ItemCount(), 0);
    }
}

TEST(ListView, PositionsAndKeysThatDoNotExistAreErrors) {
    TestForm f;
    f.lv.AddColumn(0, "", "Begin", 1000);
    f.lv.AddColumn(0, "", "End", 1000);
    f.lv.AddItem(1, "k1", "row");

    EXPECT_THROW(f.lv.AddItem(1, "k1", "again"), ui::Error) << "duplicate key";
    EXPECT_THROW(f.lv.AddItem(0, "", "x"), ui::Error) << "position 0";
    EXPECT_THROW(f.lv.AddItem(3, "", "x"), ui::Error) << "beyond count + 1";
    EXPECT_THROW(f.lv.SetSubItem(2, 1, "x"), ui::Error) << "sub-item of an absent row";
    EXPECT_THROW(f.lv.SubItem(2, 1), ui::Error);
    EXPECT_THROW(f.lv.GetItem(0), ui::Error);
    EXPECT_THROW(f.lv.SetColumnText(3, "x"), ui::Error) << "absent column";
    EXPECT_THROW(f.lv.SetColumnText(0, "x"), ui::Error);
    EXPECT_EQ(f.lv.ItemCount(), 1) << "a failed add adds nothing";

    f.lv.AddItem(1, "", "no key");  // rows without a key never clash
    f.lv.AddItem(1, "", "no key either");
    EXPECT_EQ(f.lv.ItemCount(), 3);

    f.lv.SetSubItem(3, 2, "end");
    EXPECT_EQ(f.lv.SubItem(3, 2), "end");
    EXPECT_EQ(f.lv.SubItem(3, 1), "") << "a sub-item below one set is empty";
    f.lv.SetColumnText(2, "Fin");
    EXPECT_EQ(f.lv.GetColumn(2).text, "Fin");

    f.lv.Clear();
    EXPECT_NO_THROW(f.lv.AddItem(1, "k1", "key free again after Clear"));
}

// --- Option buttons -----------------------------------------------------------------------

TEST(OptionButtons, SelectingOneDeselectsTheOthersAndClicksOnce) {
    TestForm f;
    int clicks1 = 0, clicks2 = 0;
    f.Option1.Click = [&] { ++clicks1; };
    f.Option2.Click = [&] { ++clicks2; };

    f.Option1.SetValue(true);
    f.Option2.SetValue(true);
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_FALSE(f.Option3.Value());

    f.Option2.SetValue(true);  // already selected
    EXPECT_EQ(clicks1, 1);
    EXPECT_EQ(clicks2, 1);

    f.Option3.SetValue(true);
    EXPECT_FALSE(f.Option2.Value());
    EXPECT_EQ(clicks2, 1) << "being deselected is no click";
}

// The keyboard in a group: the arrows walk the options in the form's tab order, round the end,
// over those the user cannot reach.
class GroupForm : public ui::Form {
public:
    GroupForm() : ui::Form("GroupForm") {
        OptionB.SetContainer(&Frame1);
        // Read top to bottom: C lies above B.
        SetTabOrder({&OptionA, &OptionC, &Frame1, &OptionB});
        EndDesign();
    }
    ui::OptionButton OptionA{*this, "OptionA"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::OptionButton OptionB{*this, "OptionB"};
    ui::Button Command1{*this, "Command1"};
    ui::OptionButton OptionC{*this, "OptionC"};
};

TEST(OptionButtons, TheArrowsWalkTheGroupInTabOrderOverWhatCannotBeReached) {
    struct Case {
        const char* name;
        std::function<void(GroupForm&)> arrange;
        const char* from;
        bool backwards;
        const char* next;  // "" for none
    };
    const std::vector<Case> cases{
        {"forwards", [](GroupForm&) {}, "OptionA", false, "OptionC"},
        {"forwards round the end", [](GroupForm&) {}, "OptionB", false, "OptionA"},
        {"backwards", [](GroupForm&) {}, "OptionC", true, "OptionA"},
        {"backwards round the start", [](GroupForm&) {}, "OptionA", true, "OptionB"},
        {"over a hidden one", [](GroupForm& f) { f.OptionC.SetVisible(false); }, "OptionA", false, "OptionB"},
        {"over a disabled one", [](GroupForm& f) { f.OptionC.SetEnabled(false); }, "OptionA", false, "OptionB"},
        {"over one in a hidden frame", [](GroupForm& f) { f.Frame1.SetVisible(false); }, "OptionC", false, "OptionA"},
        {"over one in a disabled frame", [](GroupForm& f) { f.Frame1.SetEnabled(false); }, "OptionA", true, "OptionC"},
        {"none other reachable",
         [](GroupForm& f) {
             f.OptionB.SetVisible(false);
             f.OptionC.SetEnabled(false);
         },
         "OptionA", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupForm f;
        c.arrange(f);
        const ui::OptionButton* from = nullptr;
        for (ui::OptionButton* o : {&f.OptionA, &f.OptionB, &f.OptionC})
            if (o->Name() == c.from) from = o;
        ASSERT_NE(from, nullptr);
        const ui::OptionButton* next = f.NextOption(*from, c.backwards);
        EXPECT_EQ(next != nullptr ? next->Name() : "", c.next);
    }
}

TEST(AccessKey, IsTheCharacterAfterALoneAmpersand) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Hours", "H"},       {"A&nnuler", "n"}, {"Ac&tiver l'Alarme", "t"}, {"Stop && go", ""},
        {"&&&Save", "S"},      {"Close&", ""},    {"&Écouter", "\xC3\x89"},  {"No key", ""},
        {"", ""},              {"&&", ""},
    };
    for (const auto& [caption, key] : cases) EXPECT_EQ(ui::AccessKey(caption), key) << caption;
}

TEST(AccessKey, ACaptionReadsWithoutItsMark) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Day", "Day"},         {"&Année", "Année"},   {"A&nnuler", "Annuler"}, {"Stop && go", "Stop & go"},
        {"&&&Save", "&Save"},    {"No key", "No key"},  {"", ""},
    };
    for (const auto& [caption, read] : cases) EXPECT_EQ(ui::WithoutAccessKey(caption), read) << caption;
}

// --- Notifying peers -----------------------------------------------------------------------

struct RecordingControlPeer : ui::ControlPeer {
    std::vector<ui::Prop> changes;
    void Changed(ui::Prop what) override { changes.push_back(what); }
};

struct RecordingFormPeer : ui::FormPeer {
    std::vector<ui::FormProp> changes;
    void Changed(ui::FormProp what) override { changes.push_back(what); }
    void Refresh() override {}
    void PopupMenu(ui::Menu&) override {}
    std::uintptr_t Handle() const override { return 0; }
    std::uintptr_t IconHandle() const override { return 0; }
};

// Every setter tells the peer of a new value once, and of the present value never: a peer that
// redraws or moves its window on each notification does so only for a change.
TEST(Setters, NotifyThePeerOnlyWhenTheValueChanges) {
    TestForm f;
    f.Label1.SetVisible(true);  // loads the form
    RecordingControlPeer label;
    RecordingFormPeer form;
    f.Label1.peer = &label;
    f.peer = &form;
    const ui::Font bold{"Tahoma", 8.25, true, false};
    for (int time = 0; time < 2; ++time) {
        f.Label1.SetVisible(false);
        f.Label1.SetEnabled(false);
        f.Label1.SetForeColor(ui::Rgb(1, 2, 3));
        f.Label1.SetBackColor(ui::Rgb(4, 5, 6));
        f.Label1.SetFont(bold);
        f.SetCaption("Other");
        f.SetLeft(100);
        f.SetTop(200);
        f.SetWidth(300);
        f.SetHeight(400);
    }
    f.Label1.peer = nullptr;
    f.peer = nullptr;
    EXPECT_EQ(label.changes, (std::vector{ui::Prop::Visible, ui::Prop::Enabled, ui::Prop::ForeColor,
                                          ui::Prop::BackColor, ui::Prop::Font}));
    EXPECT_EQ(form.changes, (std::vector{ui::FormProp::Caption, ui::FormProp::Place, ui::FormProp::Place,
                                         ui::FormProp::Place, ui::FormProp::Place}));
}

// --- Loading and unloading ----------------------------------------------------------------

// A form whose Load gives it a recording window, as a backend would.
struct LoadedForm : TestForm {
    LoadedForm() {
        Load = [this] {
            ++loads;
            visibleDuringLoad = Visible();
            peer = &window;
            Label2.SetCaption("set by Load");  // touching its own controls does not load again
        };
    }
    doubles::RecordingFormPeer window;
    int loads = 0;
    bool visibleDuringLoad = true;
};

TEST(FormLoad, TouchingAControlLoadsTheFormHiddenOnce) {
    LoadedForm f;
    EXPECT_FALSE(f.IsLoaded());

    f.Label1.SetCaption("x");
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.Label2.Caption(), "set by Load");

    f.Text1.SetText("y");
    f.Timer1.SetEnabled(false);
    EXPECT_EQ(f.loads, 1);
    EXPECT_TRUE(f.window.changes.empty());
}

// A backend that records what each form holds when its window is made.
struct RecordingBackend : ui::Backend {
    RecordingBackend() { ui::SetBackend(this); }
    ~RecordingBackend() override { ui::SetBackend(nullptr); }
    void CreateForm(ui::Form& form) override {
        auto& f = static_cast<TestForm&>(form);
        log.push_back("window: " + f.Label1.Caption() + ", " + std::to_string(f.lv.ColumnCount()) + " columns");
    }
    void DestroyForm(ui::Form&) override { log.push_back("destroyed"); }
    Log log;
};

// The main window's start: its Load runs on the model alone, the window is made from what the
// Load left, then WindowMade runs; a Load that unloads the form leaves no window and no more.
TEST(FormLoad, AWindowAfterLoadIsMadeFromWhatTheLoadLeft) {
    struct Case {
        bool windowAfterLoad;
        bool unloadInLoad;
        Log log;
    };
    const Case cases[] = {
        {false, false, {"window: design one, 0 columns", "Load"}},
        {true, false, {"Load", "window: set by Load, 1 columns", "WindowMade"}},
        {true, true, {"Load"}},
    };
    for (const Case& c : cases) {
        RecordingBackend backend;
        TestForm f;
        f.Design().windowAfterLoad = c.windowAfterLoad;
        f.Load = [&] {
            backend.log.push_back("Load");
            f.Label1.SetCaption("set by Load");
            f.lv.AddColumn(1, "Begin", "Begin", 100);
            if (c.unloadInLoad) f.UnloadForm();
        };
        f.WindowMade = [&] { backend.log.push_back("WindowMade"); };
        f.EnsureLoaded();
        EXPECT_EQ(backend.log, c.log) << c.windowAfterLoad << c.unloadInLoad;
        EXPECT_EQ(f.IsLoaded(), !c.unloadInLoad);
    }
}

// A place its Load gives a form whose window comes after it is where the window shows (the
// system's default place is for a form placed by nothing); a place given later is a move.
TEST(FormLoad, APlaceTheLoadGivesIsWhereTheWindowAfterItShows) {
    struct Case {
        const char* name;
        bool placeInLoad;
        ui::StartPosition atWindow;
    };
    const Case cases[] = {
        {"placed by its load", true, ui::StartPosition::Manual},
        {"placed by nothing", false, ui::StartPosition::WindowsDefault},
    };
    for (const Case& c : cases) {
        RecordingBackend backend;
        TestForm f;
        f.Design().windowAfterLoad = true;
        f.Load = [&] {
            if (c.placeInLoad) f.SetTop(f.Top());  // the same place counts too
        };
        std::optional<ui::StartPosition> atWindow;
        f.WindowMade = [&] { atWindow = f.GetDesign().start; };
        f.EnsureLoaded();
        EXPECT_EQ(atWindow, c.atWindow) << c.name;
        f.UnloadForm();
        EXPECT_EQ(f.GetDesign().start, ui::StartPosition::WindowsDefault) << c.name << ": the design comes back";
    }
}

TEST(FormLoad, LoadRunsBeforeTheFirstShowAndShowingAVisibleFormOnlyRefreshes) {
    LoadedForm f;
    f.Show();
    EXPECT_EQ(f.loads, 1);
    EXPECT_FALSE(f.visibleDuringLoad);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.window.changes, std::vector<ui::FormProp>{ui::FormProp::Visible});

    f.Show();
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.window.refreshes, 1);
    EXPECT_EQ(f.window.changes.size(), 1u);
}

TEST(FormUnload, RunsUnloadThenRestoresTheDesignValuesWithoutHandlers) {
    LoadedForm f;
    std::string captionSeenByUnload;
    int unloads = 0, changes = 0;
    f.Unload = [&] {
        ++unloads;
        captionSeenByUnload = f.Label1.Caption();
    };
    f.Show();
    f.SetCaption("Other");
    f.Label1.SetCaption("changed");
    f.Text1.SetText("typed");
    f.lv.AddColumn(0, "", "Begin", 1000);
    f.lv.AddItem(1, "k1", "row");
    f.Label1.Change = [&] { ++changes; };
    f.Text1.Change = [&] { ++changes; };

    f.UnloadForm();

    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(captionSeenByUnload, "changed");
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.peer, nullptr);
    EXPECT_EQ(f.Caption(), "Test");
    EXPECT_EQ(f.Label1.Caption(), "design one");
    EXPECT_EQ(f.Label2.Caption(), "design two");
    EXPECT_EQ(f.Text1.Text(), "design text");
    EXPECT_EQ(f.lv.ItemCount(), 0);
    EXPECT_EQ(f.lv.ColumnCount(), 0);
    EXPECT_EQ(changes, 0) << "restoring runs no Change handler";

    f.UnloadForm();  // not loaded: nothing
    EXPECT_EQ(unloads, 1);

    f.lv.AddItem(1, "k1", "row");  // loads again, with the keys of the last load gone
    EXPECT_EQ(f.loads, 2);
}

// The size the window shows: the form's until the backend shows it smaller, the layout told (by
// Resize) only when that changes; a size the program sets or the user gives, or a new load, is
// the form's again.
TEST(FormShownSize, FollowsTheBackendUntilTheProgramOrTheUserGivesASize) {
    LoadedForm f;
    f.Show();
    f.SetWidth(9000);
    f.SetHeight(6000);
    int resizes = 0;
    f.Resize = [&] { ++resizes; };
    const auto shown = [&] { return std::pair{f.ShownWidth(), f.ShownHeight()}; };

    f.ShownSize(9000, 6000);
    EXPECT_EQ(resizes, 0);
    f.ShownSize(7000, 5000);
    EXPECT_EQ(shown(), std::pair(7000, 5000));
    EXPECT_EQ(std::pair(f.Width(), f.Height()), std::pair(9000, 6000));
    EXPECT_EQ(resizes, 1);
    f.ShownSize(7000, 5000);
    EXPECT_EQ(resizes, 1);
    f.ShownSize(9000, 6000);
    EXPECT_EQ(shown(), std::pair(9000, 6000));
    EXPECT_EQ(resizes, 2);

    f.ShownSize(7000, 5000);
    f.SetHeight(6500);
    EXPECT_EQ(shown(), std::pair(9000, 6500));
    f.ShownSize(7000, 5000);
    f.UserSized(8000, 5500);
    EXPECT_EQ(shown(), std::pair(8000, 5500));

    f.ShownSize(7000, 5000);
    f.UnloadForm();
    f.Show();
    EXPECT_EQ(shown(), std::pair(0, 0));  // the design's size
}

// The program's quit: every window made with the app, loaded, in the order they were made; a
// window destroyed meanwhile is no longer among them, and one made without the app is not.
TEST(FormUnload, TheAppUnloadsItsLoadedWindowsInTheOrderTheyWereMade) {
    doubles::FakeApp app;
    Log log;
    auto logged = [&log](ui::Form& form) {
        form.Unload = [&log, &form] { log.push_back(form.Name()); };
        return &form;
    };
    ui::Form first{"first", app}, apart{"apart"};
    auto gone = std::make_unique<ui::Form>("gone", app);
    ui::Form never{"never", app}, last{"last", app};
    for (ui::Form* form : {logged(first), logged(apart), logged(*gone), logged(never), logged(last)})
        if (form != &never) form->EnsureLoaded();
    gone.reset();
    EXPECT_EQ(app.Forms(), (std::vector<ui::Form*>{&first, &never, &last}));

    app.UnloadForms();
    EXPECT_EQ(log, (Log{"first", "last"}));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_FALSE(last.IsLoaded());
    EXPECT_TRUE(apart.IsLoaded());

    app.UnloadForms();  // nothing is loaded: nothing runs again
    EXPECT_EQ(log.size(), 2u);
}

// --- Modal forms ---------------------------------------------------------------------------

// Writes what the model asks of each window into one log, so the order across windows shows.
struct NamedFormPeer : ui::FormPeer {
    NamedFormPeer(std::string n, Log& l) : name(std::move(n)), log(l) {}
    void Changed(ui::FormProp what) override {
        static const char* const kNames[] = {"Caption", "Place", "Visible", "Menu", "Front", "Enabled", "Owner"};
        log.push_back(name + ":" + kNames[static_cast<int>(what)]);
    }
    void Refresh() override {}
    void PopupMenu(ui::Menu&) override {}
    std::uintptr_t Handle() const override { return 0; }
    std::uintptr_t IconHandle() const override { return 0; }
    std::string name;
    Log& log;
};

struct ModalPair {
    ModalPair() {
        owner.Show();
        owner.peer = &ownerWindow;
        dialog.EnsureLoaded();
        dialog.peer = &dialogWindow;
    }
    Log log;
    TestForm owner, dialog;
    NamedFormPeer ownerWindow{"owner", log}, dialogWindow{"dialog", log};
};

// The dialog is owned before it shows, and the owner refuses input from then on.
TEST(ModalForm, ShowingOwnsTheWindowThenDisablesTheOwnerThenShows) {
    ModalPair m;
    m.dialog.ShowModal(m.owner);
    EXPECT_TRUE(m.dialog.Visible());
    EXPECT_FALSE(m.owner.Enabled());
    EXPECT_TRUE(m.dialog.Enabled());
    EXPECT_EQ(m.dialog.ModalOwner(), &m.owner);
    EXPECT_EQ(m.log, (Log{"dialog:Owner", "owner:Enabled", "dialog:Visible"}));

    m.log.clear();
    m.dialog.ShowModal(m.owner);  // a second open only repaints
    EXPECT_TRUE(m.log.empty());
}

// However the dialog goes, the owner takes input again before the dialog's window hides (so the
// system hands it the activation) and comes to the front when it is shown; when the owner itself
// unloads, the dialog goes first and the owner is not brought forward.
TEST(ModalForm, EveryWayOfClosingGivesTheOwnerItsInputBack) {
    struct Case {
        const char* name;
        std::function<void(ModalPair&)> close;
        Log expected;
        bool dialogLoaded;
    };
    const Case cases[] = {
        {"hide", [](ModalPair& m) { m.dialog.Hide(); }, {"owner:Enabled", "dialog:Visible", "owner:Front"}, true},
        {"unload", [](ModalPair& m) { m.dialog.UnloadForm(); }, {"owner:Enabled", "dialog:Visible", "owner:Front"}, false},
        {"owner hidden", [](ModalPair& m) {
             m.owner.Hide();
             m.log.clear();
             m.dialog.UnloadForm();
         },
         {"owner:Enabled", "dialog:Visible"}, false},
        {"owner unloads", [](ModalPair& m) { m.owner.UnloadForm(); }, {"dialog:Visible", "owner:Visible"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalPair m;
        m.dialog.ShowModal(m.owner);
        m.log.clear();
        c.close(m);
        EXPECT_EQ(m.log, c.expected);
        EXPECT_TRUE(m.owner.Enabled());
        EXPECT_EQ(m.dialog.ModalOwner(), nullptr);
        EXPECT_FALSE(m.dialog.Visible());
        EXPECT_EQ(m.dialog.IsLoaded(), c.dialogLoaded);
    }
}

// The tray's Open brings the main window forward: the dialog open over it comes above it.
TEST(ModalForm, BringingTheOwnerForwardBringsTheDialogAboveIt) {
    ModalPair m;
    m.dialog.ShowModal(m.owner);
    m.log.clear();
    m.owner.BringToFront();
    EXPECT_EQ(m.log, (Log{"owner:Front", "dialog:Front"}));
    EXPECT_FALSE(m.owner.Enabled());
}

// A form cannot be modal over itself or over the form modal over it, nor over a form not loaded:
// it is shown as any form is and blocks nothing.
TEST(ModalForm, AnOwnerThatCannotHoldItShowsItPlainly) {
    ModalPair m;
    m.dialog.ShowModal(m.dialog);
    EXPECT_TRUE(m.dialog.Visible());
    EXPECT_TRUE(m.dialog.Enabled());
    EXPECT_EQ(m.dialog.ModalOwner(), nullptr);

    TestForm notLoaded;
    ModalPair other;
    other.dialog.ShowModal(notLoaded);
    EXPECT_TRUE(other.dialog.Visible());
    EXPECT_EQ(other.dialog.ModalOwner(), nullptr);
    EXPECT_TRUE(notLoaded.Enabled());
}

// --- Events several handlers join ----------------------------------------------------------

TEST(Event, HandlersRunInJoiningOrderEachTimeAndOneJoinedMeanwhileWaitsForTheNext) {
    ui::Event<int> event;
    Log log;
    event.Raise(0);  // none joined: nothing runs
    EXPECT_TRUE(event.Empty());
    event.Join({});  // an empty handler is not kept
    EXPECT_TRUE(event.Empty());
    event.Join([&](int n) { log.push_back("first " + std::to_string(n)); });
    event.Join([&](int n) {
        log.push_back("second " + std::to_string(n));
        // Many joined while it runs, enough to make any container move what it holds.
        if (n != 1) return;
        for (int i = 0; i < 1000; ++i) {
            event.Join([&log, i](int m) {
                if (i == 999) log.push_back("late " + std::to_string(m));
            });
        }
    });
    event.Raise(1);
    EXPECT_EQ(log, (Log{"first 1", "second 1"}));
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (Log{"first 2", "second 2", "late 2"}));
}

// --- Skipping failed statements -----------------------------------------------------------

TEST(Skip, SkipsExactlyAFailingStatementOfTheToolkit) {
    TestForm f;
    Log ran;
    ui::Skip([&] { ran.push_back("1"); });
    ui::Skip([&] {
        f.lv.SubItem(9, 1);  // no such row
        ran.push_back("2");
    });
    ui::Skip([&] {
        ran.push_back("3 before");
        throw ui::Error("fails");
    });
    ui::Skip([&] { ran.push_back("4"); });
    EXPECT_EQ(ran, (Log{"1", "3 before", "4"}));

    EXPECT_THROW(ui::Skip([] { throw std::runtime_error("not a statement failure"); }), std::runtime_error);
    EXPECT_THROW(ui::Skip([] { throw std::out_of_range("a fault"); }), std::out_of_range);
}

// --- The virtual timer loop ---------------------------------------------------------------

TEST(TimerLoop, AnIntervalOfOneFiresOncePerMillisecond) {
    TestForm f;
    ui::TimerLoop loop;
    loop.WatchAll(f);
    int ticks = 0;
    f.Timer1.Tick = [&] { ++ticks; };
    loop.Advance(1000);
    EXPECT_EQ(ticks, 1000);
    EXPECT_EQ(loop.Now(), 1000);
}

TEST(TimerLoop, DisabledTimersDoNotFireAndEnablingRestartsTheCount) {
    TestForm f;
    ui::TimerLoop loop;
    loop.WatchAll(f);
    f.Timer1.SetEnabled(false);
    std::vector<std::int64_t> firedAt;
    f.Timer2.Tick = [&] { firedAt.push_back(loop.Now()); };

    loop.Advance(600);
    EXPECT_TRUE(firedAt.empty());

    f.Timer2.SetEnabled(true);  // at 600: first tick at 1600
    loop.Advance(999);
    EXPECT_TRUE(firedAt.empty());
    loop.Advance(1);
    EXPECT_EQ(firedAt, std::vector<std::int64_t>{1600});

    loop.Advance(300);
    f.Timer2.SetEnabled(false);  // at 1900
    loop.Advance(5000);
    f.Timer2.SetEnabled(true);  // at 6900
    loop.Advance(1000);
    EXPECT_EQ(firedAt, (std::vector<std::int64_t>{1600, 7900}));

    f.Timer2.SetInterval(200);  // at 7900: a new interval restarts as well
    loop.Advance(200);
    EXPECT_EQ(firedAt.back(), 8100);
}

TEST(TimerLoop, TwoTimersInterleaveInTimeOrder) {
    TestForm f;
    ui::TimerLoop loop;
    loop.WatchAll(f);
    f.Timer1.SetEnabled(false);
    Log fired;
    f.Timer2.Tick = [&] { fired.push_back("T2@" + std::to_string(loop.Now())); };
    f.Timer3.Tick = [&] { fired.push_back("T3@" + std::to_string(loop.Now())); };
    f.Timer2.SetInterval(300);
    f.Timer2.SetEnabled(true);
    f.Timer3.SetEnabled(true);

    loop.Advance(1500);

    // At 1500 both are due: the one watched first fires first.
    EXPECT_EQ(fired, (Log{"T2@300", "T3@500", "T2@600", "T2@900", "T3@1000", "T2@1200", "T2@1500", "T3@1500"}));
}

TEST(TimerLoop, AHandlerThatDisablesItsTimerFiresOnce) {
    TestForm f;
    ui::TimerLoop loop;
    loop.WatchAll(f);
    int ticks = 0;
    f.Timer1.Tick = [&] {
        ++ticks;
        f.Timer1.SetEnabled(false);
    };
    loop.Advance(100);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
