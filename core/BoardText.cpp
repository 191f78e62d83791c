/*
 * Keeps the text and raises its events itself until a field is joined, then leaves both to that
 * field.
 */
#include "core/BoardText.h"

#include <utility>

namespace core {

void BoardText::Set(std::string text) {
    if (field_) {
        field_->SetText(std::move(text));
        return;
    }
    if (text == own_) return;
    // Raised while own_ still holds the old text.
    Changing.Raise(text);
    own_ = std::move(text);
    ++serial_;
    Changed.Raise();
}

void BoardText::ShowIn(ui::TextBox& field) {
    field.Changing = [this](const std::string& next) { Changing.Raise(next); };
    field.Change = [this] { Changed.Raise(); };
    field_ = &field;
    if (!own_.empty()) field.SetText(std::exchange(own_, {}));
}

}  // namespace core
