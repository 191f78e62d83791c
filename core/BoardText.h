// The HB text: the History Board's sessions as text. Every writer sets it here and every reader
// reads it here. Its one copy lies in the field that shows it (the main window's hidden Text1), so
// that a long board is held once; until a field shows it, the model holds it itself.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Controls.h"
#include "ui/Event.h"

namespace core {

class BoardText {
public:
    BoardText() = default;
    BoardText(const BoardText&) = delete;
    BoardText& operator=(const BoardText&) = delete;

    const std::string& Text() const { return field_ ? field_->Text() : own_; }
    // Changes with every change of the text, so that a reader can tell it has not moved.
    std::uint64_t Serial() const { return field_ ? field_->TextSerial() : serial_; }
    // Nothing when it is the text already held.
    void Set(std::string text);

    // From now on the text lies in `field`, which shows it; the field's own text gives way to the
    // model's. Once, before any reader joins; the field lives as long as the model is read.
    void ShowIn(ui::TextBox& field);

    // Before the text becomes `next` (which differs from it): what lies in the text, and must
    // stay, can be kept. After each change.
    ui::Event<const std::string&> Changing;
    ui::Event<> Changed;

private:
    ui::TextBox* field_ = nullptr;
    std::string own_;
    std::uint64_t serial_ = 0;
};

}  // namespace core
