#include "setup/Form1.h"

namespace setup {

namespace {

// Why a file in a folder the shell cannot give was not looked for.
constexpr char kFolderUnknown[] = "the folder could not be found, so it was not removed.";

constexpr char kExplanation[] =
    "This is the install program of Quorvel. This program allows you to know the time and the moments you "
    "have been connected to the internet. Thank you for Choosing Quorvel for your internet connexion. Click "
    "Install to Proceed., or Uninstall to uninstall Quorvel from your Computer";

}  // namespace

Form1::Form1(ui::App& app, SetupOs& os) : ui::Form("Form1"), app_(app), os_(os) {
    // The size is the client area's: the buttons' right and bottom edges stand 120 twips inside.
    DesignForm({.caption = "Quorvel Install/Uninstall", .width = 6495, .height = 3120, .clientSize = true});

    Command1.Design("&Install", 3360, 2160, 1455, 375);
    Command2.Design("&Cancel", 5040, 2160, 1335, 375);
    Command3.Design("Uninstal", 3360, 2640, 1455, 375);
    Picture1.Design("", 120, 120, 615, 615);
    ui::Props& heading = Label2.Design("Vexlon Quorvel 4.0", 1080, 360, 4095, 375);
    heading.foreColor = ui::kHighlightColor;
    heading.font = ui::Font{"Arial", 14.25, true, false};
    Label1.Design(kExplanation, 120, 1080, 6255, 855).wordWrap = true;
    // The two lines of the address take their texts' width: a wider system font never cuts them.
    Label3.Design("Please, visit our website: ", 120, 2400, 2055, 255).autoSize = true;
    ui::Props& link = Label4.Design(kWebAddress, 120, 2640, 1695, 255);
    link.autoSize = true;
    link.foreColor = ui::Rgb(0, 0, 255);
    link.font = ui::Font{"MS Sans Serif", 8.25, false, true};

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Label4.Click = [this] { Label4_Click(); };
    EndDesign();
}

std::string Form1::InstallErrorText() {
    return std::string("An unknown error occured, the installation did not complete succesfully") + "\r\n\r\n" +
           "Please send tell us about this problem by sending an e-mail to " + kSupportMail;
}

bool Form1::Install() {
    const std::string startup = os_.SpecialFolder(Folder::Startup);
    if (startup.empty()) return false;
    const std::string desktop = os_.SpecialFolder(Folder::Desktop);
    if (desktop.empty()) return false;
    const std::string here = app_.Path();

    // A copy already in place is left as it is, also when it differs.
    if (!os_.Exists(kSystemQovix) && !os_.Copy(here + kProgramFile, kSystemQovix)) return false;
    if (!os_.Exists(kSystemMci) && !os_.Copy(here + kMciFile, kSystemMci)) return false;
    const std::string startupCopy = startup + kProgramFile;
    if (!os_.Exists(startupCopy) && !os_.Copy(here + kProgramFile, startupCopy)) return false;

    Shortcut link;
    link.target = kSystemQovix;
    link.windowStyle = 1;
    link.iconLocation = kSystemQovix;
    link.description = "Quorvel 4.0";
    link.workingDirectory = desktop;
    return os_.SaveShortcut(desktop + kShortcutFile, link);
}

void Form1::Command1_Click() {
    if (!Install()) {
        // What was done stays done; the window stays open for another try.
        app_.MsgBox(InstallErrorText(), ui::vbOKOnly | ui::vbCritical, "Error");
        return;
    }
    app_.MsgBox("Install Completed", ui::vbOKOnly | ui::vbExclamation, "Complete");
    app_.End();
}

void Form1::Command2_Click() { app_.End(); }

void Form1::Command3_Click() {
    if (app_.MsgBox("Are you sure that you want to uninstall Quorvel from your computer?",
                    ui::vbYesNo | ui::vbQuestion, "Uninstall") != ui::vbYes)
        return;
    // A running Qovix holds its program file and may load the media control at any moment:
    // nothing is removed from under it.
    if (os_.QovixRunning()) {
        app_.MsgBox(RunningText(), ui::vbOKOnly | ui::vbExclamation, "Uninstall");
        return;
    }
    // Every removal is tried; each file that stays is named with the system's reason. A folder
    // the shell cannot give is never replaced by a path without it, and is named too.
    std::vector<std::string> left;
    const auto remove = [&](const std::string& path) {
        std::string why;
        if (!os_.Remove(path, why)) left.push_back(path + ": " + why);
    };
    const std::string startup = os_.SpecialFolder(Folder::Startup);
    const std::string desktop = os_.SpecialFolder(Folder::Desktop);
    remove(kSystemQovix);
    remove(kSystemMci);
    if (!startup.empty())
        remove(startup + kProgramFile);
    else
        left.push_back(std::string("Qovix.exe in your Startup folder: ") + kFolderUnknown);
    if (!desktop.empty())
        remove(desktop + kShortcutFile);
    else
        left.push_back(std::string("Quorvel.lnk on your desktop: ") + kFolderUnknown);
    if (!left.empty()) {
        // The window stays open for another try.
        app_.MsgBox(UninstallErrorText(left), ui::vbOKOnly | ui::vbCritical, "Error");
        return;
    }
    app_.MsgBox("Uninstall Complete", ui::vbOKOnly | ui::vbInformation, "Complete");
    app_.End();
}

std::string Form1::RunningText() {
    return "Quorvel is running, and a running program cannot be removed. Please quit it first (Exit, in the menu "
           "of its icon in the notification area), then press Uninstal again.";
}

std::string Form1::UninstallErrorText(const std::vector<std::string>& left) {
    std::string text = "The uninstall did not complete: these files could not be removed.\r\n";
    for (const std::string& line : left) text += "\r\n" + line;
    return text + "\r\n\r\nPlease close any program that uses them, then press Uninstal again.";
}

void Form1::Label4_Click() {
    if (!os_.OpenAddress(kWebAddress))
        app_.MsgBox(std::string("Your browser could not be opened. Please visit ") + kWebAddress + " yourself.",
                    ui::vbOKOnly | ui::vbExclamation);
}

}  // namespace setup
