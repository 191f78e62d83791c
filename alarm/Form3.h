// The alarm dialog: the user sets the alarm target (a time of the total connected time) or clears
// it. Not modal; it compares with the total as it stood when the dialog was loaded, and keeps its
// own last input apart from the target.
#pragma once

#include <cstdint>

#include "core/Env.h"
#include "core/Models.h"
#include "core/SettingsKeys.h"
#include "ui/Form.h"

namespace alarms {

class Form3 : public ui::Form {
public:
    // Reads the total and the language; arms or clears the alarm's target.
    Form3(core::Env& env, core::Models& models);

    core::Env& env;

    // Controls in the window's tab order; the frame lies under the options and the boxes.
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label1{*this, "Label1"};
    ui::OptionButton Option1{*this, "Option1"};
    ui::OptionButton Option2{*this, "Option2"};
    ui::Label Label2{*this, "Label2"};
    ui::TextBox Text1{*this, "Text1"};
    ui::Label Label3{*this, "Label3"};
    ui::TextBox Text2{*this, "Text2"};
    ui::Label Label4{*this, "Label4"};
    ui::TextBox Text3{*this, "Text3"};
    ui::Button Command1{*this, "Command1"};
    ui::Button Command3{*this, "Command3"};
    ui::Button Command2{*this, "Command2"};
    // Below the visible area: the buttons move the input focus here; it has no click procedure.
    ui::Button Command4{*this, "Command4"};
    // Below the visible area: they show `captured_`.
    ui::Label Label5{*this, "Label5"};
    ui::Label Label6{*this, "Label6"};
    ui::Label Label7{*this, "Label7"};

    // The dialog's language, the one in force when it loaded; None before the start applied one.
    core::Language Lang = core::Language::None;

    void Form3_Load();
    void Option1_Click();
    void Option2_Click();
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Command1_Click();  // ok
    void Command2_Click();  // apply
    void Command3_Click();  // cancel

private:
    // The total's hours, minutes and seconds as captured at load, zeros prefixed as the check
    // compared them; Label5, Label6 and Label7 show them.
    core::TotalParts captured_;
    // Saves and arms (or clears) the target; false when the time was refused.
    bool CommitAlarm();
    void CutAtSixty(ui::TextBox& box);
    bool RefuseNonDigits();
    void Reject();
    void SaveInput();
    bool ReadOption(const core::SettingKey& key, bool current) const;

    core::Models& models_;
};

}  // namespace alarms
