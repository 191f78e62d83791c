// A form's menus: the menu bar built from the model's menu table with its stable ids, the
// shortcuts as an accelerator table, the items' changes, and pop-up menus.
#include "platform/win32/toolkit/Win32Form.h"

#include <algorithm>
#include <cctype>

#include "platform/win32/Text.h"

namespace win32 {

namespace {

// "Ctrl+Q", "Ctrl+F4", "F1", "Shift+Del": the key and modifiers of a menu shortcut.
bool ParseShortcut(const std::string& text, ACCEL& accel) {
    accel = ACCEL{};
    accel.fVirt = FVIRTKEY;
    std::string rest = text;
    // Takes the modifiers off the front one at a time: "Ctrl+Shift+F4" loses "Ctrl", then "Shift",
    // and leaves "F4" as the key. An unknown modifier refuses the whole shortcut.
    for (;;) {
        const auto plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        std::string modifier = rest.substr(0, plus);
        for (char& c : modifier) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (modifier == "ctrl" || modifier == "control")
            accel.fVirt |= FCONTROL;
        else if (modifier == "shift")
            accel.fVirt |= FSHIFT;
        else if (modifier == "alt")
            accel.fVirt |= FALT;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    std::string key = rest;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
        // The virtual-key codes of letters and digits equal their upper-case ASCII codes, which is
        // why the key was put in upper case.
        accel.key = static_cast<WORD>(key[0]);
        return true;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Checking the digits first keeps std::stoi from throwing. F0 and F25 to F99 get this far and
    // are refused by the range test; F4 becomes VK_F1 + 3, which is VK_F4.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), digit)) {
        const int n = std::stoi(key.substr(1));
        if (n < 1 || n > 24) return false;
        accel.key = static_cast<WORD>(VK_F1 + n - 1);
        return true;
    }
    if (key == "DEL" || key == "DELETE") accel.key = VK_DELETE;
    else if (key == "INS" || key == "INSERT") accel.key = VK_INSERT;
    else if (key == "BKSP" || key == "BACKSPACE") accel.key = VK_BACK;
    else return false;
    return true;
}

}  // namespace

void FormWindow::PopupMenu(ui::Menu& menu) {
    if (hwnd_ == nullptr) return;
    Hold hold(*this);
    unique_hmenu popup(::CreatePopupMenu());
    if (!popup) return;
    // Not recorded: menuSlots_ describes the menu bar, and this menu's handles are gone when the
    // method returns.
    AppendItems(popup.get(), menu.Items(), false);
    if (::GetMenuItemCount(popup.get()) <= 0) return;
    POINT pt{};
    ::GetCursorPos(&pt);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(hwnd_);
    // TPM_RETURNCMD makes the call return the chosen item's id, or 0 when the menu is dismissed,
    // instead of sending a command.
    const int chosen = static_cast<int>(::TrackPopupMenuEx(popup.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                             pt.x, pt.y, hwnd_, nullptr));
    if (hwnd_ == nullptr) return;  // the form went away while the menu was open
    ::PostMessageW(hwnd_, WM_NULL, 0, 0);
    // The click runs from the message loop, not nested in whatever asked for the menu.
    if (chosen > 0) ::PostMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

// Fills both directions of the numbering. AppendItems and BuildAccelerators take ids from menuIds_
// and RaiseMenuClick goes back through menusById_, so this has to run before any of them.
void FormWindow::NumberMenus() {
    const std::vector<ui::Menu*> order = form_.MenusInTableOrder();
    for (std::size_t place = 0; place < order.size(); ++place) {
        const int id = ui::MenuIdAt(place);
        menuIds_[order[place]] = id;
        menusById_[id] = order[place];
    }
}

// The tab character puts the shortcut in the menu's right-hand column. This is display only; the
// key itself works through the accelerator table.
std::wstring FormWindow::MenuText(const ui::Menu& menu) const {
    std::string text = menu.Caption();
    if (!menu.Shortcut().empty()) text += "\t" + menu.Shortcut();
    return Utf8ToWide(text);
}

// Skips a hidden menu together with everything under it, so with record set none of those get a
// slot. Submenus are filled by recursion before they are attached.
void FormWindow::AppendItems(HMENU into, const std::vector<ui::Menu*>& items, bool record) {
    for (ui::Menu* m : items) {
        if (!m->Visible()) continue;
        // The item is appended at the end, so the count before adding it is its position: in a
        // menu that holds two items it gets 2. Hidden items take up no position.
        const UINT position = static_cast<UINT>(std::max(0, ::GetMenuItemCount(into)));
        if (m->IsSeparator()) {
            ::AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
        } else {
            const UINT flags = MF_STRING | (m->Enabled() ? MF_ENABLED : MF_GRAYED) | (m->Checked() ? MF_CHECKED : MF_UNCHECKED);
            const std::wstring text = MenuText(*m);
            if (!m->Items().empty()) {
                HMENU sub = ::CreatePopupMenu();
                AppendItems(sub, m->Items(), record);
                // Once attached, the submenu belongs to its parent and is destroyed with it. If
                // attaching fails, nothing else would free it.
                if (!::AppendMenuW(into, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) ::DestroyMenu(sub);
            } else {
                ::AppendMenuW(into, flags, static_cast<UINT_PTR>(menuIds_[m]), text.c_str());
            }
        }
        if (record) menuSlots_[m] = MenuSlot{into, position};
    }
}

void FormWindow::BuildMenuBar() {
    // The slots hold handles into the bar that is about to be replaced, so they must not outlive
    // it.
    menuSlots_.clear();
    unique_hmenu bar(::CreateMenu());
    if (bar) AppendItems(bar.get(), form_.MenuBar(), true);
    // With no visible items the handle becomes null, and SetMenu then takes the bar off the window
    // instead of leaving an empty row.
    if (bar && ::GetMenuItemCount(bar.get()) <= 0) bar.reset();
    ::SetMenu(hwnd_, bar.get());
    menuBar_ = std::move(bar);  // destroys the bar it replaces, now detached
    ::DrawMenuBar(hwnd_);
}

void FormWindow::MenuChanged(ui::Menu& menu, ui::Prop what) {
    if (hwnd_ == nullptr) return;
    // Showing or hiding an item shifts the positions of those after it, so the recorded slots are
    // rebuilt rather than patched.
    if (what == ui::Prop::Visible) {
        BuildMenuBar();
        return;
    }
    const auto slot = menuSlots_.find(&menu);
    if (slot == menuSlots_.end()) return;  // not in the bar: hidden, or under a hidden menu
    const auto [parent, position] = slot->second;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoW(parent, position, TRUE, &info);
    const bool wasSeparator = (info.fType & MFT_SEPARATOR) != 0;
    // A new caption can turn an item into a separator or back, which changing the string alone
    // would not do.
    if (what == ui::Prop::Text && wasSeparator != menu.IsSeparator()) {
        BuildMenuBar();
        return;
    }
    info = MENUITEMINFOW{};
    info.cbSize = sizeof info;
    // Declared out here because dwTypeData points into it until SetMenuItemInfoW has run.
    std::wstring text;
    if (what == ui::Prop::Text) {
        text = MenuText(menu);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text.data();
    } else if (what == ui::Prop::Checked || what == ui::Prop::Enabled) {
        info.fMask = MIIM_STATE;
        // MIIM_STATE replaces the whole state, so both halves are given whichever one changed.
        // Graying a checked item with MFS_GRAYED alone would also clear its tick.
        info.fState = (menu.Enabled() ? MFS_ENABLED : MFS_GRAYED) | (menu.Checked() ? MFS_CHECKED : MFS_UNCHECKED);
    } else {
        return;
    }
    ::SetMenuItemInfoW(parent, position, TRUE, &info);
    // The bar is always on screen and must be redrawn; a drop-down is drawn when it opens.
    if (parent == menuBar_.get()) ::DrawMenuBar(hwnd_);
}

// Takes in hidden and disabled items too. RaiseMenuClick decides at the key press whether the item
// may act, so such changes need no new table.
void FormWindow::BuildAccelerators() {
    std::vector<ACCEL> table;
    for (const auto& [menu, id] : menuIds_) {
        ACCEL accel{};
        if (menu->Shortcut().empty() || !ParseShortcut(menu->Shortcut(), accel)) continue;
        accel.cmd = static_cast<WORD>(id);
        table.push_back(accel);
    }
    // An accelerator table cannot be created with no entries, so a form without usable shortcuts
    // holds null.
    accel_.reset(table.empty() ? nullptr : ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

// Checks the model again on arrival, because a command posted by PopupMenu may find its item
// disabled by then. Unknown ids, separators and items that open a submenu raise nothing.
void FormWindow::RaiseMenuClick(int id, bool fromAccelerator) {
    const auto found = menusById_.find(id);
    if (found == menusById_.end()) return;
    ui::Menu& menu = *found->second;
    if (!menu.Enabled() || menu.IsSeparator() || !menu.Items().empty()) return;
    if (fromAccelerator) {
        // A shortcut works while its item could be chosen: shown, and under enabled menus.
        if (!menu.Visible()) return;
        for (const ui::Menu* p = menu.Parent(); p != nullptr; p = p->Parent())
            if (!p->Enabled()) return;
    }
    menu.RaiseClick();
}

}  // namespace win32
