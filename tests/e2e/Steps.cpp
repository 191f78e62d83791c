/*
 * Reads the program's windows and stored settings from outside, describes the line it is to see,
 * and sends it input, as shared steps for the end-to-end tests. Texts from labels or the store are
 * joined and parsed into seconds, with -1 for anything unreadable, so that shown, stored and
 * reported times can be compared as numbers. The waiting steps poll until a condition holds or the
 * limit passes, and those for text return what they saw last, so a failed comparison prints the
 * real state. No state is kept here between calls.
 */
#include "Steps.h"

#include "platform/win32/Win32Dpi.h"
#include "platform/win32/os/Win32Regional.h"

#include <cstdio>
#include <string_view>

namespace e2e::steps {

// The date is read at each call, so stamps made on either side of midnight differ by a day.
// Seconds are set to zero to make the text predictable.
std::string StampToday(int hour, int minute) {
    SYSTEMTIME day{};
    ::GetLocalTime(&day);
    day.wHour = static_cast<WORD>(hour);
    day.wMinute = static_cast<WORD>(minute);
    day.wSecond = 0;
    day.wMilliseconds = 0;
    return win32::ClockTextAt(day);
}

// No value means the control does not exist; an existing control without text gives an empty
// string.
std::optional<std::string> TextOf(HWND parent, int id) {
    HWND child = FindChildById(parent, id);
    if (child == nullptr) return std::nullopt;
    return Text(child);
}

std::string WaitText(HWND parent, int id, const std::string& expected, Millis limit) {
    std::string seen;
    WaitUntil(
        [&] {
            // A missing control is put into words, for example "<no control 7>", so that the
            // failed comparison names it.
            seen = TextOf(parent, id).value_or("<no control " + std::to_string(id) + ">");
            return seen == expected;
        },
        limit);
    return seen;
}

std::string Hms(HWND main, int hours, int minutes, int seconds) {
    return TextOf(main, hours).value_or("?") + ":" + TextOf(main, minutes).value_or("?") + ":" +
           TextOf(main, seconds).value_or("?");
}

// The extra %c catches anything after the seconds: exactly three conversions must succeed, so
// "0:2:5" gives 125, while "0:2:5x" or a "?" from a missing label gives -1. Minutes and seconds
// above 59 are not refused.
std::int64_t HmsSeconds(const std::string& hms) {
    long long h = 0, m = 0, s = 0;
    char rest = 0;
    if (std::sscanf(hms.c_str(), "%lld:%lld:%lld%c", &h, &m, &s, &rest) != 3) return -1;
    return h * 3600 + m * 60 + s;
}

std::int64_t ShownTotalSeconds(HWND main) { return HmsSeconds(Hms(main, form1::Label3, form1::Label2, form1::Label1)); }

std::int64_t StoredTotalSeconds() {
    return HmsSeconds(ReadSetting(setting::kTotalHours).value_or("?") + ":" +
                      ReadSetting(setting::kTotalMinutes).value_or("?") + ":" +
                      ReadSetting(setting::kTotalSeconds).value_or("?"));
}

// Here the fourth conversion is required and must be the closing dot: "0 H 37 min. 42 s." gives
// 2262. An empty text gives -1, so a wait for a minimum length simply goes on until a duration is
// stored.
std::int64_t DurationSeconds(const std::string& duration) {
    long long h = 0, m = 0, s = 0;
    char rest = 0;
    if (std::sscanf(duration.c_str(), "%lld H %lld min. %lld s%c", &h, &m, &s, &rest) != 4 || rest != '.') return -1;
    return h * 3600 + m * 60 + s;
}

namespace {

// A figure too long for its room shows its beginning and an ellipsis; it still shows `whole`.
bool ShowsFigure(std::string_view shown, std::string_view whole) {
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    if (shown == whole) return true;
    // Without an ellipsis only the full text counts. With one, the part before it must begin the
    // whole figure: "12" and an ellipsis shows "12345" but not "13000".
    if (!shown.ends_with(kEllipsis)) return false;
    shown.remove_suffix(kEllipsis.size());
    return whole.starts_with(shown);
}

bool ShowsHms(std::string_view shown, std::string_view whole) {
    for (int part = 0; part < 3; ++part) {
        const size_t a = shown.find(':'), b = whole.find(':');
        if (!ShowsFigure(shown.substr(0, a), whole.substr(0, b))) return false;
        // Both texts must run out of colons at the same part, otherwise one has more figures than
        // the other.
        if ((a == std::string_view::npos) != (b == std::string_view::npos)) return false;
        if (a == std::string_view::npos) return true;
        shown.remove_prefix(a + 1);
        whole.remove_prefix(b + 1);
    }
    // Reached only when three parts matched and a colon still followed the third, which is no
    // h:m:s text.
    return false;
}

}  // namespace

std::string WaitHms(HWND main, int hours, int minutes, int seconds, const std::string& expected, Millis limit) {
    std::string seen;
    const bool shown = WaitUntil(
        [&] {
            seen = Hms(main, hours, minutes, seconds);
            return ShowsHms(seen, expected);
        },
        limit);
    // A shortened figure counts as shown, so success returns the expected text itself and the
    // caller's plain comparison holds; failure returns what was last seen.
    return shown ? expected : seen;
}

int HeightTwips(HWND window) {
    const RECT r = Rect(window);
    return win32::PxToTwips(r.bottom - r.top, win32::WindowDpi(window));
}

std::optional<std::string> HbText() { return ReadSetting(setting::kHbText); }

// The result has at least one field: an empty text gives one empty field, so taking the first is
// possible even when nothing is stored. A separator at the end adds an empty last field.
std::vector<std::string> Fields(const std::string& hbText) {
    std::vector<std::string> fields;
    const std::string separator = kSeparator;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = hbText.find(separator, start);
        fields.push_back(hbText.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return fields;
        start = at + separator.size();
    }
}

std::string WaitHbText(const std::function<bool(const std::string&)>& condition, Millis limit) {
    std::string seen;
    WaitUntil(
        [&] {
            seen = HbText().value_or("");
            return condition(seen);
        },
        limit);
    return seen;
}

// The duration is a fixed figure that does not grow, which lets a test expect an exact time.
Line DialUp(std::uint32_t durationMs, std::uint32_t sent, std::uint32_t received, std::uint32_t bps) {
    Line line;
    line.online = true;
    line.dialup = true;
    line.durationMs = durationMs;
    line.sent = sent;
    line.received = received;
    line.bps = bps;
    return line;
}

// The start is placed agoMs before the present tick count, so the duration grows by itself: 0
// begins now, 5000 began five seconds ago.
Line LiveDialUp(std::uint64_t agoMs, std::uint32_t session) {
    Line line = DialUp(0, 1000, 2000, 28800);
    line.connectedAt = GetTickCount64() - agoMs;
    line.session = session;
    return line;
}

std::int64_t ReportedSeconds(const Line& line) {
    const std::uint64_t age = GetTickCount64() - line.connectedAt + line.lastedMs;
    // The lag is compared before it is subtracted, as the unsigned difference would otherwise wrap
    // to a huge number. An age of 7900 ms with a lag of 500 gives 7 whole seconds.
    return age > line.lagMs ? static_cast<std::int64_t>((age - line.lagMs) / 1000) : 0;
}

// Judged by the visibility of the Shell_TrayWnd window, not by looking for the icon itself.
bool TrayIconShown() {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar != nullptr && Visible(taskbar);
}

// Ends the program in the middle of a carry. The filter first waits for the total's seconds to be
// written as 59, then counts later writes to the same key under whatever name; the write numbered
// kill, starting from 1, is the one chosen.
bool KillAtCarryWrite(const Process& program, int kill, std::string& why) {
    // The section's key as the program creates it for each write.
    const std::string timeKey =
        std::string("\\") + core::setting::kTotalSeconds.app + "\\" + core::setting::kTotalSeconds.section;
    bool at59 = false;
    int after = 0;
    return KillAtStoreWrite(
        program,
        [&](const StoreWrite& write) {
            if (!write.key.ends_with(timeKey)) return false;
            if (!at59) {
                // The write of 59 only arms the count and is not counted itself.
                at59 = write.name == core::setting::kTotalSeconds.key && write.value == "59";
                return false;
            }
            return ++after == kill;
        },
        20s, why);
}

void PointAtTray() {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar == nullptr) return;
    const RECT r = Rect(taskbar);
    SetCursorPos(r.right - 10, (r.top + r.bottom) / 2);
}

HWND WaitPopupMenu(const Process& program, Millis limit) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            // The windows are listed anew at each poll, since the menu's window may appear only
            // after the wait has begun.
            for (HWND w : program.Windows())
                if (ClassName(w) == kPopupMenuClass && Visible(w)) return (found = w) != nullptr;
            return false;
        },
        limit);
    return found;
}

bool PressCtrlA(HWND window) {
    SetForegroundWindow(window);
    // SendInput goes to whichever window has the foreground, so the keys are held back until this
    // one has it.
    if (!WaitUntil([&] { return GetForegroundWindow() == window; }, 5s)) return false;
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_CONTROL, 'A', 'A', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        // The first two events press Ctrl and A, the last two release A and then Ctrl, so no key
        // is left down.
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    return SendInput(4, keys, sizeof(INPUT)) == 4;
}

}  // namespace e2e::steps
