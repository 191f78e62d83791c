// The ids by which the end-to-end tests find the programs' controls and menu items. The Windows
// layer numbers them: a control's child window has 100 + its place in its form's field order,
// timers, lines and menus included; a menu item has 40001 + its place in the menu tables read top
// to bottom, separators and the hidden notification menu included. Each order stands here once,
// and tests/unit/E2eIdsTest.cpp checks every one against the form it mirrors.
#pragma once

#include <cstddef>
#include <string_view>

namespace e2e::ids {

inline constexpr int kFirstControl = 100;
inline constexpr unsigned kFirstMenuItem = 40001;

// The place of `name` in `order`, -1 when it is not there.
template <std::size_t N>
constexpr int PlaceOf(const std::string_view (&order)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (order[i] == name) return static_cast<int>(i);
    return -1;
}

// The same for a name known when the tests are built: a name missing from the order does not build.
template <std::size_t N>
consteval int KnownPlaceOf(const std::string_view (&order)[N], std::string_view name) {
    const int place = PlaceOf(order, name);
    if (place < 0) throw "no such field in this form";
    return place;
}

// The main window.
namespace form1 {
inline constexpr std::string_view kOrder[] = {
    "Command4", "Command2", "Text4", "Text3", "Text2", "cmdAdd1", "cmdTimer3", "cmdAlarm", "MMControl1",
    "Command3", "Timer5", "Timer4", "cb1", "Text1", "Timer1", "Command1", "lv", "Frame1", "Label14", "Txt2",
    "Label15", "Txt1", "Label11", "Txt6", "Label10", "Txt7", "Label13", "Txt3", "Label12", "Label9",
    "Label17", "Label8", "Label7", "Txt4", "Txt5", "Label6", "Label4", "Line1(1)", "Line1(0)", "Label5",
    "Label3", "H", "Label2", "M", "Label1", "S", "Label16", "Label21", "Label22", "Label23", "Label18",
    "Label19", "Label20", "lbl",
};
// -1 for a name that is not a field of the main window.
constexpr int IdOf(std::string_view name) {
    const int place = PlaceOf(kOrder, name);
    return place < 0 ? -1 : kFirstControl + place;
}
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int Command4 = Id("Command4");  // "&Exit"
inline constexpr int Command2 = Id("Command2");  // "&Close"
inline constexpr int Command3 = Id("Command3");  // "sec", beyond the visible width
inline constexpr int cb1 = Id("cb1");            // the board button
inline constexpr int lv = Id("lv");              // the board
inline constexpr int Txt2 = Id("Txt2");          // bytes sent
inline constexpr int Txt1 = Id("Txt1");          // bytes received
inline constexpr int Txt3 = Id("Txt3");          // line speed
inline constexpr int Label9 = Id("Label9");      // session hours
inline constexpr int Label8 = Id("Label8");      // session minutes
inline constexpr int Label7 = Id("Label7");      // session seconds
inline constexpr int Label6 = Id("Label6");      // clock
inline constexpr int Label4 = Id("Label4");      // status
inline constexpr int Label5 = Id("Label5");      // "Total Connexion Time:"
inline constexpr int Label3 = Id("Label3");      // total hours
inline constexpr int Label2 = Id("Label2");      // total minutes
inline constexpr int Label1 = Id("Label1");      // total seconds
inline constexpr int Label16 = Id("Label16");    // the red "Stop the Alarm" banner
inline constexpr int Label18 = Id("Label18");    // alarm target hours
inline constexpr int Label19 = Id("Label19");    // alarm target minutes
inline constexpr int Label20 = Id("Label20");    // alarm target seconds
}  // namespace form1

// The main window's menu items.
namespace menu {
inline constexpr std::string_view kOrder[] = {
    "File", "hideME", "qtdy", "exitME", "Timer", "resetTimer", "resetHB", "sep", "endisHB", "eqtryreq",
    "timeswork", "calc", "usageReport", "options", "createAlarm", "openText", "optSep", "countEvery", "plan",
    "Language", "English", "French", "Italian", "Spanish", "Help", "About", "TM", "tOPEN", "tSEP", "tEXIT",
};
consteval unsigned Id(std::string_view name) {
    return kFirstMenuItem + static_cast<unsigned>(KnownPlaceOf(kOrder, name));
}

inline constexpr unsigned hideME = Id("hideME");
inline constexpr unsigned exitME = Id("exitME");
inline constexpr unsigned resetTimer = Id("resetTimer");
inline constexpr unsigned resetHB = Id("resetHB");
inline constexpr unsigned endisHB = Id("endisHB");
inline constexpr unsigned timeswork = Id("timeswork");
inline constexpr unsigned calc = Id("calc");
inline constexpr unsigned usageReport = Id("usageReport");
inline constexpr unsigned createAlarm = Id("createAlarm");
inline constexpr unsigned openText = Id("openText");
inline constexpr unsigned countEvery = Id("countEvery");
inline constexpr unsigned plan = Id("plan");
inline constexpr unsigned English = Id("English");
inline constexpr unsigned French = Id("French");
inline constexpr unsigned Italian = Id("Italian");
inline constexpr unsigned Spanish = Id("Spanish");
inline constexpr unsigned About = Id("About");
inline constexpr unsigned tOPEN = Id("tOPEN");
inline constexpr unsigned tEXIT = Id("tEXIT");
}  // namespace menu

// Times Work.
namespace form2 {
inline constexpr std::string_view kOrder[] = {
    "Text1", "time1", "Text7", "time2", "Text5", "time3", "Text3", "Text8", "ttime1", "Text6", "ttime2",
    "Text4", "ttime3", "Text2", "add", "subtract", "Command1", "Frame1", "Label1", "result1", "Label12",
    "result2", "Label11", "result3", "Label10", "Command2", "temp", "temp2", "temp3",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int time1 = Id("time1");
inline constexpr int time2 = Id("time2");
inline constexpr int time3 = Id("time3");
inline constexpr int ttime1 = Id("ttime1");
inline constexpr int ttime2 = Id("ttime2");
inline constexpr int ttime3 = Id("ttime3");
inline constexpr int add = Id("add");
inline constexpr int subtract = Id("subtract");
inline constexpr int Command1 = Id("Command1");  // Calculate
inline constexpr int result1 = Id("result1");
inline constexpr int result2 = Id("result2");
inline constexpr int result3 = Id("result3");
inline constexpr int Command2 = Id("Command2");  // Close
}  // namespace form2

// The alarm dialog.
namespace form3 {
inline constexpr std::string_view kOrder[] = {
    "Frame1", "Label1", "Option1", "Option2", "Label2", "Text1", "Label3", "Text2", "Label4", "Text3",
    "Command1", "Command3", "Command2", "Command4", "Label5", "Label6", "Label7",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int Frame1 = Id("Frame1");
inline constexpr int Label1 = Id("Label1");
inline constexpr int Option1 = Id("Option1");  // Enable
inline constexpr int Option2 = Id("Option2");  // Disable
inline constexpr int Label2 = Id("Label2");
inline constexpr int Text1 = Id("Text1");  // hours
inline constexpr int Text2 = Id("Text2");  // minutes
inline constexpr int Text3 = Id("Text3");  // seconds
inline constexpr int Command1 = Id("Command1");  // OK
inline constexpr int Command3 = Id("Command3");  // Cancel
inline constexpr int Command2 = Id("Command2");  // Apply
}  // namespace form3

// The HB editor.
namespace form5 {
inline constexpr std::string_view kOrder[] = {
    "Frame2", "Text1", "Frame1", "Label1", "Text2", "Label2", "Text3", "Label3", "Text4", "Command1",
    "Command2", "Command3",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int Text1 = Id("Text1");  // the HB text
inline constexpr int Text2 = Id("Text2");  // total hours
inline constexpr int Text3 = Id("Text3");  // total minutes
inline constexpr int Text4 = Id("Text4");  // total seconds
inline constexpr int Command1 = Id("Command1");  // OK
inline constexpr int Command2 = Id("Command2");  // Cancel
inline constexpr int Command3 = Id("Command3");  // Apply
}  // namespace form5

// The About box.
namespace about {
inline constexpr std::string_view kOrder[] = {
    "cmdOK", "cmdSysInfo", "picIcon", "lblTitle", "lblVersion", "lblDescription", "Line1(1)", "Line1(0)",
    "Label1", "Label2",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int cmdOK = Id("cmdOK");
inline constexpr int cmdSysInfo = Id("cmdSysInfo");
inline constexpr int lblTitle = Id("lblTitle");
inline constexpr int lblVersion = Id("lblVersion");
inline constexpr int Label2 = Id("Label2");  // the web address
}  // namespace about

// The usage report.
namespace report {
inline constexpr std::string_view kOrder[] = {
    "optDay", "optWeek", "optMonth", "optYear", "chtPeriods", "lvPeriods", "lblTotal", "lblUnread", "cmdExport", "cmdClose",
    "tmrFollow",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int optDay = Id("optDay");
inline constexpr int optWeek = Id("optWeek");
inline constexpr int optMonth = Id("optMonth");
inline constexpr int optYear = Id("optYear");
inline constexpr int chtPeriods = Id("chtPeriods");  // the chart
inline constexpr int lvPeriods = Id("lvPeriods");  // the periods' list
inline constexpr int lblTotal = Id("lblTotal");    // the total and the average
inline constexpr int lblUnread = Id("lblUnread");  // the records that could not be read
inline constexpr int cmdExport = Id("cmdExport");
inline constexpr int cmdClose = Id("cmdClose");
}  // namespace report

// The plan's dialog.
namespace plan {
inline constexpr std::string_view kOrder[] = {
    "lblAllowance", "txtHours", "lblHours", "txtMinutes", "lblMinutes", "lblFirstDay", "txtFirstDay", "lblRate",
    "txtRate", "lblCurrency", "txtCurrency", "lblRounding", "optNoRounding", "optRoundUp", "lblFreeFrom",
    "txtFreeFrom", "lblFreeTo", "txtFreeTo", "cmdOK", "cmdCancel",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int txtHours = Id("txtHours");
inline constexpr int txtMinutes = Id("txtMinutes");
inline constexpr int txtFirstDay = Id("txtFirstDay");
inline constexpr int txtRate = Id("txtRate");
inline constexpr int txtCurrency = Id("txtCurrency");
inline constexpr int optNoRounding = Id("optNoRounding");
inline constexpr int optRoundUp = Id("optRoundUp");
inline constexpr int txtFreeFrom = Id("txtFreeFrom");
inline constexpr int txtFreeTo = Id("txtFreeTo");
inline constexpr int cmdOK = Id("cmdOK");
inline constexpr int cmdCancel = Id("cmdCancel");
}  // namespace plan

// Qovixsetup's window.
namespace setup {
inline constexpr std::string_view kOrder[] = {
    "Command1", "Command2", "Command3", "Picture1", "Label2", "Label1", "Label3", "Label4",
};
consteval int Id(std::string_view name) { return kFirstControl + KnownPlaceOf(kOrder, name); }

inline constexpr int Command1 = Id("Command1");  // Install
inline constexpr int Command2 = Id("Command2");  // Cancel
inline constexpr int Command3 = Id("Command3");  // Uninstall
inline constexpr int Picture1 = Id("Picture1");
inline constexpr int Label2 = Id("Label2");  // the heading
inline constexpr int Label1 = Id("Label1");  // the explanation
inline constexpr int Label3 = Id("Label3");  // "Visit us at"
inline constexpr int Label4 = Id("Label4");  // the web address
}  // namespace setup

}  // namespace e2e::ids
