// The About box: the application title, the version read from the program's version resource,
// what the program is and who makes it, the maker's web address, and the System Information tool.
#pragma once

#include "core/Env.h"
#include "core/Colors.h"
#include "core/LanguageModel.h"
#include "ui/Form.h"

namespace tools {

// The maker's address and support mail.
inline constexpr const char* kWebAddress = "https://qovix.example/";
inline constexpr const char* kSupportMail = "support@qovix.example";

class frmAbout : public ui::Form {
public:
    // The box takes the interface language `language` when it loads.
    frmAbout(core::Env& env, const core::LanguageModel& language);

    core::Env& env;

    // Controls, in the window's tab order: OK first, so that it has the focus when the box opens.
    ui::Button cmdOK{*this, "cmdOK"};
    ui::Button cmdSysInfo{*this, "cmdSysInfo"};
    ui::PictureBox picIcon{*this, "picIcon"};
    ui::Label lblTitle{*this, "lblTitle"};
    ui::Label lblVersion{*this, "lblVersion"};
    ui::Label lblDescription{*this, "lblDescription"};
    ui::Line Line1_1{*this, "Line1(1)"};
    ui::Line Line1_0{*this, "Line1(0)"};
    ui::Label Label1{*this, "Label1"};
    ui::Label Label2{*this, "Label2"};

    void frmAbout_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Label2_Click();

private:
    const core::LanguageModel& language_;
};

}  // namespace tools
