// The ids by which the end-to-end tests find controls and menu items come from the toolkit's
// numbering of the live forms (ui::Form::ControlId and MenuId), the one the Windows layer gives
// their windows and menu items: a control's window 100 + its place among the form's controls, a
// menu item 40001 + its place in the menu tables read top to bottom.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Ids.h"
#include "ui/Form.h"

namespace {

// A form with fields, and menus that a test can grow: a top menu, items, a separator, a submenu
// and a hidden menu, as the main window has.
class MenuForm : public ui::Form {
public:
    explicit MenuForm(bool withNewItem) : ui::Form("MenuForm") {
        for (auto [top, caption] : {std::pair{&file, "File"}, std::pair{&more, "More"}, std::pair{&hidden, "Hidden"}})
            top->Design().text = caption;
        hidden.Design().visible = false;
        Item(file, open, "Open");
        Item(file, line, "-");
        Item(file, sub, "Sub");
        Item(sub, deep, "Deep");
        if (withNewItem) Item(file, added, "Added");
        Item(file, quit, "Quit");
        Item(more, about, "About");
        Item(hidden, tray, "Tray");
        for (ui::Menu* top : {&file, &more, &hidden}) AddMenu(*top);
        EndDesign();
    }

    ui::Label label{*this, "label"};
    ui::Button button{*this, "button"};
    ui::Timer timer{*this, "timer"};
    ui::Menu file{*this, "file"};
    ui::Menu open{*this, "open"};
    ui::Menu line{*this, "line"};
    ui::Menu sub{*this, "sub"};
    ui::Menu deep{*this, "deep"};
    ui::Menu added{*this, "added"};
    ui::Menu quit{*this, "quit"};
    ui::Menu more{*this, "more"};
    ui::Menu about{*this, "about"};
    ui::Menu hidden{*this, "hidden"};
    ui::Menu tray{*this, "tray"};

private:
    static void Item(ui::Menu& parent, ui::Menu& item, const char* caption) {
        item.Design().text = caption;
        parent.Add(item);
    }
};

TEST(ToolkitIds, ControlsCountFromTheirPlaceAndMenuItemsFromTheTablesReadTopToBottom) {
    const MenuForm form{false};
    EXPECT_EQ(form.ControlId(form.label), 100);
    EXPECT_EQ(form.ControlId(form.button), 101);
    EXPECT_EQ(form.ControlId(form.timer), 102);  // a timer has a place though no window
    const std::vector<std::pair<const ui::Menu*, int>> menus = {
        {&form.file, 40001}, {&form.open, 40002},  {&form.line, 40003},  {&form.sub, 40004},
        {&form.deep, 40005}, {&form.quit, 40006},  {&form.more, 40007},  {&form.about, 40008},
        {&form.hidden, 40009}, {&form.tray, 40010},
    };
    for (const auto& [menu, id] : menus) EXPECT_EQ(form.MenuId(*menu), id) << menu->Name();
    // Not in the table: an item the design left out, and another form's.
    EXPECT_EQ(form.MenuId(form.added), -1);
    const MenuForm other{false};
    EXPECT_EQ(form.MenuId(other.about), -1);
    EXPECT_EQ(form.ControlId(other.label), -1);
}

// An item added shifts the ids of those after it, and a test that reads the id from the form
// follows: it still finds the item it names.
TEST(ToolkitIds, AnItemAddedShiftsTheLaterIdsWhichTheFormAnswers) {
    const MenuForm before{false};
    const MenuForm after{true};
    EXPECT_EQ(after.MenuId(after.added), before.MenuId(before.quit));
    EXPECT_EQ(after.MenuId(after.quit), before.MenuId(before.quit) + 1);
    EXPECT_EQ(after.MenuId(after.tray), before.MenuId(before.tray) + 1);
    EXPECT_EQ(after.MenuId(after.deep), before.MenuId(before.deep));
}

// The end-to-end tests' ids resolve on the program's own forms, and a form's ids are its own.
TEST(E2eIds, AreReadFromTheProgramsForms) {
    namespace ids = e2e::ids;
    const core::Form1& main = ids::Forms().form1;
    EXPECT_EQ(ids::form1::Label4, main.ControlId(main.Label4));
    EXPECT_EQ(ids::form1::IdOf("Label4"), main.ControlId(main.Label4));
    EXPECT_EQ(ids::form1::IdOf("no such field"), -1);
    EXPECT_EQ(ids::form1::IdOf("File"), -1) << "a menu has no window of its own";
    EXPECT_EQ(static_cast<int>(static_cast<unsigned>(ids::menu::plan)), main.MenuId(ids::Forms().planDialog.menuItem));
    EXPECT_EQ(ids::setup::Label4, ids::Installer().ControlId(ids::Installer().Label4));

    for (int id : {ids::form2::time1, ids::form2::Command2, ids::form3::Option1, ids::form5::Text1, ids::about::cmdOK,
                   ids::report::lvPeriods, ids::plan::cmdCancel})
        EXPECT_GE(id, ui::kFirstControlId);
    std::set<int> seen;
    for (const ui::Control* c : main.Controls()) {
        if (c->GetKind() == ui::Kind::Menu) continue;
        EXPECT_TRUE(seen.insert(ids::form1::IdOf(c->Name())).second) << c->Name() << " shares its id";
    }
}

}  // namespace
