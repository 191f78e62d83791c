// The HB editor: the HB text and the total connected time as plain text, copied from their models
// at load and written back to them after two questions. All its texts are English.
#pragma once

#include <string>

#include "core/Env.h"
#include "core/Models.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace tools {

// The most hours the total keeps exactly: 15 significant digits.
inline constexpr const char* kMostHours = "999999999999999";

// The editor's client area, in twips: the size is the client's, not the window's.
inline constexpr int kForm5ClientWidth = 6630;
inline constexpr int kForm5ClientHeight = 6510;

class Form5 : public ui::Form {
public:
    // Reads and writes the HB text and the total; opens from the main window's item Open HB
    // text, `openText`.
    Form5(core::Env& env, core::Models& models, ui::Menu& openText);

    core::Env& env;

    // Controls, in the window's tab order.
    ui::Frame Frame2{*this, "Frame2"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox Text2{*this, "Text2"};
    ui::Label Label2{*this, "Label2"};
    ui::TextBox Text3{*this, "Text3"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox Text4{*this, "Text4"};
    ui::Button Command1{*this, "Command1"};
    ui::Button Command2{*this, "Command2"};
    ui::Button Command3{*this, "Command3"};

    // How a write-back ended.
    enum class Outcome {
        NoChange,  // nothing differs from the main window: nothing asked
        Refused,   // a field of the total is empty, not digits or beyond what the total holds: named in a message
        Declined,  // No to one of the two questions
        Written,
    };

    void Form5_Load();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    void Command3_Click();  // Apply
    Outcome WriteBack();

private:
    // What the main window held, and the boxes showed, when the copy was taken (at load, and
    // again after each write): a box that still shows its copy was not edited.
    struct Copy {
        std::string hbText;
        std::string text1, text2, text3, text4;
    };
    // The boxes of the total show the main window's total as it is now.
    void ShowTotal();
    void TakeCopy();
    // The edited HB text with whatever the main window appended to its own since the copy.
    std::string WithAppendedRecords(const std::string& edited) const;
    // What a field of the total may hold besides digits.
    enum class Field { Hours, BelowSixty };
    // Names a field of the total that is empty, holds anything but digits, or a value the total
    // cannot hold, and answers true.
    bool RefuseField(ui::TextBox& box, const char* name, Field field);

    core::Models& models_;
    Copy copy_;
};

}  // namespace tools
