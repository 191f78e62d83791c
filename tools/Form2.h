// Times Work: adds or subtracts two durations given as hours, minutes and seconds. Operands and
// results live in the form's boxes as decimal texts.
#pragma once

#include <string>
#include <string_view>

#include "core/Env.h"
#include "core/LanguageModel.h"
#include "ui/Form.h"

namespace tools {

class Form2 : public ui::Form {
public:
    // Times Work shows the interface language `language` and follows its changes.
    Form2(core::Env& env, const core::LanguageModel& language);

    core::Env& env;

    // Controls, in the window's tab order.
    ui::TextBox Text1{*this, "Text1"};
    ui::TextBox time1{*this, "time1"};
    ui::TextBox Text7{*this, "Text7"};
    ui::TextBox time2{*this, "time2"};
    ui::TextBox Text5{*this, "Text5"};
    ui::TextBox time3{*this, "time3"};
    ui::TextBox Text3{*this, "Text3"};
    ui::TextBox Text8{*this, "Text8"};
    ui::TextBox ttime1{*this, "ttime1"};
    ui::TextBox Text6{*this, "Text6"};
    ui::TextBox ttime2{*this, "ttime2"};
    ui::TextBox Text4{*this, "Text4"};
    ui::TextBox ttime3{*this, "ttime3"};
    ui::TextBox Text2{*this, "Text2"};
    ui::OptionButton add{*this, "add"};
    ui::OptionButton subtract{*this, "subtract"};
    ui::Button Command1{*this, "Command1"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox result1{*this, "result1"};
    ui::Label Label12{*this, "Label12"};
    ui::TextBox result2{*this, "result2"};
    ui::Label Label11{*this, "Label11"};
    ui::TextBox result3{*this, "result3"};
    ui::Label Label10{*this, "Label10"};
    ui::Button Command2{*this, "Command2"};
    ui::TextBox temp{*this, "temp"};
    ui::TextBox temp2{*this, "temp2"};
    ui::TextBox temp3{*this, "temp3"};

    // Module variables: the borrows of the subtraction in progress.
    bool secondsBorrowed = false;
    bool minutesBorrowed = false;

    void Form2_Load();
    void Command1_Click();
    void Command2_Click();
    // The texts that follow the interface language, core::kEnglish or core::kFrench. Each
    // assignment is attempted on its own.
    void ApplyLanguage(core::Language lang);

private:
    // Ways the calculation ends: with a result, or stopped after the preparation.
    bool Add();
    bool Subtract();
    void Finish();
    // A box holding anything but digits (pasted text gets past the key filter) is named in a
    // message and nothing is computed.
    bool RefuseNonDigits();
    // Minutes or seconds of 60 or more, in either time, are refused in both modes, the seconds
    // first: a single borrow of 60 cannot make up for them.
    bool RefuseSixtyOrMore();
    double Num(const ui::TextBox& box) const;
    std::string TextIn(std::string_view name) const;
    void SetNum(ui::TextBox& box, double value);

    void FollowLanguage(core::Language lang);

    const core::LanguageModel& language_;
    bool languageSeen_ = false;  // the model has told a language: the start's is behind
    core::LanguageFollower follower_;
};

}  // namespace tools
