// The toolkit's seam to a windowing system. Forms and controls are plain values; a backend
// (platform/win32) gives a loaded form a real window and each control a peer that mirrors the
// model. Unit tests run with no backend at all, or with recording peers of their own.
#pragma once

#include <cstdint>

namespace ui {

class Form;
class Menu;

// What changed on a control, so a peer updates only that.
enum class Prop {
    Text,       // caption or text
    Place,      // left, top, width, height (or the ends of a line)
    Visible,
    Enabled,
    ForeColor,
    BackColor,
    Font,
    Checked,    // menu check mark
    Value,      // option button selected
    MaxLength,
    Locked,
    Selection,  // text box selection start and length
    Interval,   // timer
    Columns,    // list view columns (count or text)
    Items,      // list view rows (count or any text)
    Command,    // media control command to carry out
    Focus,      // the program moved the input focus here
    Bars,       // chart bars
    Axis,       // chart value axis
    EmptyText,  // chart text shown when it has no bars
    Accessible, // chart: the name or description accessibility clients read
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Changed(Prop what) = 0;
};

// Front: the window comes to the front and takes the focus, restored when it was minimised.
// Enabled: the window takes input or not (Form::Enabled). Owner: the window is owned by its modal
// owner's window (Form::ModalOwner), so it stays above it.
enum class FormProp { Caption, Place, Visible, Menu, Front, Enabled, Owner };

class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void Changed(FormProp what) = 0;
    virtual void Refresh() = 0;
    virtual void PopupMenu(Menu& menu) = 0;
    virtual std::uintptr_t Handle() const = 0;
    virtual std::uintptr_t IconHandle() const = 0;
};

// Creates and destroys the windows of a form. A form calls it when it is loaded and unloaded.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void CreateForm(Form& form) = 0;   // window and controls, hidden; sets the peers
    virtual void DestroyForm(Form& form) = 0;  // clears the peers
};

// The one backend of the running program; none under unit tests.
void SetBackend(Backend* backend);
Backend* GetBackend();

}  // namespace ui
