/*
 * Lays out the About box when it is constructed and fills in the texts that vary when it loads.
 * The constructor sets the design values, connects the handlers and closes with EndDesign; the
 * load handler then replaces the provisional caption, title and version with what the App reports.
 * The main window is held by const reference and read for its language check marks. The remaining
 * handlers unload the form or start something outside the program.
 */
#include "tools/frmAbout.h"

#include <string>

#include "tools/OutsideTools.h"
#include "ui/App.h"

namespace tools {

namespace {

// The window caption before the application title; the only text of the box that follows the
// interface language.
constexpr core::Bilingual kAboutCaption{"About ", "A propos de "};

// The first literal is wrapped in std::string because + cannot join two char pointers, and
// kSupportMail is one.
const std::string kDescription =
    std::string("Program that allows you to know the time and the moments you have been connected to the "
                "internet. Please send your comments and report any problem to the Qovix team at ") +
    kSupportMail + ". Thank you for using Quorvel!";

}  // namespace

// Passing e.app to the base makes the box one of the application's windows, so App::UnloadForms
// reaches it too.
frmAbout::frmAbout(core::Env& e, const core::Form1& form1) : ui::Form("frmAbout", e.app), env(e), form1_(form1) {
    // The buttons' bottom edge is 120 twips above the client area's: the size is the client's.
    DesignForm({.caption = "About MyApp", .left = 2340, .top = 1935, .width = 5730, .height = 3105,
                .border = ui::BorderStyle::FixedDialog, .minButton = false, .showInTaskbar = false,
                .start = ui::StartPosition::Manual, .clientSize = true});

    picIcon.Design("", 270, 240, 540, 540);
    lblTitle.Design("Application Title", 1080, 240, 3885, 240).foreColor = core::kBlack;
    lblVersion.Design("Version", 1080, 600, 3885, 225);
    {
        ui::Props& p = lblDescription.Design(kDescription, 1080, 960, 3885, 1410);
        p.foreColor = core::kBlack;
        p.wordWrap = true;
    }
    {
        // This grey line and the white one 15 twips below it (one pixel at 96 DPI) together look
        // like an engraved groove.
        ui::Props& p = Line1_1.Design();
        p.x1 = 120, p.y1 = 2445, p.x2 = 5684, p.y2 = 2445;
        p.foreColor = ui::Rgb(128, 128, 128);
        p.insideSolid = true;
    }
    {
        ui::Props& p = Line1_0.Design();
        p.x1 = 135, p.y1 = 2460, p.x2 = 5684, p.y2 = 2460;
        p.foreColor = ui::Rgb(255, 255, 255);
        p.borderWidth = 2;
    }
    Label1.Design("Please visit our Website:", 120, 2520, 2535, 255);
    {
        ui::Props& p = Label2.Design(kWebAddress, 120, 2760, 2535, 255);
        p.foreColor = ui::Rgb(0, 0, 255);
        p.font = ui::Font{"MS Sans Serif", 8.25, false, true};
    }
    cmdSysInfo.Design("&System Info...", 3000, 2640, 1245, 345);
    {
        ui::Props& p = cmdOK.Design("OK", 4320, 2640, 1260, 345);
        // With both flags on one button, Enter and Esc each close the box.
        p.isDefault = true;
        p.isCancel = true;
    }

    Load = [this] { frmAbout_Load(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdSysInfo.Click = [this] { cmdSysInfo_Click(); };
    Label2.Click = [this] { Label2_Click(); };

    EndDesign();
}

// The language comes from the main window's check marks, once, at load.
void frmAbout::frmAbout_Load() {
    const std::string title = env.app.Title();
    // The two tests are independent: with neither item checked the design caption and title stay,
    // and with both checked English wins because it runs last.
    if (form1_.French.Checked()) {
        SetCaption(kAboutCaption.french + title);
        lblTitle.SetCaption(title);
    }
    if (form1_.English.Checked()) {
        SetCaption(kAboutCaption.english + title);
        lblTitle.SetCaption(title);
    }
    // Version numbers 2, 1 and 7 give "Version 2.1.7"; the word is the same in both languages.
    const ui::Version v = env.app.GetVersion();
    lblVersion.SetCaption("Version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                          std::to_string(v.revision));
}

void frmAbout::cmdOK_Click() { UnloadForm(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(env); }

void frmAbout::Label2_Click() {
    if (!env.system.OpenWebAddress(kWebAddress)) env.app.MsgBox(kBrowserFailed, ui::vbOKOnly | ui::vbCritical);
}

}  // namespace tools
