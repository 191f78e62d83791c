// The ids by which the end-to-end tests find the programs' controls and menu items, read from the
// programs' own forms: Qovix's forms and Qovixsetup's window are built in memory, on the unit
// tests' doubles, and the toolkit numbers their fields as the Windows layer does
// (ui::Form::ControlId and MenuId over ui::ControlIdAt and ui::MenuIdAt). A field or menu item
// added or moved anywhere moves the ids here with it; one renamed or removed does not build.
#pragma once

#include <string_view>

#include "alarm/Form3.h"
#include "apps/program/Program.h"
#include "core/Form1.h"
#include "report/frmPlan.h"
#include "report/frmReport.h"
#include "setup/Form1.h"
#include "tools/Form2.h"
#include "tools/Form5.h"
#include "tools/frmAbout.h"

namespace e2e::ids {

// Qovix's forms, and Qovixsetup's window, built once at the first id read.
const qovix::Program& Forms();
const ::setup::Form1& Installer();

// The built form of type `Form`.
template <class Form>
const Form& The();
template <> inline const core::Form1& The<core::Form1>() { return Forms().form1; }
template <> inline const tools::Form2& The<tools::Form2>() { return Forms().form2; }
template <> inline const alarms::Form3& The<alarms::Form3>() { return Forms().form3; }
template <> inline const tools::Form5& The<tools::Form5>() { return Forms().form5; }
template <> inline const tools::frmAbout& The<tools::frmAbout>() { return Forms().about; }
template <> inline const ::report::frmReport& The<::report::frmReport>() { return Forms().usageReport; }
template <> inline const ::report::frmPlan& The<::report::frmPlan>() { return Forms().planDialog; }
template <> inline const ::setup::Form1& The<::setup::Form1>() { return Installer(); }

template <class Member>
struct FormOf;
template <class Form, class Field>
struct FormOf<Field Form::*> {
    using Type = Form;
};

// The id of a form's field, and of a menu item, as the Windows layer numbers them.
template <auto field>
int FieldId() {
    const auto& form = The<typename FormOf<decltype(field)>::Type>();
    return form.ControlId(form.*field);
}
// A menu item belongs to the form whose menu shows it, which may not be the window that holds it
// (a window's own item in the main menu).
template <auto item>
unsigned ItemId() {
    const ui::Menu& menu = The<typename FormOf<decltype(item)>::Type>().*item;
    return static_cast<unsigned>(menu.Owner().MenuId(menu));
}

// An id read when it is first used, so that a test's table may name it at namespace scope, before
// the forms can be built.
template <class T>
class LazyId {
public:
    constexpr explicit LazyId(T (*read)()) : read_(read) {}
    operator T() const { return read_(); }

private:
    T (*read_)();
};
using ControlId = LazyId<int>;
using MenuId = LazyId<unsigned>;

// The main window.
namespace form1 {
// The id of the main window's field `name`; -1 for a name that is not one of its fields.
int IdOf(std::string_view name);

inline constexpr ControlId Command4{FieldId<&core::Form1::Command4>};  // "&Exit"
inline constexpr ControlId Command2{FieldId<&core::Form1::Command2>};  // "&Close"
inline constexpr ControlId Command3{FieldId<&core::Form1::Command3>};  // "sec", beyond the visible width
inline constexpr ControlId cb1{FieldId<&core::Form1::cb1>};  // the board button
inline constexpr ControlId lv{FieldId<&core::Form1::lv>};  // the board
inline constexpr ControlId Txt2{FieldId<&core::Form1::Txt2>};  // bytes sent
inline constexpr ControlId Txt1{FieldId<&core::Form1::Txt1>};  // bytes received
inline constexpr ControlId Txt3{FieldId<&core::Form1::Txt3>};  // line speed
inline constexpr ControlId Label9{FieldId<&core::Form1::Label9>};  // session hours
inline constexpr ControlId Label8{FieldId<&core::Form1::Label8>};  // session minutes
inline constexpr ControlId Label7{FieldId<&core::Form1::Label7>};  // session seconds
inline constexpr ControlId Label6{FieldId<&core::Form1::Label6>};  // clock
inline constexpr ControlId Label4{FieldId<&core::Form1::Label4>};  // status
inline constexpr ControlId Label5{FieldId<&core::Form1::Label5>};  // "Total Connexion Time:"
inline constexpr ControlId Label3{FieldId<&core::Form1::Label3>};  // total hours
inline constexpr ControlId Label2{FieldId<&core::Form1::Label2>};  // total minutes
inline constexpr ControlId Label1{FieldId<&core::Form1::Label1>};  // total seconds
inline constexpr ControlId Label16{FieldId<&core::Form1::Label16>};  // the red "Stop the Alarm" banner
inline constexpr ControlId Label18{FieldId<&core::Form1::Label18>};  // alarm target hours
inline constexpr ControlId Label19{FieldId<&core::Form1::Label19>};  // alarm target minutes
inline constexpr ControlId Label20{FieldId<&core::Form1::Label20>};  // alarm target seconds
}  // namespace form1

// The main window's menu items.
namespace menu {
inline constexpr MenuId hideME{ItemId<&core::Form1::hideME>};
inline constexpr MenuId exitME{ItemId<&core::Form1::exitME>};
inline constexpr MenuId resetTimer{ItemId<&core::Form1::resetTimer>};
inline constexpr MenuId resetHB{ItemId<&core::Form1::resetHB>};
inline constexpr MenuId endisHB{ItemId<&core::Form1::endisHB>};
inline constexpr MenuId timeswork{ItemId<&core::Form1::timeswork>};
inline constexpr MenuId calc{ItemId<&core::Form1::calc>};
inline constexpr MenuId usageReport{ItemId<&::report::frmReport::menuItem>};
inline constexpr MenuId createAlarm{ItemId<&core::Form1::createAlarm>};
inline constexpr MenuId openText{ItemId<&core::Form1::openText>};
inline constexpr MenuId countEvery{ItemId<&core::Form1::countEvery>};
inline constexpr MenuId plan{ItemId<&::report::frmPlan::menuItem>};
inline constexpr MenuId English{ItemId<&core::Form1::English>};
inline constexpr MenuId French{ItemId<&core::Form1::French>};
inline constexpr MenuId Italian{ItemId<&core::Form1::Italian>};
inline constexpr MenuId Spanish{ItemId<&core::Form1::Spanish>};
inline constexpr MenuId About{ItemId<&core::Form1::About>};
inline constexpr MenuId tOPEN{ItemId<&core::Form1::tOPEN>};
inline constexpr MenuId tEXIT{ItemId<&core::Form1::tEXIT>};
}  // namespace menu

// Times Work.
namespace form2 {
inline constexpr ControlId time1{FieldId<&tools::Form2::time1>};
inline constexpr ControlId time2{FieldId<&tools::Form2::time2>};
inline constexpr ControlId time3{FieldId<&tools::Form2::time3>};
inline constexpr ControlId ttime1{FieldId<&tools::Form2::ttime1>};
inline constexpr ControlId ttime2{FieldId<&tools::Form2::ttime2>};
inline constexpr ControlId ttime3{FieldId<&tools::Form2::ttime3>};
inline constexpr ControlId add{FieldId<&tools::Form2::add>};
inline constexpr ControlId subtract{FieldId<&tools::Form2::subtract>};
inline constexpr ControlId Command1{FieldId<&tools::Form2::Command1>};  // Calculate
inline constexpr ControlId result1{FieldId<&tools::Form2::result1>};
inline constexpr ControlId result2{FieldId<&tools::Form2::result2>};
inline constexpr ControlId result3{FieldId<&tools::Form2::result3>};
inline constexpr ControlId Command2{FieldId<&tools::Form2::Command2>};  // Close
}  // namespace form2

// The alarm dialog.
namespace form3 {
inline constexpr ControlId Frame1{FieldId<&alarms::Form3::Frame1>};
inline constexpr ControlId Label1{FieldId<&alarms::Form3::Label1>};
inline constexpr ControlId Option1{FieldId<&alarms::Form3::Option1>};  // Enable
inline constexpr ControlId Option2{FieldId<&alarms::Form3::Option2>};  // Disable
inline constexpr ControlId Label2{FieldId<&alarms::Form3::Label2>};
inline constexpr ControlId Text1{FieldId<&alarms::Form3::Text1>};  // hours
inline constexpr ControlId Text2{FieldId<&alarms::Form3::Text2>};  // minutes
inline constexpr ControlId Text3{FieldId<&alarms::Form3::Text3>};  // seconds
inline constexpr ControlId Command1{FieldId<&alarms::Form3::Command1>};  // OK
inline constexpr ControlId Command3{FieldId<&alarms::Form3::Command3>};  // Cancel
inline constexpr ControlId Command2{FieldId<&alarms::Form3::Command2>};  // Apply
}  // namespace form3

// The HB editor.
namespace form5 {
inline constexpr ControlId Text1{FieldId<&tools::Form5::Text1>};  // the HB text
inline constexpr ControlId Text2{FieldId<&tools::Form5::Text2>};  // total hours
inline constexpr ControlId Text3{FieldId<&tools::Form5::Text3>};  // total minutes
inline constexpr ControlId Text4{FieldId<&tools::Form5::Text4>};  // total seconds
inline constexpr ControlId Command1{FieldId<&tools::Form5::Command1>};  // OK
inline constexpr ControlId Command2{FieldId<&tools::Form5::Command2>};  // Cancel
inline constexpr ControlId Command3{FieldId<&tools::Form5::Command3>};  // Apply
}  // namespace form5

// The About box.
namespace about {
inline constexpr ControlId cmdOK{FieldId<&tools::frmAbout::cmdOK>};
inline constexpr ControlId cmdSysInfo{FieldId<&tools::frmAbout::cmdSysInfo>};
inline constexpr ControlId lblTitle{FieldId<&tools::frmAbout::lblTitle>};
inline constexpr ControlId lblVersion{FieldId<&tools::frmAbout::lblVersion>};
inline constexpr ControlId Label2{FieldId<&tools::frmAbout::Label2>};  // the web address
}  // namespace about

// The usage report.
namespace report {
inline constexpr ControlId optDay{FieldId<&::report::frmReport::optDay>};
inline constexpr ControlId optWeek{FieldId<&::report::frmReport::optWeek>};
inline constexpr ControlId optMonth{FieldId<&::report::frmReport::optMonth>};
inline constexpr ControlId optYear{FieldId<&::report::frmReport::optYear>};
inline constexpr ControlId chtPeriods{FieldId<&::report::frmReport::chtPeriods>};  // the chart
inline constexpr ControlId lvPeriods{FieldId<&::report::frmReport::lvPeriods>};  // the periods' list
inline constexpr ControlId lblTotal{FieldId<&::report::frmReport::lblTotal>};  // the total and the average
inline constexpr ControlId lblUnread{FieldId<&::report::frmReport::lblUnread>};  // the records that could not be read
inline constexpr ControlId cmdExport{FieldId<&::report::frmReport::cmdExport>};
inline constexpr ControlId cmdClose{FieldId<&::report::frmReport::cmdClose>};
}  // namespace report

// The plan's dialog.
namespace plan {
inline constexpr ControlId txtHours{FieldId<&::report::frmPlan::txtHours>};
inline constexpr ControlId txtMinutes{FieldId<&::report::frmPlan::txtMinutes>};
inline constexpr ControlId txtFirstDay{FieldId<&::report::frmPlan::txtFirstDay>};
inline constexpr ControlId txtRate{FieldId<&::report::frmPlan::txtRate>};
inline constexpr ControlId txtCurrency{FieldId<&::report::frmPlan::txtCurrency>};
inline constexpr ControlId optNoRounding{FieldId<&::report::frmPlan::optNoRounding>};
inline constexpr ControlId optRoundUp{FieldId<&::report::frmPlan::optRoundUp>};
inline constexpr ControlId txtFreeFrom{FieldId<&::report::frmPlan::txtFreeFrom>};
inline constexpr ControlId txtFreeTo{FieldId<&::report::frmPlan::txtFreeTo>};
inline constexpr ControlId cmdOK{FieldId<&::report::frmPlan::cmdOK>};
inline constexpr ControlId cmdCancel{FieldId<&::report::frmPlan::cmdCancel>};
}  // namespace plan

// Qovixsetup's window.
namespace setup {
inline constexpr ControlId Command1{FieldId<&::setup::Form1::Command1>};  // Install
inline constexpr ControlId Command2{FieldId<&::setup::Form1::Command2>};  // Cancel
inline constexpr ControlId Command3{FieldId<&::setup::Form1::Command3>};  // Uninstall
inline constexpr ControlId Picture1{FieldId<&::setup::Form1::Picture1>};
inline constexpr ControlId Label2{FieldId<&::setup::Form1::Label2>};  // the heading
inline constexpr ControlId Label1{FieldId<&::setup::Form1::Label1>};  // the explanation
inline constexpr ControlId Label3{FieldId<&::setup::Form1::Label3>};  // "Visit us at"
inline constexpr ControlId Label4{FieldId<&::setup::Form1::Label4>};  // the web address
}  // namespace setup

}  // namespace e2e::ids
