// What the tray behaviour asks of the system, said as what it wants done: put the icon in the
// notification area or take it out, change its tip, show a balloon notice from it, hear the window's messages, take Close off the system menu,
// draw the window flying into the tray. The logic over it lives in shell/; platform/win32
// implements it (and holds every Windows number), and the unit tests replace it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shell {

// The notification icon as the program fills it in.
struct TrayIcon {
    std::uintptr_t window = 0;  // the window that hears the icon's mouse messages
    std::uint32_t id = 0;       // the icon's mouse messages carry these 32 bits as the icon's id
    std::uintptr_t icon = 0;
    std::string tip;            // shown up to its first NUL
};

// What a mouse message on the icon says, as far as the tray cares.
enum class IconMouse { Other, LeftDoubleClick, RightButtonDown };

// One message of a watched window, read by the system layer. Every message is passed on, as the
// window's classic procedure saw them: a message counts for the icon by its id alone.
struct WindowNotice {
    std::uint32_t iconId = 0;     // the low 32 bits of the message's first parameter
    IconMouse mouse = IconMouse::Other;
    bool taskbarCreated = false;  // the shell was started again and has forgotten every icon
};

// Sees the messages of a watched window that can be the icon's (a mouse notice of an icon, or
// the shell's restart), before the window's own procedure does; any other message would leave
// the tray as it is.
using WindowHook = std::function<void(const WindowNotice&)>;

class TrayOs {
public:
    virtual ~TrayOs() = default;
    // Puts the icon in the notification area, its mouse messages going to icon.window.
    virtual bool AddIcon(const TrayIcon& icon) = 0;
    virtual bool RemoveIcon(const TrayIcon& icon) = 0;
    // Gives the icon in the notification area its new tip.
    virtual bool ModifyIcon(const TrayIcon& icon) = 0;
    // A balloon notice from the icon: a title and a text, with the information icon.
    virtual bool ShowBalloon(const TrayIcon& icon, const std::string& title, const std::string& text) = 0;
    // Puts hook in front of the window's procedure, which still receives every message after it.
    // Returns a token for the watch (0 when the window could not be watched).
    virtual std::uintptr_t WatchWindow(std::uintptr_t window, WindowHook hook) = 0;
    // Ends the watch the token stands for: the window's procedure alone hears its messages again.
    virtual void StopWatching(std::uintptr_t window, std::uintptr_t previous) = 0;
    // Takes Close and the separator before it off the window's system menu.
    virtual void RemoveCloseItems(std::uintptr_t window) = 0;
    // Draws the window's caption flying into the notification area; nothing where there is none.
    virtual void AnimateIntoTray(std::uintptr_t window) = 0;
};

// The choices behind RemoveCloseItems and AnimateIntoTray, apart from the system so they can
// be tested without it.

// The positions to remove, in order, from a system menu whose items are Close where closeAt is
// true: Close and the item before it. Close is looked for from the end (some systems add items
// after it); a menu without it loses its last two items.
std::vector<int> CloseItemPositions(const std::vector<bool>& closeAt);

// Where the notification area is among the taskbar's children, given their class names in
// order: the first whose name holds "TrayNotifyWnd"; -1 when none does.
int NotificationAreaIndex(const std::vector<std::string>& taskbarChildClasses);

}  // namespace shell
