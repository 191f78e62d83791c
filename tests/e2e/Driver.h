// The end-to-end driver: acts on the real programs as a user does, from a second Windows program
// in the same Wine prefix, and reads back what their windows show and what the registry holds.
// Text is UTF-8 at this interface; every wait polls with a time limit.
#pragma once

#include "core/SettingsKeys.h"
#include "fakes/LineControl.h"
#include "fakes/ScopedHandle.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;
using qovix_e2e::Handle;

// Fixed places in the test prefix; run-e2e.sh puts the files there.
inline constexpr char kInstalledQovix[] = "C:\\windows\\system32\\Qovix.exe";
inline constexpr char kSystemFolder[] = "C:\\windows\\system32";
// What the build made for shipping, as built: Qovix.exe, Qovixsetup.exe, MCI32.OCX.
inline constexpr char kDistFolder[] = "C:\\qovix-dist";
inline constexpr char kMainCaption[] = "Quorvel 4";
inline constexpr char kAppTitle[] = "Vexlon Quorvel";
inline constexpr UINT kTrayCallbackMessage = WM_USER + 15;  // 1039
inline constexpr LPARAM kTrayLeftDoubleClick = WM_LBUTTONDBLCLK;  // 515
inline constexpr LPARAM kTrayRightButtonDown = WM_RBUTTONDOWN;    // 516
inline constexpr int kIdOk = IDOK;    // 1
inline constexpr int kIdYes = IDYES;  // 6
inline constexpr int kIdNo = IDNO;    // 7

// ---- text and waiting -------------------------------------------------------------------------
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// Polls `condition` until it holds or `limit` has passed; answers whether it held.
bool WaitUntil(const std::function<bool()>& condition, Millis limit);

// ---- files ------------------------------------------------------------------------------------
// The bytes of a file, read while others may write or delete it; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);

// ---- programs ---------------------------------------------------------------------------------
class Process {
public:
    // Starts `exePath` in its own folder. Empty when it could not start (see LastError()).
    static std::optional<Process> Start(const std::string& exePath);

    Process(Process&&) noexcept = default;
    Process& operator=(Process&&) noexcept = default;
    // A test never leaves its program behind.
    ~Process();

    DWORD Id() const { return id_; }
    HANDLE Get() const { return process_.get(); }
    bool Running() const;
    // Waits for the end of the program; its exit code when it ended in time.
    std::optional<DWORD> WaitExit(Millis limit) const;
    // Ends the program at once and waits for it to be gone.
    bool Kill(Millis limit = 10s);
    // Waits until the program waits for input with nothing queued: it has finished what it was
    // doing (starting up, say).
    bool WaitIdle(Millis limit) const;

    // Top-level windows of the program, in Z order.
    std::vector<HWND> Windows() const;
    // A visible top-level window with this caption; nullptr when none came in time.
    HWND WaitWindow(const std::string& caption, Millis limit) const;
    // A message box (dialog class #32770) with this title; nullptr when none came in time.
    HWND WaitMessageBox(const std::string& title, Millis limit) const;

private:
    Process(Handle process, DWORD id) : process_(std::move(process)), id_(id) {}
    Handle process_;
    DWORD id_ = 0;
};

// The Windows error of the last failed call in this thread, as text, for test messages.
std::string LastError();

// ---- windows and controls ---------------------------------------------------------------------
std::string Text(HWND window);
std::string ClassName(HWND window);
bool Visible(HWND window);
bool Enabled(HWND window);
RECT Rect(HWND window);
// All descendants of `parent`, in the order the system enumerates them (creation order among
// siblings).
std::vector<HWND> Children(HWND parent);
// The first descendant whose text is `text`; nullptr when none.
HWND FindChild(HWND parent, const std::string& text);
// The `index`-th (0-based) descendant of window class `className` (case does not matter).
HWND FindChildByClass(HWND parent, const std::string& className, int index = 0);
// The first descendant with this control id.
HWND FindChildById(HWND parent, int id);

// Clicks a button and returns when the program has handled the click.
bool Click(HWND button);
// Clicks a button without waiting: for a click that opens a modal window.
bool PostClick(HWND button);
// Chooses a menu item (or an accelerator) by its command id.
bool PostCommand(HWND window, UINT id);
// Types each character as WM_CHAR, as a keyboard would after translation.
bool TypeText(HWND control, const std::string& text);
// Presses and releases a key.
bool PressKey(HWND control, UINT virtualKey);
// Sets the text of a control directly (no typing, no key filter).
bool SetText(HWND control, const std::string& text);

// The tray icon's callback message as the shell sends it: wParam is the icon id's low 32 bits,
// lParam the mouse message (kTrayLeftDoubleClick, kTrayRightButtonDown).
bool PostTrayCallback(HWND window, std::uint64_t iconId, LPARAM mouseMessage);
// The instance handle a window was created with: the tray icon id of a program whose icon is
// named after its instance.
std::uint64_t InstanceOf(HWND window);

// ---- message boxes ----------------------------------------------------------------------------
std::string MessageBoxText(HWND box);
// Presses the button with this id (kIdOk, kIdYes, kIdNo) and waits until the box is gone.
bool AnswerMessageBox(HWND box, int buttonId, Millis limit = 5s);

// ---- list views (read from the other process) --------------------------------------------------
int ListViewCount(HWND listView);
int ListViewColumnCount(HWND listView);
std::optional<std::string> ListViewText(HWND listView, int item, int subItem);
std::optional<std::string> ListViewColumnTitle(HWND listView, int column);

// ---- settings: HKCU\Software\VB and VBA Program Settings\<app>\<section>, REG_SZ --------------
std::optional<std::string> ReadSetting(const std::string& app, const std::string& section, const std::string& key);
bool WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value);
// A value of any registry type, as a damaged or foreign store may hold it.
bool WriteRawSetting(const std::string& app, const std::string& section, const std::string& key, DWORD type,
                     const std::vector<BYTE>& data);
// Removes the settings of every program, so that each test starts as on a new machine.
bool WipeSettings();
// Qovix's own values, named by their constants.
namespace setting = core::setting;
inline std::optional<std::string> ReadSetting(const core::SettingKey& k) {
    return ReadSetting(k.app, k.section, k.key);
}
inline bool WriteSetting(const core::SettingKey& k, const std::string& value) {
    return WriteSetting(k.app, k.section, k.key, value);
}
inline bool WriteRawSetting(const core::SettingKey& k, DWORD type, const std::vector<BYTE>& data) {
    return WriteRawSetting(k.app, k.section, k.key, type, data);
}

// ---- the outside world at the DLL boundary ----------------------------------------------------
using Line = qovix_line::Line;
bool SetLine(const Line& line);

struct MciRecord {
    std::string fileName;
    std::string command;
    bool operator==(const MciRecord&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const MciRecord& r) {
    return out << '"' << r.fileName << "\" " << r.command;
}
// The commands the recording media control has received, oldest first.
std::vector<MciRecord> MciLog();
bool ClearMciLog();
// The starts of the recording program (recorder/Recorder.cpp), "<its path>|<its command line>",
// oldest first.
std::vector<std::string> RecordedStarts();
bool ClearRecordedStarts();

// ---- inside the program: the probe DLL (fakes/menuprobe) --------------------------------------
// Wine answers another process nothing about menus, and a font handle means nothing outside its
// process: the probe is loaded into the running program and measures there.

// The probe as built (a Linux build folder is the Z: drive under Wine).
std::wstring ProbePath();
// Loads `dll` into the running program with a thread of the program; answers why it failed, or
// empty.
std::string LoadInto(const Process& program, const std::wstring& dll);
// A text as the probe writes it: \t, \r, \n and \\ stand for a tab, the line ends and a
// backslash, so that a caption fits on one line of its file.
std::string UnescapeProbe(std::string_view text);

struct ControlLayout {
    int id = 0;
    std::string className;
    bool visible = false;
    bool transparent = false;  // paints no background (WS_EX_TRANSPARENT)
    RECT rect{};               // in the window's client area
    RECT area{};               // where the control draws its text
    SIZE text{};               // the text's size in the control's own font
    int fontHeight = 0;
    std::string caption;       // without access-key marks
    std::vector<RECT> runs;    // each stretch of letters as drawn (texts on one line)
};
struct WindowLayout {
    SIZE client{};
    std::vector<ControlLayout> controls;  // topmost first
    std::string error;                    // empty when the probe answered
};
// The controls of `window`, one of `program`'s windows, as the probe measures them inside it.
WindowLayout ProbeLayout(const Process& program, HWND window);
// Sends `window` WM_DPICHANGED for `dpi` from inside the program, as a move to a monitor of that
// scale would, then measures as ProbeLayout.
WindowLayout ChangeDpiInside(const Process& program, HWND window, int dpi);
// Every way a text does not show whole: wider or taller than the room its control draws it in,
// covered by a control above it, crossing another text, touching a frame's line, or reaching
// past the window. One line per fault; empty when every text shows.
std::vector<std::string> FitFaults(const WindowLayout& layout);
// The visible children of `form` that reach outside its client area, one line each
// ("control 105 "text" at 10,20-300,40 outside 0,0-280,200"); empty when all lie inside.
std::vector<std::string> ControlsOutsideClient(HWND form);

// ---- the notification area's texts ------------------------------------------------------------
// A tooltip of the shell's notification area: an icon's tip, or a notice (a balloon) while it
// shows. Wine's shell keeps both as tooltip controls of its own process, read there. (A
// balloon's title is not read: Wine 8.0's tooltip answers TTM_GETTITLE with nothing.)
struct TrayTooltip {
    bool balloon = false;
    std::string text;
};
// Every tooltip of the process that owns the taskbar (Shell_TrayWnd); empty when there is none.
std::vector<TrayTooltip> TrayTooltips();

// ---- the keyboard -----------------------------------------------------------------------------
// The control that has the keyboard focus in the thread of `window`; nullptr when none.
HWND FocusOf(HWND window);
// Presses Tab from the focused control until the focus comes back where it began (or `limit`
// presses); answers the control ids in the order the focus visited them, the first one first.
std::vector<int> TabWalk(HWND window, int limit = 40);
// Alt and `key` as the program's message loop sees them once translated (WM_SYSCHAR).
bool PressAccessKey(HWND control, char key);

// ---- accessibility, as a screen reader reads a window ------------------------------------------
// A window's client object (AccessibleObjectFromWindow, OBJID_CLIENT) as a client reads it.
struct AccessibleReading {
    std::string error;  // empty when the object answered
    long role = 0;      // ROLE_SYSTEM_TEXT (42) for an edit box
    std::string name;
    std::string value;
    long state = 0;  // STATE_SYSTEM_FOCUSED, _READONLY, _PROTECTED, ...
    long childCount = 0;
};
AccessibleReading ReadAccessible(HWND window);
// Where the caret object of `window`'s thread (OBJID_CARET, accLocation) says the caret is, on
// the screen; nullopt when it has none.
std::optional<RECT> AccessibleCaret(HWND window);

// The WinEvents of one program's windows, as an out-of-context hook (a screen reader's) receives
// them.
struct WinEvent {
    DWORD event = 0;
    HWND window = nullptr;
    LONG object = 0;
    LONG child = 0;
};
class WinEventRecorder {
public:
    // Records from now on; one recorder at a time in a thread.
    explicit WinEventRecorder(DWORD processId);
    ~WinEventRecorder();
    WinEventRecorder(const WinEventRecorder&) = delete;
    WinEventRecorder& operator=(const WinEventRecorder&) = delete;
    bool Hooked() const { return hook_ != nullptr; }
    // Receives events until `done` holds of those recorded (or `limit` passes); answers them all.
    std::vector<WinEvent> WaitFor(const std::function<bool(const std::vector<WinEvent>&)>& done, Millis limit);
    void Clear() { events_.clear(); }
    // How many recorded events are `event` on `window`'s `object`, from the `from`-th recorded on.
    int Count(DWORD event, HWND window, LONG object, std::size_t from = 0) const;
    std::size_t Size() const { return events_.size(); }

private:
    static void CALLBACK Receive(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);
    void Pump();
    DWORD processId_;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<WinEvent> events_;
};

// ---- the clipboard ----------------------------------------------------------------------------
// Puts a text on the clipboard as a copy from another program would.
bool SetClipboardText(const std::string& text);

// ---- the program's store writes, as a debugger sees them ---------------------------------------
// A registry value the program is about to write: the key it last created or opened for writing
// (below HKEY_CURRENT_USER), the value's name and its text.
struct StoreWrite {
    std::string key;
    std::string name;
    std::string value;
};
// Attaches to the program as a debugger and stops it at the entry of each RegSetValueExW: when
// `killBefore` answers true for a write, the program is killed there, that write not made (a power
// cut at that very moment). Answers true when it was killed within `limit`; otherwise it is let go,
// untouched, and the answer is false (with the reason in `why`).
bool KillAtStoreWrite(const Process& program, const std::function<bool(const StoreWrite&)>& killBefore,
                      Millis limit, std::string& why);

// ---- display scale ----------------------------------------------------------------------------
// The scale of programs started from now on, in dots per inch (96 is 100 %): the desktop's
// LogPixels and Wine's font LogPixels, as a user sets them.
bool SetDisplayDpi(int dpi);

// ---- screenshots ------------------------------------------------------------------------------
// The folder the harness collects screenshots from (QOVIX_E2E_SHOTS, else "e2e-shots" beside the
// driver).
std::string ShotsFolder();
// Saves what the screen shows as <ShotsFolder>\<name>.bmp (the harness turns it into PNG) and
// answers the path, or empty on failure. With a window, only that window's rectangle.
std::string Screenshot(const std::string& name, HWND window = nullptr);
// The pixels the screen shows of a window, once they settle: bottom-up rows of 24-bit BGR. Two
// readings of an unchanged window are equal.
std::optional<std::string> WindowPixels(HWND window);
// The same for a part of the screen (screen coordinates).
std::optional<std::string> ScreenPixels(const RECT& area);

}  // namespace e2e
