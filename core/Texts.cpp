/*
 * Finds a window's texts by name in its table and puts them on its controls. The lookups share
 * FindRow, while the two caption setters walk the table and ask the form for each row's control.
 */
#include "core/Texts.h"

#include <utility>

#include "ui/Controls.h"
#include "ui/Form.h"

namespace core {

const TextRow* FindRow(TextTable table, std::string_view name) {
    // The first of two rows with one name wins, and the returned pointer lives only as long as the
    // table's rows.
    for (const TextRow& row : table)
        if (row.name == name) return &row;
    return nullptr;
}

std::string TextIn(TextTable table, std::string_view name, Language lang) {
    const TextRow* row = FindRow(table, name);
    return row != nullptr ? std::string(row->text.In(lang)) : std::string(name);
}

std::string StartOf(TextTable table, const ui::Control& control) {
    const TextRow* row = FindRow(table, control.Name());
    return row != nullptr ? row->Start() : control.Name();
}

void SetText(ui::Control& control, std::string text) {
    // Each cast relies on GetKind naming the control's real class; a kind without a case here
    // drops its text silently.
    switch (control.GetKind()) {
    case ui::Kind::TextBox: static_cast<ui::TextBox&>(control).SetText(std::move(text)); break;
    case ui::Kind::Label: static_cast<ui::Label&>(control).SetCaption(std::move(text)); break;
    case ui::Kind::Button: static_cast<ui::Button&>(control).SetCaption(std::move(text)); break;
    case ui::Kind::Frame: static_cast<ui::Frame&>(control).SetCaption(std::move(text)); break;
    case ui::Kind::Menu: static_cast<ui::Menu&>(control).SetCaption(std::move(text)); break;
    case ui::Kind::OptionButton: static_cast<ui::OptionButton&>(control).SetCaption(std::move(text)); break;
    default: break;  // nothing of its own to read
    }
}

void SetCaptions(ui::Form& form, TextTable table, Language lang) {
    if (const TextRow* own = FindRow(table, form.Name())) ui::Skip([&] { form.SetCaption(own->text.In(lang)); });
    for (const TextRow& row : table) {
        if (ui::Control* control = form.Find(row.name)) ui::Skip([&] { SetText(*control, row.text.In(lang)); });
    }
}

void DesignCaptions(ui::Form& form, TextTable table) {
    for (const TextRow& row : table)
        if (ui::Control* control = form.Find(row.name)) control->Design().text = row.Start();
}

std::string FillIn(std::string text, std::string_view name, const std::string& value) {
    const std::size_t at = text.find(name);
    // Without this check a missing mark would make replace throw std::out_of_range. One mark is
    // filled per call: "{n} of {n}" with "{n}" and "3" gives "3 of {n}".
    if (at != std::string::npos) text.replace(at, name.size(), value);
    return text;
}

}  // namespace core
