// Controls as plain objects: each holds its properties as values and mirrors changes to its peer.
// Assigning a caption or text that differs from the present one runs the control's Change handler
// at once, nested inside the assignment; assigning the present value runs nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/Peer.h"

namespace ui {

// The mouse buttons MouseDown names, as the classic toolkit numbered them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

class Form;

// A statement that cannot be carried out: an absent row or column, a duplicate key, a number
// that does not convert. Handlers that skip failing statements catch exactly this.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs one statement of a handler that skips failing statements, and goes on.
template <class F>
void Skip(F&& statement) {
    try {
        statement();
    } catch (const Error&) {
    }
}

using Color = std::uint32_t;  // 0x00BBGGRR, as COLORREF
constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
// Colours that are not RGB values.
constexpr Color kDefaultColor = 0xFF000000;    // the control's usual colour
constexpr Color kHighlightColor = 0xFF00000D;  // the system's highlight colour
constexpr Color kButtonFaceColor = 0xFF00000F; // the system's button-face colour

struct Font {
    std::string name;  // empty: the form's default font
    double size = 0;   // points
    bool bold = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// The setters' one rule: a property takes a value, and its peer is told, only when it changes.
// True when it changed.
template <class T>
bool AssignIfChanged(T& property, T value) {
    if (property == value) return false;
    property = std::move(value);
    return true;
}

enum class Align { Left, Right, Center };

enum class Kind { Label, TextBox, Button, OptionButton, Frame, Line, PictureBox, Timer, Menu, ListView, MediaControl, Chart };

// Every property a control of any kind may have. One value type keeps the design snapshot of a
// form (restored when it is loaded again after an unload) a plain copy.
struct Props {
    std::string text;  // caption or text
    int left = 0, top = 0, width = 0, height = 0;  // twips; a line's ends are x1,y1,x2,y2 below
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
    bool enabled = true;
    Color foreColor = kDefaultColor;
    Color backColor = kDefaultColor;
    Font font;
    Align align = Align::Left;
    bool autoSize = false;
    bool transparent = false;  // paints no background
    bool wordWrap = false;
    bool multiLine = false;
    bool vScroll = false;
    bool locked = false;
    bool border = true;        // text boxes: the sunken border
    bool checked = false;      // menus
    bool value = false;        // option buttons
    bool tabStop = false;      // labels: Tab stops at it while it shows; Enter and Space click it
    bool isDefault = false;    // buttons: Enter presses it
    bool isCancel = false;     // buttons: Esc presses it
    bool insideSolid = false;  // lines: drawn inside
    int borderWidth = 1;       // lines
    int maxLength = 0;         // text boxes; 0 is no limit
    int selStart = 0, selLength = 0;  // text boxes, in bytes of the UTF-8 text
    int interval = 0;          // timers, milliseconds
    std::string shortcut;      // menus: "Ctrl+Q", "Ctrl+F4", "F1", ...
    std::string fileName;      // media control
    std::string command;       // media control: the last command given
};

// The most of a caption that a control's window shows. More never fits on a screen, and a window
// given a megabyte of text (a damaged setting, say) spends seconds on every measure and paint. A
// longer caption shows its first kMaxShownChars - 1 characters and "…"; the model keeps it whole.
// Text boxes show their whole text: it is theirs to edit.
inline constexpr int kMaxShownChars = 1024;
std::string ShownCaption(const std::string& caption);

// The access key of a caption: the character after a lone "&" ("&&" shows one "&"), as its UTF-8
// bytes; empty when the caption has none.
std::string AccessKey(const std::string& caption);
// A caption as it reads: without its access-key mark ("&&" reads as one "&").
std::string WithoutAccessKey(const std::string& caption);

class Control {
public:
    Control(Form& owner, std::string name, Kind kind);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    Form& Owner() const { return owner_; }
    // The frame that holds this control; its place is then relative to the frame.
    Control* Container() const { return container_; }
    void SetContainer(Control* frame) { container_ = frame; }

    int Left() const { return p_.left; }
    int Top() const { return p_.top; }
    int Width() const { return p_.width; }
    int Height() const { return p_.height; }
    void Move(int left, int top, int width, int height);
    bool Visible() const { return p_.visible; }
    void SetVisible(bool v);
    bool Enabled() const { return p_.enabled; }
    void SetEnabled(bool e);
    Color ForeColor() const { return p_.foreColor; }
    void SetForeColor(Color c);
    Color BackColor() const { return p_.backColor; }
    void SetBackColor(Color c);
    const ui::Font& GetFont() const { return p_.font; }
    void SetFont(const ui::Font& f);
    void SetFocus();

    // Everything at once: read by peers and by the design snapshot.
    const Props& Properties() const { return p_; }
    // Design time: sets properties without loading the form, notifying or running handlers.
    Props& Design() {
        TextChanged();
        return p_;
    }
    // Design time: the caption or text and the place at once; the rest through the result.
    Props& Design(std::string text, int left, int top, int width, int height);
    // The peer's measure of an auto-sized control: the model learns the place and size the peer
    // has already given it, so nothing is notified.
    void PeerSized(int left, int width, int height) {
        p_.left = left;
        p_.width = width;
        p_.height = height;
    }
    // Back to the design values when the form is loaded again after an unload.
    virtual void Restore(const Props& p) {
        p_ = p;
        TextChanged();
    }
    // A number that changes whenever the caption or text may have changed, and that no other
    // text of any control ever had: a conversion of the text may be kept under it.
    std::uint64_t TextSerial() const { return textSerial_; }

    ControlPeer* peer = nullptr;

protected:
    void Touch();  // loads the owning form, hidden, when it is not loaded
    void Notify(Prop what);
    // Assigns the caption or text; runs change when it differs.
    void AssignText(std::string text, const std::function<void()>& change);
    void TextChanged();

    Props p_;

private:
    Form& owner_;
    std::string name_;
    Kind kind_;
    Control* container_ = nullptr;
    std::uint64_t textSerial_ = 0;
};

class Label : public Control {
public:
    Label(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Label) {}
    const std::string& Caption() const { return p_.text; }
    void SetCaption(std::string&& caption) { AssignText(std::move(caption), Change); }
    // A caption kept elsewhere is copied only when it differs: the 1 ms tick sets the same texts
    // again and again.
    void SetCaption(const std::string& caption) {
        Touch();
        if (caption != p_.text) AssignText(std::string(caption), Change);
    }
    void SetCaption(const char* caption) { SetCaption(std::string(caption)); }
    std::function<void()> Change;
    std::function<void()> Click;
    void RaiseClick() { if (Click) Click(); }
};

class TextBox : public Control {
public:
    TextBox(Form& owner, std::string name) : Control(owner, std::move(name), Kind::TextBox) {}
    const std::string& Text() const { return p_.text; }
    // Cuts to the maximum length; sets the selection to 0, 0; runs Change when the text differs.
    void SetText(std::string text);
    int MaxLength() const { return p_.maxLength; }
    void SetMaxLength(int n);
    bool Locked() const { return p_.locked; }
    void SetLocked(bool l);

    int SelStart() const { return p_.selStart; }
    // A start beyond the end stops at the end; the selection becomes empty.
    void SetSelStart(int start);
    int SelLength() const { return p_.selLength; }
    // Clamped to what lies between the start and the end of the text.
    void SetSelLength(int length);
    std::string SelText() const;

    // What the user typed or pasted: the text the edit control now holds, with the caret.
    void UserEdited(std::string text, int caret);
    // A typed character; returns the code to use, 0 when KeyPress discarded it.
    int RaiseKeyPress(int keyAscii);
    void RaiseGotFocus() { if (GotFocus) GotFocus(); }

    std::function<void()> Change;
    // Before the text becomes `next` (which differs from it): what lies in the text, and must
    // stay, can be kept.
    std::function<void(const std::string& next)> Changing;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;
};

// The KeyPress of a box that takes digits only: digits and every control code (backspace, the
// clipboard keys) pass; anything else is dropped. A paste is not a key: whoever reads such a box
// checks its text with AllDigits.
void DigitsKeyPress(int& keyAscii);
// True when every character is 0 to 9 (an empty text among them).
bool AllDigits(std::string_view text);

class Button : public Control {
public:
    Button(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Button) {}
    const std::string& Caption() const { return p_.text; }
    void SetCaption(std::string caption) { AssignText(std::move(caption), nullptr); }
    bool IsDefault() const { return p_.isDefault; }
    bool IsCancel() const { return p_.isCancel; }
    void RaiseClick() { if (Click) Click(); }
    void RaiseMouseDown(int button) { if (MouseDown) MouseDown(button); }  // kLeftButton or kRightButton
    std::function<void()> Click;
    std::function<void(int button)> MouseDown;
};

// The option buttons of one form make one group: selecting one deselects the others. The
// keyboard reaches the group at the selected one; the arrow keys select the next or the previous
// one (Form::NextOption), and so does an option's access key.
class OptionButton : public Control {
public:
    OptionButton(Form& owner, std::string name) : Control(owner, std::move(name), Kind::OptionButton) {}
    const std::string& Caption() const { return p_.text; }
    void SetCaption(std::string caption) { AssignText(std::move(caption), nullptr); }
    bool Value() const { return p_.value; }
    // Selecting runs Click when the option was not selected before.
    void SetValue(bool selected);
    std::function<void()> Click;
};

class Frame : public Control {
public:
    Frame(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Frame) {}
    const std::string& Caption() const { return p_.text; }
    void SetCaption(std::string caption) { AssignText(std::move(caption), nullptr); }
};

class Line : public Control {
public:
    Line(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Line) {}
};

// A line's two ends, twips.
struct LineEnds {
    int x1, y1, x2, y2;
};
// An etched rule, as the design draws it: a gray line drawn inside, and beside it a white one two
// pixels wide.
void DesignEtchedLine(Line& shadow, LineEnds shadowEnds, Line& light, LineEnds lightEnds);

// Shows the form's icon.
class PictureBox : public Control {
public:
    PictureBox(Form& owner, std::string name) : Control(owner, std::move(name), Kind::PictureBox) {}
};

class Timer : public Control {
public:
    Timer(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Timer) {}
    int Interval() const { return p_.interval; }
    void SetInterval(int ms);
    void RaiseTimer() { if (Tick) Tick(); }
    std::function<void()> Tick;  // the Timer event
};

class Menu : public Control {
public:
    Menu(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Menu) {}
    ~Menu() override;
    const std::string& Caption() const { return p_.text; }
    void SetCaption(std::string caption) { AssignText(std::move(caption), nullptr); }
    bool Checked() const { return p_.checked; }
    void SetChecked(bool c);
    bool IsSeparator() const { return p_.text == "-"; }
    const std::string& Shortcut() const { return p_.shortcut; }
    Menu* Parent() const { return parent_; }
    const std::vector<Menu*>& Items() const { return items_; }
    void Add(Menu& item) { item.parent_ = this; items_.push_back(&item); }
    // Puts `item` right after `after` among the items (last when `after` is not one of them).
    void InsertAfter(Menu& item, const Menu& after);
    void Remove(Menu& item);
    void RaiseClick() { if (Click) Click(); }
    std::function<void()> Click;

private:
    friend class Form;
    Menu* parent_ = nullptr;
    std::vector<Menu*> items_;
    bool brought_ = false;  // Form::InsertMenuItem put it in its menu
};

// A report-view list. Rows and columns live here; a backend shows them without per-row work.
// Positions are 1-based, as the program addresses them.
class ListView : public Control {
public:
    struct Column {
        std::string key, text;
        int width = 0;  // twips
    };
    struct Item {
        std::string key, text;
        std::vector<std::string> subItems;  // index 1 is subItems[0]
    };

    ListView(Form& owner, std::string name) : Control(owner, std::move(name), Kind::ListView) {}

    // Adds a column at a 1-based index (0: at the end).
    void AddColumn(int index, std::string key, std::string text, int width);
    void SetColumnText(int index, std::string text);  // Error when absent
    // Removes a column (1-based, not the first, which holds the rows' own texts) with every row's
    // text in it: the columns after it move left. Error when absent.
    void RemoveColumn(int index);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column& GetColumn(int index) const;          // Error when absent

    // Adds a row at a 1-based position (count + 1 at most). Error on a duplicate non-empty key.
    void AddItem(int position, std::string key, std::string text);
    int ItemCount() const { return static_cast<int>(items_.size() + lent_.size()); }
    const Item& GetItem(int position) const;           // Error when absent
    // Adds, or replaces, sub-item `index` (1-based) of the row; Error when the row is absent.
    void SetSubItem(int position, int index, std::string text);
    std::string SubItem(int position, int index) const;  // Error when absent
    void Clear();
    void Restore(const Props& p) override;

    // Rows lent by a text the list does not hold (a text box's): each row's text and sub-items as
    // places in that text, so that a long list costs no copy of it. They are the last rows, in
    // the order given newest first: the last one given is the first of them. The text must keep
    // the bytes lent (it may grow after them) until OwnLentRows; the rows read as any others, and
    // a lent row that changes becomes the list's own.
    struct Place {
        std::uint32_t at = 0, size = 0;
    };
    struct LentRow {
        Place texts[3];  // the row's text, then its first sub-items
        std::uint8_t count = 0;
    };
    // In place of the lent rows there were (none when `rows` is empty).
    void LendRows(const std::string& text, std::vector<LentRow> rows);
    // The lent rows become the list's own, copied: before the text that lends them changes them.
    void OwnLentRows();
    bool LendsFrom(const std::string& text) const { return lentText_ == &text && !lent_.empty(); }
    // One past the last byte lent.
    std::size_t LentEnd() const { return lentEnd_; }

    // Serial number of the rows' content, for peers that cache.
    std::uint64_t Revision() const { return revision_; }

    // The rows changed since the last call, for a peer that repaints only those: `all` when rows
    // came or went or the columns changed since then, else the 1-based range first..last (none
    // when first > last).
    struct ChangedRows {
        bool all = true;
        int first = 1, last = 0;
    };
    ChangedRows TakeChangedRows() { return std::exchange(changed_, ChangedRows{false}); }

private:
    Item& At(int position);
    void AllRowsChanged() { changed_.all = true; }
    Item LentItem(const LentRow& row) const;
    // The lent rows down to `position` become own rows.
    void OwnRowsTo(int position);
    std::vector<Column> columns_;
    std::deque<Item> items_;  // rows go in at the top; a deque keeps that O(1)
    std::vector<LentRow> lent_;  // after items_, the last one first
    const std::string* lentText_ = nullptr;
    std::size_t lentEnd_ = 0;
    mutable Item lentItem_;  // what GetItem answers for a lent row
    std::unordered_set<std::string> keys_;
    std::uint64_t revision_ = 0;
    ChangedRows changed_;
};

// The multimedia control. Setting Command asks the peer to carry it out; nothing is read back.
class MediaControl : public Control {
public:
    MediaControl(Form& owner, std::string name) : Control(owner, std::move(name), Kind::MediaControl) {}
    const std::string& FileName() const { return p_.fileName; }
    void SetFileName(std::string f);
    const std::string& Command() const { return p_.command; }
    void SetCommand(std::string c);
};

// One bar of a chart: a period and its figure.
struct ChartBar {
    std::string label;     // the period's name under the bar, drawn as room allows; a screen reader's name of it
    std::string tip;       // the exact figure, shown when the pointer rests on the bar
    double value = 0;      // the bar's height in the axis's unit (seconds)
    bool current = false;  // the period that holds now: drawn marked
    std::string figure;    // what a screen reader reads as the bar's value: the figure as the program lists it
    bool operator==(const ChartBar&) const = default;
};

// The order in which a screen reader meets a chart's bars: as drawn (oldest first), or the other
// way, as a list of the same figures beside the chart holds them.
enum class ReadOrder { AsDrawn, NewestFirst };

// The value axis of a chart: its top and the lines drawn across at round values.
struct ChartAxis {
    double top = 0;                                     // the axis's top value (seconds)
    std::vector<std::pair<double, std::string>> lines;  // values from 0 up, each with its label
    bool operator==(const ChartAxis&) const = default;
};

// A bar chart that shows figures the program also lists elsewhere; it is no Tab stop. Its empty
// text is its text (a design value); its bars and axis go back to none when the form is
// unloaded, as a list view's rows do.
class Chart : public Control {
public:
    Chart(Form& owner, std::string name);
    // Oldest first. Assigning what it holds already tells the peer nothing.
    void SetBars(std::vector<ChartBar> bars);
    void SetAxis(ChartAxis axis);
    // Drawn in place of the bars when there are none (e.g. "No session in this view.").
    void SetEmptyText(std::string text);
    const std::vector<ChartBar>& Bars() const { return bars_; }
    const ChartAxis& Axis() const { return axis_; }
    const std::string& EmptyText() const { return p_.text; }

    // What accessibility clients hear of the chart itself: its name (what it shows, e.g. the
    // view) and a description (where else the figures are). Unset: none.
    void SetAccessibleName(std::string name);
    void SetDescription(std::string description);
    const std::string& AccessibleName() const { return name_; }
    const std::string& Description() const { return description_; }
    // A design value: the bars' order for a screen reader.
    ReadOrder Order() const { return order_; }
    void SetOrder(ReadOrder order) { order_ = order; }
    // The bar a screen reader meets at `position` (1-based), or null when there is none.
    const ChartBar* BarRead(int position) const;
    // The index in Bars() of the bar read at `position` (1-based), -1 when there is none.
    int BarIndexRead(int position) const;

    void Restore(const Props& p) override;

private:
    std::vector<ChartBar> bars_;
    ChartAxis axis_;
    std::string name_, description_;
    ReadOrder order_ = ReadOrder::AsDrawn;
};

}  // namespace ui
