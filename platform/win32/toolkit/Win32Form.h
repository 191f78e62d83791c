// A loaded form's window and the peers of its controls. Internal to the backend.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/toolkit/Win32Backend.h"
#include "platform/win32/Win32Dpi.h"
#include "ui/Form.h"

namespace win32 {

class FormWindow;

// Posted to a form to bring a control's window up to date once per burst of changes: a list
// view's row count, a text box's text and selection.
constexpr UINT kMsgSync = WM_APP + 1;

// The colour a model colour stands for; `fallback` is the system colour index for kDefaultColor.
// Peers pass the model's colours through ResolveColors (ColorResolution.h) first.
COLORREF ColorOf(ui::Color color, int fallback);
// Whether the user has a high-contrast scheme on; the forms' windows tell it when the setting or
// the system's colours change, and repaint.
bool HighContrastOn();
void HighContrastMayHaveChanged();

// The peer of one control. Controls with a window of their own keep it here.
class ControlWindow : public ui::ControlPeer {
public:
    ControlWindow(FormWindow& form, ui::Control& control, int id) : form_(form), control_(control), id_(id) {}
    ~ControlWindow() override = default;

    // Creates the child window, if the kind has one.
    virtual void Create() {}
    // Keeps the form alive while the change is carried out, then lets OnChanged do it.
    void Changed(ui::Prop what) final;

    // Notifications from the form's window procedure.
    virtual void OnCommand(int /*code*/) {}
    virtual LRESULT OnNotify(NMHDR* /*header*/) { return 0; }
    // A brush for WM_CTLCOLOR*, or null for the default.
    virtual HBRUSH OnColor(HDC /*dc*/) { return nullptr; }
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}
    // The form passes on what the control posted to itself (kMsgSync).
    virtual void OnPosted() {}
    // Places, shows and enables the window as the model says; used after creation and DPI changes.
    virtual void Layout();
    // For a label that grows from one edge: the twips its whole text takes at its own font, and
    // whether what it shows is cut; -1 and false for the rest.
    virtual int WholeWidth() const { return -1; }
    virtual bool Cut() const { return false; }

    HWND hwnd() const { return hwnd_.get(); }
    ui::Control& control() const { return control_; }
    int id() const { return id_; }
    // Drops the window without destroying it: the form's destruction takes its children along.
    void Forget() { (void)hwnd_.release(); }

protected:
    virtual void OnChanged(ui::Prop what);
    HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle);
    virtual void Place();
    void ApplyVisible();
    void ApplyEnabled();
    void ApplyFont();
    void ApplyText();
    // Gives the window its text; a kind whose window paints at once when its text is set may
    // defer the paint instead.
    virtual void PutText(const std::wstring& text);
    // What the window shows of the model's caption or text.
    virtual std::wstring WindowText() const;
    HFONT CurrentFont() const;
    // The room in pixels that the control's text has where the control draws it; a cx of 0 means
    // the text is not fitted (input boxes scroll, long texts wrap, hidden controls wait).
    virtual SIZE TextRoom() const { return SIZE{0, 0}; }
    // The text as it is measured: "&" marks an access key in captions.
    virtual bool CaptionWithAccessKey() const { return true; }
public:
    // Fonts do not scale in step with boxes (whole pixels, hinting, a substitute face, another
    // language's words): the control's font shrinks, to kSmallestFontShare of its size at most,
    // until its text fits TextRoom. Sends the font when it changed.
    void FitFont();
    // Under a high-contrast scheme the system's controls draw as the classic ones do, in the
    // scheme's colours; without one they keep their visual style, untouched.
    virtual void FollowContrast();

protected:

    FormWindow& form_;
    ui::Control& control_;
    int id_;
    unique_hwnd hwnd_;
    int smaller_ = 0;  // pixels taken off the font's height so that the text fits
    bool classic_ = false;  // FollowContrast took the window's visual style away
};

class FormWindow : public ui::FormPeer {
public:
    // Held while code that may unload the form runs: the window object then outlives the call,
    // and is deleted when the last hold ends.
    class Hold {
    public:
        explicit Hold(FormWindow& window) : window_(window) { ++window_.depth_; }
        ~Hold() {
            if (--window_.depth_ == 0 && window_.disposed_) delete &window_;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        FormWindow& window_;
    };

    FormWindow(Win32Backend& backend, ui::Form& form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void Create();
    // Destroys the window and deletes this object once no message of the window is being handled.
    void Dispose();

    void Changed(ui::FormProp what) override;
    void Refresh() override;
    void PopupMenu(ui::Menu& menu) override;
    std::uintptr_t Handle() const override { return reinterpret_cast<std::uintptr_t>(hwnd_); }
    std::uintptr_t IconHandle() const override { return reinterpret_cast<std::uintptr_t>(smallIcon_); }

    HWND hwnd() const { return hwnd_; }
    ui::Form& form() const { return form_; }
    Win32Backend& backend() const { return backend_; }
    HACCEL Accelerators() const { return accel_.get(); }
    UINT Dpi() const { return dpi_; }
    int Px(int twips) const;
    // In pixels at the form's DPI, from pixels at 100 %.
    int Scaled(int px96) const { return ::MulDiv(px96, static_cast<int>(dpi_), kDefaultDpi); }
    // The twips an auto-sized control may take from `from` in the direction it grows (+1 right,
    // -1 left) before it reaches a visible neighbour in its container that shares its rows, or
    // the inside of its frame.
    int RoomBeside(const ui::Control& control, int from, int direction) const;
    // After a label's text or font changed: its facing neighbours that it now crosses, or that
    // are cut and may have more room, take their size again.
    void RefitBeside(const ui::Control& control);
    // The window's outer size in pixels: the form's size, or what holds its client area.
    SIZE OuterPx() const;
    HICON BigIcon() const { return bigIcon_; }
    HBRUSH BackgroundBrush() const;
    // A control's rectangle in the form's client area, in pixels; frames hold their children.
    RECT PixelRect(const ui::Control& control) const;
    // Visible or enabled as the model says, and so is every frame that holds it.
    bool ShownInModel(const ui::Control& control) const;
    bool EnabledInModel(const ui::Control& control) const;
    // The controls that a frame holds, to follow it when it moves, hides or is disabled.
    void ForEachHeldBy(const ui::Control& frame, void (ControlWindow::*fn)());

    void MenuChanged(ui::Menu& menu, ui::Prop what);
    void TimerChanged(ui::Timer& timer, int id);
    void InvalidateLines();
    void PostSync(int id);
    void FocusChanged(HWND child);
    // Tab and Shift+Tab: the next control in the tab order that takes the focus.
    bool MoveFocus(bool backwards);
    // A key down anywhere in the form, first to the form's KeyDown; true when it took the key.
    bool FormKeyDown(int keyCode, int modifiers);
    // An arrow key on an option button: the next (or previous) option of the group takes the
    // focus and is selected, as a click on it does. False when `focus` is no option button.
    bool ArrowInGroup(HWND focus, bool backwards);
    // Space or Enter on a label that Tab stops at: its Click. False for any other window.
    bool PressLabel(HWND focus);
    // Alt and an access key. A label's puts the focus in the control after it in the tab order
    // that takes it, as the classic toolkit does; an option button's focuses and selects it. The
    // first shown, enabled label or option with the key in the tab order wins; false when none
    // has it (a button's key is left to the dialog manager, which presses it).
    bool TakeAccessKey(wchar_t key);
    // Whether Tab stops at the control's window: one the user types into or chooses, shown,
    // enabled, not read-only, and inside the form's client area.
    bool IsTabStop(HWND child) const;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnPowerBroadcast(WPARAM event);
    void OnColorsChanged(bool forward);
    LRESULT OnColor(HDC dc, HWND child, UINT msg);
    void OnPaint();
    void OnMove();
    void OnSize();
    void OnMinMaxInfo(MINMAXINFO& info);
    void OnActivate(bool active);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    LRESULT DefaultButtonId();
    void PressCancel();
    void RaiseMenuClick(int id, bool fromAccelerator);

    void CreateWindowForForm();
    void PlaceNewWindow();
    // Puts the window's top left corner at `place` (pixels) with the form's outer size, fitted on
    // the screens when `fit` says so, and tells the form the size it shows.
    void ShowAt(POINT place, bool fit);
    // The least outer size, in pixels, that the window may be fitted to: its own for a fixed
    // border.
    SIZE LeastOuterPx(SIZE outer) const;
    // Where the window shows becomes the form's place: the user moved it, or the system chose.
    void TakeShownPlace();
    void CreateControls();
    void LoadIcons();
    void ApplyPlace();
    void ApplyVisible();
    HWND FirstTabStop() const;
    // The windows Tab stops at, in the form's tab order.
    std::vector<HWND> TabStops() const;
    ControlWindow* PeerOf(HWND child) const;
    ControlWindow* PeerOfId(int id) const;
    ControlWindow* PeerOfControl(const ui::Control& control) const;

    // Menus.
    void NumberMenus();
    void BuildMenuBar();
    void AppendItems(HMENU into, const std::vector<ui::Menu*>& items, bool record);
    std::wstring MenuText(const ui::Menu& menu) const;
    void BuildAccelerators();

    Win32Backend& backend_;
    ui::Form& form_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = kDefaultDpi;
    std::vector<std::unique_ptr<ControlWindow>> peers_;  // by control index; null for none
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    unique_hicon ownBigIcon_, ownSmallIcon_;
    unique_hmenu menuBar_;
    unique_haccel accel_;
    struct MenuSlot {
        HMENU parent = nullptr;
        UINT position = 0;
    };
    std::unordered_map<const ui::Menu*, MenuSlot> menuSlots_;
    std::unordered_map<const ui::Menu*, int> menuIds_;
    std::unordered_map<int, ui::Menu*> menusById_;
    HWND savedFocus_ = nullptr;
    bool moving_ = false;   // our own moves are not the user's
    // Where the window shows (fitted on a screen, it may differ from the form's place), and the
    // form's place that it shows there.
    POINT shownAt_{};
    int shownLeft_ = 0, shownTop_ = 0;
    int depth_ = 0;         // messages of this window being handled, nested
    bool disposed_ = false;
};

// Creates the peer for a control of any kind; null for kinds that need none (ControlWindow.cpp).
std::unique_ptr<ControlWindow> MakePeer(FormWindow& form, ui::Control& control, int id);

}  // namespace win32
