// Steps shared by the tests of the main window at work: the stable ids of its controls and menu
// items, reading its fields and the HB text, the dial-up line, the icon and the pop-up menu.
#pragma once

#include "Fixture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e::steps {

// Child windows of the main window: 100 + the control's place in the window's field order.
namespace form1 {
inline constexpr int Command4 = 100;  // "&Exit"
inline constexpr int Command2 = 101;  // "&Close"
inline constexpr int cb1 = 112;       // the board button
inline constexpr int lv = 116;        // the board
inline constexpr int Txt2 = 119;      // bytes sent
inline constexpr int Txt1 = 121;      // bytes received
inline constexpr int Txt3 = 127;      // line speed
inline constexpr int Label9 = 129;    // session hours
inline constexpr int Label8 = 131;    // session minutes
inline constexpr int Label7 = 132;    // session seconds
inline constexpr int Label6 = 135;    // clock
inline constexpr int Label4 = 136;    // status
inline constexpr int Label5 = 139;    // "Total Connexion Time:"
inline constexpr int Label3 = 140;    // total hours
inline constexpr int Label2 = 142;    // total minutes
inline constexpr int Label1 = 144;    // total seconds
}  // namespace form1

// Menu items of the main window: numbered from 40001 in menu-table order, separators and the
// hidden notification menu included.
namespace menu {
inline constexpr unsigned hideME = 40002;
inline constexpr unsigned exitME = 40004;
inline constexpr unsigned timeswork = 40011;
inline constexpr unsigned English = 40017;
inline constexpr unsigned French = 40018;
inline constexpr unsigned Italian = 40019;
inline constexpr unsigned tOPEN = 40024;
inline constexpr unsigned tEXIT = 40026;
}  // namespace menu

// Child windows of Times Work.
namespace form2 {
inline constexpr int time1 = 101;
inline constexpr int time2 = 103;
inline constexpr int time3 = 105;
inline constexpr int ttime1 = 108;
inline constexpr int ttime2 = 110;
inline constexpr int ttime3 = 112;
inline constexpr int add = 114;
inline constexpr int subtract = 115;
inline constexpr int Command1 = 116;  // Calculate
inline constexpr int result1 = 119;
inline constexpr int result2 = 121;
inline constexpr int result3 = 123;
inline constexpr int Command2 = 125;  // Close
}  // namespace form2

inline constexpr char kTimesWorkCaption[] = "Times Work";
inline constexpr char kPopupMenuClass[] = "#32768";
inline constexpr char kSeparator[] = " // ";

// Window heights of the main window, in twips.
inline constexpr int kHeightBoardDisabled = 3210;
inline constexpr int kHeightBoardClosed = 3645;
inline constexpr int kHeightBoardOpen = 8100;

// The text of a child found by id; nullopt when there is no such child.
std::optional<std::string> TextOf(HWND parent, int id);
// Polls until the child's text is `expected`; answers the last text seen.
std::string WaitText(HWND parent, int id, const std::string& expected, Millis limit = 5s);
// Hours, minutes and seconds shown by three labels, as "h:m:s".
std::string Hms(HWND main, int hours, int minutes, int seconds);
// Polls until the three labels show `expected` ("h:m:s"), a figure too long for its room cut with
// an ellipsis; answers `expected` then, or else the last value seen.
std::string WaitHms(HWND main, int hours, int minutes, int seconds, const std::string& expected,
                    Millis limit = 5s);

// The outer height of a window in twips, at the window's own resolution.
int HeightTwips(HWND window);

// The HB text as stored, nullopt when absent.
std::optional<std::string> HbText();
// The fields of an HB text, cut at each " // ".
std::vector<std::string> Fields(const std::string& hbText);
// Polls until the stored HB text satisfies `condition`; answers the last text seen.
std::string WaitHbText(const std::function<bool(const std::string&)>& condition, Millis limit = 5s);

// A dial-up connection that has lasted `durationMs`.
Line DialUp(std::uint32_t durationMs, std::uint32_t sent, std::uint32_t received, std::uint32_t bps);

// Whether the notification area shows an icon: the taskbar of the virtual desktop shows only
// while some program has one.
bool TrayIconShown();

// The visible pop-up menu of a program, nullptr when none came in time.
HWND WaitPopupMenu(const Process& program, Millis limit);

// Ctrl+A on the keyboard, into the main window brought to the front: the alarm dialog's shortcut.
bool PressCtrlA(HWND window);

}  // namespace e2e::steps
