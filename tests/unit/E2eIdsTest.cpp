// The end-to-end tests find controls and menu items by the ids the Windows layer gives them, from
// the orders written down in tests/e2e/Ids.h. Those orders must be the forms' own: a field added,
// moved or renamed in a form fails here, by name, instead of sending an e2e test to the wrong
// window under Wine.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"
#include "doubles/MemorySetupOs.h"
#include "setup/Form1.h"
#include "tests/e2e/Ids.h"

namespace {

namespace ids = e2e::ids;

std::vector<std::string> Names(std::span<const std::string_view> order) {
    return {order.begin(), order.end()};
}

// The form's fields that get a child window id, in the form's order. Menus come after them and
// are numbered apart, so a field's place is its place here.
std::vector<std::string> FieldOrder(const ui::Form& form) {
    std::vector<std::string> names;
    bool menuSeen = false;
    for (const ui::Control* c : form.Controls()) {
        if (c->GetKind() == ui::Kind::Menu) {
            menuSeen = true;
            continue;
        }
        EXPECT_FALSE(menuSeen) << form.Name() << ": field " << c->Name() << " after a menu shifts the ids";
        names.push_back(c->Name());
    }
    return names;
}

std::vector<std::string> MenuOrder(const ui::Form& form) {
    std::vector<std::string> names;
    for (const ui::Menu* m : form.MenusInTableOrder()) names.push_back(m->Name());
    return names;
}

TEST(E2eIds, EachOrderIsTheFormsOwn) {
    doubles::World w;
    qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
    doubles::FakeApp app;
    doubles::MemorySetupOs os;
    setup::Form1 installer{app, os};

    EXPECT_EQ(Names(ids::form1::kOrder), FieldOrder(p.form1));
    EXPECT_EQ(Names(ids::menu::kOrder), MenuOrder(p.form1));
    EXPECT_EQ(Names(ids::form2::kOrder), FieldOrder(p.form2));
    EXPECT_EQ(Names(ids::form3::kOrder), FieldOrder(p.form3));
    EXPECT_EQ(Names(ids::form5::kOrder), FieldOrder(p.form5));
    EXPECT_EQ(Names(ids::about::kOrder), FieldOrder(p.about));
    EXPECT_EQ(Names(ids::report::kOrder), FieldOrder(p.usageReport));
    EXPECT_EQ(Names(ids::plan::kOrder), FieldOrder(p.planDialog));
    EXPECT_EQ(Names(ids::setup::kOrder), FieldOrder(installer));
    for (const ui::Form* menuless : {static_cast<const ui::Form*>(&p.form2), static_cast<const ui::Form*>(&p.form3),
                                     static_cast<const ui::Form*>(&p.form5), static_cast<const ui::Form*>(&p.about),
                                     static_cast<const ui::Form*>(&p.usageReport), static_cast<const ui::Form*>(&p.planDialog),
                                     static_cast<const ui::Form*>(&installer)})
        EXPECT_TRUE(menuless->MenusInTableOrder().empty()) << menuless->Name();
}

}  // namespace
