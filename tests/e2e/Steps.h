// Steps shared by the tests of the main window at work: the ids of its controls and menu items,
// reading its fields and the HB text, the dial-up line, the icon and the pop-up menu.
#pragma once

#include "Fixture.h"
#include "Ids.h"
#include "core/Form1.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e::steps {

// The ids of the main window's controls and menu items, and of Times Work's controls.
namespace form1 = ids::form1;
namespace menu = ids::menu;
namespace form2 = ids::form2;

inline constexpr char kTimesWorkCaption[] = "Times Work";
inline constexpr char kPopupMenuClass[] = "#32768";
inline constexpr char kSeparator[] = " // ";

// Window heights of the main window, in twips.
using core::kHeightBoardClosed;
using core::kHeightBoardDisabled;
using core::kHeightBoardOpen;

// The clock's text of today at a time of day, in the user's formats.
std::string StampToday(int hour, int minute);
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

// "h:m:s" in seconds; -1 for any other text.
std::int64_t HmsSeconds(const std::string& hms);
// The total the main window shows, and the total stored, in seconds (-1 when unreadable).
std::int64_t ShownTotalSeconds(HWND main);
std::int64_t StoredTotalSeconds();
// The program stores the hours, the minutes and the seconds one after another, each when it
// changes: a reading between two of these writes mixes two totals, up to an hour apart (at a
// change of the hour). A stored total that falls further than this below one read earlier did go
// back.
inline constexpr std::int64_t kMixedTotalSlack = 3600;
// A duration as the HB text holds it ("1 H 2 min. 5 s.") in seconds; -1 for any other text.
std::int64_t DurationSeconds(const std::string& duration);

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
// A dial-up connection that runs with the clock, made `agoMs` ago; `session` numbers its handle.
Line LiveDialUp(std::uint64_t agoMs, std::uint32_t session = 1);
// How long a live connection has lasted by now, in whole seconds, as its duration reports it
// (a lagging report included).
std::int64_t ReportedSeconds(const Line& line);

// Whether the notification area shows an icon: the taskbar of the virtual desktop shows only
// while some program has one.
bool TrayIconShown();

// Kills the program (KillAtStoreWrite) before the `kill`-th write to the total's section that
// follows the write storing 59 seconds: 1 is the whole total of the next second, 2 to 4 the hours,
// minutes and seconds of a carry. Answers whether it was killed, else the reason in `why`.
bool KillAtCarryWrite(const Process& program, int kill, std::string& why);

// The pointer over the icon, at the right end of the taskbar, as when the user right-clicks it.
void PointAtTray();

// The visible pop-up menu of a program, nullptr when none came in time.
HWND WaitPopupMenu(const Process& program, Millis limit);

// Ctrl+A on the keyboard, into the main window brought to the front: the alarm dialog's shortcut.
bool PressCtrlA(HWND window);

}  // namespace e2e::steps
