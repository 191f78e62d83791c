// Qovixsetup's only window: an explanation and three buttons that install Qovix, remove it again,
// or leave. Installing copies the program into the system folder and the user's Startup folder,
// the media control into the system folder, and puts a shortcut on the desktop.
#pragma once

#include <string>
#include <vector>

#include "setup/SetupOs.h"
#include "ui/App.h"
#include "ui/Form.h"

namespace setup {

// Fixed places: the installed program is looked for exactly there by Qovix itself.
inline constexpr char kSystemFolder[] = "C:\\Windows\\System32";
inline constexpr char kSystemQovix[] = "C:\\Windows\\System32\\Qovix.exe";
inline constexpr char kSystemMci[] = "C:\\Windows\\System32\\MCI32.OCX";
inline constexpr char kProgramFile[] = "\\Qovix.exe";
inline constexpr char kMciFile[] = "\\MCI32.OCX";
inline constexpr char kShortcutFile[] = "\\Quorvel.lnk";

// The maker's addresses, under the reserved .example domain.
inline constexpr char kWebAddress[] = "https://qovix.example/";
inline constexpr char kSupportMail[] = "support@qovix.example";

class Form1 : public ui::Form {
public:
    Form1(ui::App& app, SetupOs& os);

    // Controls, in the window's tab order: the buttons in reading order, then the texts.
    ui::Button Command1{*this, "Command1"};
    ui::Button Command2{*this, "Command2"};
    ui::Button Command3{*this, "Command3"};
    ui::PictureBox Picture1{*this, "Picture1"};
    ui::Label Label2{*this, "Label2"};
    ui::Label Label1{*this, "Label1"};
    ui::Label Label3{*this, "Label3"};
    ui::Label Label4{*this, "Label4"};

    void Command1_Click();  // install
    void Command2_Click();  // cancel
    void Command3_Click();  // uninstall
    void Label4_Click();    // the web address

    // The message of a failed install.
    static std::string InstallErrorText();
    // The uninstall's refusal while Qovix runs.
    static std::string RunningText();
    // The message of an uninstall that left files, one line per file: "<path>: <why>".
    static std::string UninstallErrorText(const std::vector<std::string>& left);

private:
    // Steps 2 to 6 of the install; false at the first operation that fails.
    bool Install();

    ui::App& app_;
    SetupOs& os_;
};

}  // namespace setup
