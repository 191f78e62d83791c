// The toolkit's Windows backend: every loaded ui::Form gets a top-level window, every control a
// child window (or, for lines, timers and menus, the form's own painting, timers and menu bar).
//
// Stable ids, for whoever drives the program from outside, numbered by the toolkit
// (ui::ControlIdAt, ui::MenuIdAt; ui::Form::ControlId and MenuId answer them for a field):
//  - a control's child window has the id 100 + its index in Form::Controls();
//  - menu items are numbered 40001, 40002, ... in the order of the menu bar read top to bottom
//    (each top menu, then its items, depth first; separators and invisible menus count too), so
//    the n-th row of a form's menu table has the id 40000 + n.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/win32/Handles.h"
#include "ui/Form.h"

namespace win32 {

// The folder of the running program, without a trailing separator.
std::wstring ModuleFolder();

class FormWindow;

class Win32Backend : public ui::Backend {
public:
    explicit Win32Backend(HINSTANCE instance);
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    void CreateForm(ui::Form& form) override;
    void DestroyForm(ui::Form& form) override;

    // The window of the first form loaded, the program's main window; null when it is gone.
    HWND MainWindow() const;
    // Gives the main window no taskbar button, now and from then on.
    void HideMainFromTaskbar();

    // Menu shortcuts, then Tab, Enter and Esc, for the form that owns the message's window.
    // True when the message was handled and must not be dispatched again.
    bool PreTranslate(MSG& msg);

    HINSTANCE Instance() const { return instance_; }

    // Shared, cached resources.
    // `smaller` pixels below the font's own height at dpi: a text too wide for its box shrinks.
    HFONT Font(const ui::Font& font, UINT dpi, int smaller = 0);
    // The font's own height in pixels at dpi.
    static int FontPixels(const ui::Font& font, UINT dpi);
    // A memory DC for measuring text with `font` selected: the figures of a window's DC at the
    // same font, without a window's DC to fetch and the display's font set-up behind it each time
    // a text changes. The font stays selected until another is asked for: each selection costs
    // the system a look at the display's font defaults.
    HDC MeasuringDc(HFONT font);
    HBRUSH Brush(COLORREF color);
    // A hidden top-level window: windows it owns get no taskbar button.
    HWND HiddenOwner();
    // Carries out a media command through MCI32.OCX; silent when the DLL is missing or not ours.
    void MediaCommand(const std::string& fileName, const std::string& command);

    // Called by a form window as its window goes away for good.
    void Retired(FormWindow& window);

private:
    FormWindow* Find(HWND hwnd) const;

    HINSTANCE instance_;
    std::unordered_map<ui::Form*, FormWindow*> forms_;
    ui::Form* main_ = nullptr;
    bool mainHidden_ = false;
    std::map<std::tuple<std::string, int, bool, bool>, unique_hfont> fonts_;  // by face, pixels, bold, underline
    std::map<COLORREF, unique_hbrush> brushes_;
    unique_hdc measuring_;
    HFONT measuringFont_ = nullptr;  // selected in measuring_; fonts_ keeps it alive
    unique_hwnd owner_;
    unique_hmodule mci32_;
    bool mci32Tried_ = false;
};

}  // namespace win32
