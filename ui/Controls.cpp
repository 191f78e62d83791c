#include "ui/Controls.h"

#include <algorithm>
#include <cstddef>

#include "ui/Form.h"
#include "ui/Utf8.h"

namespace ui {

namespace {
// Length in characters of UTF-8 text cut to at most n characters, in bytes.
std::size_t Utf8Prefix(const std::string& s, int n) {
    std::size_t i = 0;
    int chars = 0;
    while (i < s.size() && chars < n) {
        i += Utf8CharLength(s, i);
        ++chars;
    }
    // Keeps the result inside the text even if the last step ran past its end; otherwise the
    // resize in TextBox::SetText would append NUL bytes.
    return std::min(i, s.size());
}
}  // namespace

std::string ShownCaption(const std::string& caption) {
    if (caption.size() <= static_cast<std::size_t>(kMaxShownChars)) return caption;  // bytes >= characters
    const std::size_t cut = Utf8Prefix(caption, kMaxShownChars);
    // 1024 two-byte letters take 2048 bytes and pass the quick test above, yet they fit and are
    // returned whole. With 1025 characters, the first 1023 are kept and the ellipsis makes 1024.
    if (cut == caption.size()) return caption;
    return caption.substr(0, Utf8Prefix(caption, kMaxShownChars - 1)) + "\u2026";
}

std::string AccessKey(const std::string& caption) {
    // Stopping one short of the end means a trailing "&" names no key and caption[i + 1] always
    // exists.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption.substr(i + 1, Utf8CharLength(caption, i + 1));
        // Skips the second "&" of a pair, which would otherwise be taken for a lone one: "Save &&
        // &Exit" gives "E".
        ++i;
    }
    return {};
}

std::string WithoutAccessKey(const std::string& caption) {
    std::string read;
    read.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // the mark goes; a doubled one leaves one
        read += caption[i];
    }
    return read;
}

void DigitsKeyPress(int& keyAscii) {
    if (keyAscii >= 32 && (keyAscii < '0' || keyAscii > '9')) keyAscii = 0;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The derived part of the control does not exist yet when Register receives it, so a virtual call
// made there would reach Control's own version.
Control::Control(Form& owner, std::string name, Kind kind) : owner_(owner), name_(std::move(name)), kind_(kind) {
    owner_.Register(*this);
    TextChanged();
}

void Control::TextChanged() {
    // One counter serves all controls. It hands out 1 first, so 0 remains the mark of a control
    // that has had no serial.
    static std::uint64_t last = 0;
    textSerial_ = ++last;
}

Props& Control::Design(std::string text, int left, int top, int width, int height) {
    p_.text = std::move(text);
    p_.left = left;
    p_.top = top;
    p_.width = width;
    p_.height = height;
    return p_;
}

void Control::Touch() {
    // Loading has to come before the change: a reload restores the design values and would
    // overwrite anything assigned earlier.
    if (!owner_.IsLoaded()) owner_.EnsureLoaded();
}

void Control::Notify(Prop what) {
    if (peer) peer->Changed(what);
}

Menu::~Menu() {
    if (brought_) Owner().Forget(*this);
}

void Menu::InsertAfter(Menu& item, const Menu& after) {
    item.parent_ = this;
    const auto place = std::find(items_.begin(), items_.end(), &after);
    // An absent `after` leaves place at the end, which must not be advanced. With items A and B,
    // inserting X after A gives A, X, B.
    items_.insert(place == items_.end() ? place : place + 1, &item);
}

void Menu::Remove(Menu& item) {
    std::erase(items_, &item);
    // An item that has since been added to another menu keeps that new parent.
    if (item.parent_ == this) item.parent_ = nullptr;
}

void Control::AssignText(std::string text, const std::function<void()>& change) {
    Touch();
    // This test also ends the recursion when a change handler assigns the same text again.
    if (text == p_.text) return;
    p_.text = std::move(text);
    TextChanged();
    Notify(Prop::Text);
    if (change) change();
}

void Control::Move(int left, int top, int width, int height) {
    Touch();
    // The four values are compared together, so a move and resize reaches the peer as one Place
    // notice.
    if (left == p_.left && top == p_.top && width == p_.width && height == p_.height) return;
    p_.left = left;
    p_.top = top;
    p_.width = width;
    p_.height = height;
    Notify(Prop::Place);
}

void Control::SetVisible(bool v) {
    Touch();
    if (AssignIfChanged(p_.visible, v)) Notify(Prop::Visible);
}

void Control::SetEnabled(bool e) {
    Touch();
    if (AssignIfChanged(p_.enabled, e)) Notify(Prop::Enabled);
}

void Control::SetForeColor(Color c) {
    Touch();
    if (AssignIfChanged(p_.foreColor, c)) Notify(Prop::ForeColor);
}

void Control::SetBackColor(Color c) {
    Touch();
    if (AssignIfChanged(p_.backColor, c)) Notify(Prop::BackColor);
}

void Control::SetFont(const ui::Font& f) {
    Touch();
    if (AssignIfChanged(p_.font, f)) Notify(Prop::Font);
}

void Control::SetFocus() {
    Touch();
    Notify(Prop::Focus);
}

void TextBox::SetText(std::string text) {
    Touch();
    if (p_.maxLength > 0) text.resize(Utf8Prefix(text, p_.maxLength));
    p_.selStart = 0;
    p_.selLength = 0;
    if (text == p_.text) {
        Notify(Prop::Selection);
        return;
    }
    if (Changing) Changing(text);
    p_.text = std::move(text);
    TextChanged();
    Notify(Prop::Text);
    if (Change) Change();
}

void TextBox::SetMaxLength(int n) {
    Touch();
    if (n == p_.maxLength) return;
    // A negative limit becomes 0, which means no limit. Text already in the box is not cut here.
    p_.maxLength = std::max(0, n);
    Notify(Prop::MaxLength);
}

void TextBox::SetLocked(bool l) {
    Touch();
    if (AssignIfChanged(p_.locked, l)) Notify(Prop::Locked);
}

void TextBox::SetSelStart(int start) {
    Touch();
    const int len = static_cast<int>(p_.text.size());
    p_.selStart = std::clamp(start, 0, len);
    p_.selLength = 0;
    Notify(Prop::Selection);
}

void TextBox::SetSelLength(int length) {
    Touch();
    if (length < 0) throw Error("invalid selection length");
    const int len = static_cast<int>(p_.text.size());
    // Keeps start plus length within the text, which SelText relies on: with 10 bytes and a start
    // of 7, a length of 5 becomes 3.
    p_.selLength = std::min(length, len - p_.selStart);
    Notify(Prop::Selection);
}

std::string TextBox::SelText() const {
    return p_.text.substr(static_cast<std::size_t>(p_.selStart), static_cast<std::size_t>(p_.selLength));
}

void TextBox::UserEdited(std::string text, int caret) {
    const int len = static_cast<int>(text.size());
    p_.selStart = std::clamp(caret, 0, len);
    p_.selLength = 0;
    if (text == p_.text) return;
    if (Changing) Changing(text);
    p_.text = std::move(text);
    TextChanged();
    if (Change) Change();
}

int TextBox::RaiseKeyPress(int keyAscii) {
    // The handler receives the local copy by reference and may replace it or set it to 0; without
    // a handler the code comes back unchanged.
    if (KeyPress) KeyPress(keyAscii);
    return keyAscii;
}

void OptionButton::SetValue(bool selected) {
    Touch();
    if (selected == p_.value) return;
    p_.value = selected;
    Notify(Prop::Value);
    // Deselecting stops here: it runs no Click and may leave the group with nothing selected.
    if (!selected) return;
    for (Control* c : Owner().Controls()) {
        if (c == this || c->GetKind() != Kind::OptionButton) continue;
        auto* other = static_cast<OptionButton*>(c);
        if (other->p_.value) {
            // Written directly instead of through SetValue. Click runs only after this loop, when
            // the new option is the one selected.
            other->p_.value = false;
            other->Notify(Prop::Value);
        }
    }
    if (Click) Click();
}

void Timer::SetInterval(int ms) {
    Touch();
    p_.interval = std::max(0, ms);
    // Sent even when the interval is the same as before, unlike most setters here.
    Notify(Prop::Interval);
}

void Menu::SetChecked(bool c) {
    Touch();
    if (AssignIfChanged(p_.checked, c)) Notify(Prop::Checked);
}

void ListView::AddColumn(int index, std::string key, std::string text, int width) {
    Touch();
    const int count = ColumnCount();
    // With three columns, index 0 becomes 4, the place after the last.
    if (index == 0) index = count + 1;
    if (index < 1 || index > count + 1) throw Error("invalid column index");
    columns_.insert(columns_.begin() + (index - 1), Column{std::move(key), std::move(text), width});
    Notify(Prop::Columns);
}

void ListView::SetColumnText(int index, std::string text) {
    Touch();
    if (index < 1 || index > ColumnCount()) throw Error("column does not exist");
    columns_[static_cast<std::size_t>(index - 1)].text = std::move(text);
    Notify(Prop::Columns);
}

void ListView::RemoveColumn(int index) {
    Touch();
    if (index < 2 || index > ColumnCount()) throw Error("column does not exist");
    OwnLentRows();
    columns_.erase(columns_.begin() + (index - 1));
    const auto sub = static_cast<std::size_t>(index - 2);
    for (Item& item : items_)
        if (item.subItems.size() > sub) item.subItems.erase(item.subItems.begin() + static_cast<std::ptrdiff_t>(sub));
    ++revision_;
    AllRowsChanged();
    Notify(Prop::Columns);
    Notify(Prop::Items);
}

const ListView::Column& ListView::GetColumn(int index) const {
    if (index < 1 || index > ColumnCount()) throw Error("column does not exist");
    return columns_[static_cast<std::size_t>(index - 1)];
}

void ListView::AddItem(int position, std::string key, std::string text) {
    Touch();
    if (position < 1 || position > ItemCount() + 1) throw Error("invalid row position");
    OwnRowsTo(position - 1);
    if (!key.empty() && !keys_.insert(key).second) throw Error("key is not unique in collection");
    items_.insert(items_.begin() + (position - 1), Item{std::move(key), std::move(text), {}});
    ++revision_;
    AllRowsChanged();
    Notify(Prop::Items);
}

const ListView::Item& ListView::GetItem(int position) const {
    if (position < 1 || position > ItemCount()) throw Error("row does not exist");
    const auto own = items_.size();
    const auto index = static_cast<std::size_t>(position - 1);
    if (index < own) return items_[index];
    lentItem_ = LentItem(lent_[lent_.size() - 1 - (index - own)]);
    return lentItem_;
}

ListView::Item& ListView::At(int position) {
    if (position < 1 || position > ItemCount()) throw Error("row does not exist");
    OwnRowsTo(position);
    return items_[static_cast<std::size_t>(position - 1)];
}

ListView::Item ListView::LentItem(const LentRow& row) const {
    const auto text = [&](const Place& p) {
        if (p.at > lentText_->size()) return std::string();
        return lentText_->substr(p.at, p.size);
    };
    Item item;
    if (row.count > 0) item.text = text(row.texts[0]);
    for (int i = 1; i < row.count; ++i) item.subItems.push_back(text(row.texts[i]));
    return item;
}

void ListView::OwnRowsTo(int position) {
    while (static_cast<int>(items_.size()) < position && !lent_.empty()) {
        items_.push_back(LentItem(lent_.back()));
        lent_.pop_back();
    }
}

void ListView::LendRows(const std::string& text, std::vector<LentRow> rows) {
    Touch();
    lent_ = std::move(rows);
    lent_.shrink_to_fit();
    lentText_ = &text;
    lentEnd_ = 0;
    for (const LentRow& row : lent_)
        for (int i = 0; i < row.count; ++i)
            lentEnd_ = std::max<std::size_t>(lentEnd_, std::size_t{row.texts[i].at} + row.texts[i].size);
    ++revision_;
    AllRowsChanged();
    Notify(Prop::Items);
}

void ListView::OwnLentRows() {
    if (lent_.empty()) return;
    OwnRowsTo(ItemCount());
    lent_.shrink_to_fit();
    lentText_ = nullptr;
}



void ListView::SetSubItem(int position, int index, std::string text) {
    Touch();
    Item& item = At(position);
    if (index < 1) throw Error("invalid sub-item index");
    // Setting sub-item 3 of a row that has none creates three entries, the first two empty.
    if (item.subItems.size() < static_cast<std::size_t>(index)) item.subItems.resize(static_cast<std::size_t>(index));
    item.subItems[static_cast<std::size_t>(index - 1)] = std::move(text);
    ++revision_;
    // An inverted range means nothing is pending, so this row starts a new one. Otherwise the
    // range widens: changes to rows 5 and then 2 give 2..5, including the untouched rows between.
    if (changed_.first > changed_.last) {
        changed_.first = changed_.last = position;
    } else {
        changed_.first = std::min(changed_.first, position);
        changed_.last = std::max(changed_.last, position);
    }
    Notify(Prop::Items);
}

std::string ListView::SubItem(int position, int index) const {
    const Item& item = GetItem(position);
    if (index < 1) throw Error("invalid sub-item index");
    // A sub-item that was never set reads as empty; just a missing row or an index below 1 is an
    // Error.
    if (item.subItems.size() < static_cast<std::size_t>(index)) return {};
    return item.subItems[static_cast<std::size_t>(index - 1)];
}

void ListView::Clear() {
    Touch();
    items_.clear();
    lent_ = {};
    lentText_ = nullptr;
    keys_.clear();
    ++revision_;
    AllRowsChanged();
    Notify(Prop::Items);
}

void ListView::Restore(const Props& p) {
    Control::Restore(p);
    columns_.clear();
    items_.clear();
    lent_ = {};
    lentText_ = nullptr;
    keys_.clear();
    ++revision_;
    AllRowsChanged();
}

void MediaControl::SetFileName(std::string f) {
    Touch();
    // The peer is not told of the name, so set it before the command that needs it.
    p_.fileName = std::move(f);
}

void MediaControl::SetCommand(std::string c) {
    Touch();
    p_.command = std::move(c);
    Notify(Prop::Command);  // every command is carried out, also the same one again
}

Chart::Chart(Form& owner, std::string name) : Control(owner, std::move(name), Kind::Chart) {}

void Chart::SetBars(std::vector<ChartBar> bars) {
    Touch();
    if (AssignIfChanged(bars_, std::move(bars))) Notify(Prop::Bars);
}

void Chart::SetAxis(ChartAxis axis) {
    Touch();
    if (AssignIfChanged(axis_, std::move(axis))) Notify(Prop::Axis);
}

void Chart::SetEmptyText(std::string text) {
    Touch();
    // The text has its own notice, EmptyText, and no Change handler to run.
    if (!AssignIfChanged(p_.text, std::move(text))) return;
    TextChanged();
    Notify(Prop::EmptyText);
}

void Chart::SetAccessibleName(std::string name) {
    Touch();
    if (AssignIfChanged(name_, std::move(name))) Notify(Prop::Accessible);
}

void Chart::SetDescription(std::string description) {
    Touch();
    if (AssignIfChanged(description_, std::move(description))) Notify(Prop::Accessible);
}

int Chart::BarIndexRead(int position) const {
    const int n = static_cast<int>(bars_.size());
    if (position < 1 || position > n) return -1;
    return order_ == ReadOrder::AsDrawn ? position - 1 : n - position;
}

const ChartBar* Chart::BarRead(int position) const {
    const int i = BarIndexRead(position);
    return i < 0 ? nullptr : &bars_[static_cast<std::size_t>(i)];
}

// The order is a design value and stays; what the program told the chart goes, as its bars do.
void Chart::Restore(const Props& p) {
    Control::Restore(p);
    bars_.clear();
    axis_ = {};
    name_.clear();
    description_.clear();
}

void DesignEtchedLine(Line& shadow, LineEnds shadowEnds, Line& light, LineEnds lightEnds) {
    Props& dark = shadow.Design();
    dark.x1 = shadowEnds.x1, dark.y1 = shadowEnds.y1, dark.x2 = shadowEnds.x2, dark.y2 = shadowEnds.y2;
    dark.foreColor = Rgb(128, 128, 128);
    dark.insideSolid = true;
    Props& white = light.Design();
    white.x1 = lightEnds.x1, white.y1 = lightEnds.y1, white.x2 = lightEnds.x2, white.y2 = lightEnds.y2;
    white.foreColor = Rgb(255, 255, 255);
    white.borderWidth = 2;
}

}  // namespace ui
