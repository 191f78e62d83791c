// A form: a window with its controls and menus as fields. It is loaded once before it is first
// shown, or when one of its controls is touched (then hidden); unloading runs its Unload handler,
// drops its window and brings every control back to its design value for the next load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/App.h"
#include "ui/Controls.h"
#include "ui/Peer.h"

namespace ui {

// Key codes and modifier masks of KeyDown, as the classic toolkit numbered them (the Windows
// virtual-key codes).
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

enum class BorderStyle { FixedSingle, FixedDialog, Sizable };
enum class StartPosition { Manual, CenterScreen, WindowsDefault };
// The system's notices of sleep: about to sleep, and awake again.
enum class PowerChange { Suspending, Resumed };

// The ids a backend gives a form's windows and menu items, as the Windows layer numbers them and
// the end-to-end tests find them: a control's window kFirstControlId + its place in the form's
// Controls(), a menu item kFirstMenuId + its place in MenusInTableOrder() (separators and hidden
// menus counted).
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstMenuId = 40001;
constexpr int ControlIdAt(std::size_t place) { return kFirstControlId + static_cast<int>(place); }
constexpr int MenuIdAt(std::size_t place) { return kFirstMenuId + static_cast<int>(place); }

// A window's design values; a form names those that differ from these defaults.
struct FormDesign {
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;  // twips, outer size
    BorderStyle border = BorderStyle::FixedSingle;
    bool maxButton = false;
    bool minButton = true;
    bool showInTaskbar = true;
    bool programIcon = true;  // the program's icon, else the toolkit's default icon
    StartPosition start = StartPosition::WindowsDefault;
    bool clientSize = false;  // width and height are the client area's, not the window's
    // A sizable form's smallest size (as width and height count it), twips; 0: the system's.
    int minWidth = 0, minHeight = 0;
    // Its Load runs on the model alone and the window is made after it, from what the Load left
    // (then `WindowMade` runs): a window that exists answers at once, however long the Load.
    bool windowAfterLoad = false;
};

class Form {
public:
    explicit Form(std::string name);
    // A window of the program `app` runs: it leaves with the others when the program quits.
    Form(std::string name, App& app);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    const std::string& Name() const { return name_; }

    const std::string& Caption() const { return d_.caption; }
    void SetCaption(std::string caption);
    int Left() const { return d_.left; }
    int Top() const { return d_.top; }
    int Width() const { return d_.width; }
    int Height() const { return d_.height; }
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    // The backend reports a move by the user without notifying back.
    void UserMoved(int left, int top) { d_.left = left; d_.top = top; }
    // The backend reports a size given by the user (a sizable border), then runs Resize.
    void UserSized(int width, int height) {
        d_.width = width;
        d_.height = height;
        fitted_ = false;
        if (Resize) Resize();
    }
    // The size the window shows, as Width and Height count it: theirs, unless the backend shows
    // the window smaller so that it fits on the screen. A layout follows it; Width and Height stay
    // what the program set or the user gave, which is what a form remembers.
    int ShownWidth() const { return fitted_ ? shownWidth_ : d_.width; }
    int ShownHeight() const { return fitted_ ? shownHeight_ : d_.height; }
    // The backend reports the size the window shows (Width and Height when it shows them), and
    // runs Resize when the shown size changed.
    void ShownSize(int width, int height);

    bool IsLoaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    // Loads the form, hidden, when it is not loaded: creates its window and runs Load (for a
    // form designed `windowAfterLoad`, runs Load, then creates its window and runs WindowMade).
    void EnsureLoaded();
    // Not modal. Loads first; showing a visible form only repaints it.
    void Show();
    // Shows the form above `owner`, which takes no input until this form hides or unloads; then
    // the owner takes input again and, when it is shown, comes to the front. A form shown modal
    // to another stays modal to it until then.
    void ShowModal(Form& owner);
    void Hide();
    // Shows the form and brings its window to the front, as a second open of a window does; a
    // form shown modal over it comes to the front above it.
    void BringToFront();
    // Takes input: no form is shown modal over it.
    bool Enabled() const { return modalChild_ == nullptr; }
    // The form this one is shown modal over; nullptr when it is not shown modal.
    Form* ModalOwner() const { return modalOwner_; }
    // Runs Unload, drops the window and restores the design values. Nothing when not loaded. A
    // form shown modal over this one unloads first.
    void UnloadForm();
    void Refresh();
    void PopupMenu(Menu& menu);

    std::uintptr_t hWnd() const;
    std::uintptr_t Icon() const;

    std::function<void()> Load;
    // A `windowAfterLoad` form's window exists (without a backend: its Load has run), unless its
    // Load unloaded it again.
    std::function<void()> WindowMade;
    std::function<void()> Unload;
    // The user gave the form another size; its controls may take the room.
    std::function<void()> Resize;
    // A key pressed anywhere in the form, before the control that has the focus sees it (the
    // classic KeyPreview): a handler that sets keyCode to 0 takes the key. `shift` holds the
    // modifier masks.
    std::function<void(int& keyCode, int shift)> KeyDown;
    // The computer is about to sleep, or has woken up.
    std::function<void(PowerChange)> Power;
    void RaisePower(PowerChange change) {
        if (Power) Power(change);
    }
    // Answers the key code to go on with, 0 when KeyDown took the key.
    int RaiseKeyDown(int keyCode, int shift) {
        if (KeyDown) KeyDown(keyCode, shift);
        return keyCode;
    }

    const FormDesign& GetDesign() const { return d_; }
    FormDesign& Design() { return d_; }
    const std::vector<Control*>& Controls() const { return controls_; }
    // The control or menu named `name`; nullptr when the form has none.
    Control* Find(std::string_view name) const;
    // A menu item of this form that another object brings once the form's design is done (a
    // window's own item in the main menu): it goes into `after`'s menu (the menu bar when `after`
    // is a top menu) right after `after`, a reload brings it back as it is now, and it leaves the
    // menus when it is destroyed. Before the form is loaded.
    void InsertMenuItem(Menu& item, Menu& after);
    // The id of `control`'s window (ControlIdAt), and of `menu` as an item (MenuIdAt); -1 when it
    // is not this form's.
    int ControlId(const Control& control) const;
    int MenuId(const Menu& menu) const;
    const std::vector<Menu*>& MenuBar() const { return menuBar_; }
    // Every menu as the menu tables read top to bottom: each top menu, then its items depth
    // first. Backends number menu items in this order.
    std::vector<Menu*> MenusInTableOrder() const;
    // The order in which Tab walks the controls: those the design names first, then the others
    // in the controls' order. Which of them take the focus is the backend's business.
    const std::vector<Control*>& TabOrder() const { return tabOrder_; }
    // The option an arrow key selects from `from`: the next option button of the form's group in
    // the tab order (the previous one with `backwards`), round the end, passing over those that
    // are hidden or disabled, or held by a hidden or disabled frame. nullptr when there is no other.
    OptionButton* NextOption(const OptionButton& from, bool backwards) const;

    FormPeer* peer = nullptr;

protected:
    // Derived forms add their menu bar's top menus in order, then call EndDesign once every
    // control holds its design value.
    void AddMenu(Menu& menu) { menuBar_.push_back(&menu); }
    // The window's design values, set once, first thing in a derived form's constructor.
    void DesignForm(FormDesign design) { d_ = std::move(design); }
    // Where the layout reads otherwise than the controls' order: these go first, in this order.
    void SetTabOrder(const std::vector<Control*>& first);
    void EndDesign();

private:
    friend class Control;
    friend class App;
    void PlaceBeforeWindow();
    friend class Menu;
    // A menu item brought by InsertMenuItem is destroyed: it leaves the form.
    void Forget(Menu& item);
    void Register(Control& c);
    void Notify(FormProp what);
    // Ends the modal state: the owner takes input again. Answers the owner it had.
    Form* ReleaseOwner();

    std::string name_;
    App* app_ = nullptr;  // the app whose windows this form is one of, if any
    FormDesign d_;
    FormDesign design_;
    std::vector<Props> designProps_;
    std::vector<Control*> controls_;
    std::vector<Menu*> menuBar_;
    bool designEnded_ = false;  // later controls are brought by others (InsertMenuItem)
    std::vector<Control*> tabOrder_;
    bool loaded_ = false;
    bool loading_ = false;
    bool visible_ = false;
    Form* modalOwner_ = nullptr;
    Form* modalChild_ = nullptr;
    bool fitted_ = false;  // the window shows another size than Width and Height
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace ui
