#include "tools/frmAbout.h"

#include <string>

#include "tools/OutsideTools.h"
#include "ui/App.h"

namespace tools {

namespace {

// The box's texts. Only the window's caption follows the language: its words come before the
// application title. The rest, the refusal included, is English in both languages.
constexpr core::TextRow kTexts[] = {
    {"frmAbout", {"About MyApp"}},
    {"caption", {"About ", "A propos de "}},
    {"lblTitle", {"Application Title"}},
    {"lblVersion", {"Version"}},
    {"Label1", {"Please visit our Website:"}},
    {"cmdSysInfo", {"&System Info..."}},
    {"cmdOK", {"OK"}},
    {"browserFailed", {"Could not initialize browser"}},
};

// The first literal is wrapped in std::string because + cannot join two char pointers, and
// kSupportMail is one.
const std::string kDescription =
    std::string("Program that allows you to know the time and the moments you have been connected to the "
                "internet. Please send your comments and report any problem to the Qovix team at ") +
    kSupportMail + ". Thank you for using Quorvel!";

}  // namespace

frmAbout::frmAbout(core::Env& e, const core::LanguageModel& language)
    : ui::Form("frmAbout", e.app), env(e), language_(language) {
    // The buttons' bottom edge is 120 twips above the client area's: the size is the client's.
    DesignForm({.caption = core::FindRow(kTexts, Name())->Start(), .left = 2340, .top = 1935, .width = 5730, .height = 3105,
                .border = ui::BorderStyle::FixedDialog, .minButton = false, .showInTaskbar = false,
                .start = ui::StartPosition::Manual, .clientSize = true});

    picIcon.Design("", 270, 240, 540, 540);
    lblTitle.Design(core::StartOf(kTexts, lblTitle), 1080, 240, 3885, 240).foreColor = core::kBlack;
    lblVersion.Design(core::StartOf(kTexts, lblVersion), 1080, 600, 3885, 225);
    {
        ui::Props& p = lblDescription.Design(kDescription, 1080, 960, 3885, 1410);
        p.foreColor = core::kBlack;
        p.wordWrap = true;
    }
    ui::DesignEtchedLine(Line1_1, {120, 2445, 5684, 2445}, Line1_0, {135, 2460, 5684, 2460});
    Label1.Design(core::StartOf(kTexts, Label1), 120, 2520, 2535, 255);
    {
        ui::Props& p = Label2.Design(kWebAddress, 120, 2760, 2535, 255);
        p.foreColor = ui::Rgb(0, 0, 255);
        p.font = ui::Font{"MS Sans Serif", 8.25, false, true};
    }
    cmdSysInfo.Design(core::StartOf(kTexts, cmdSysInfo), 3000, 2640, 1245, 345);
    {
        ui::Props& p = cmdOK.Design(core::StartOf(kTexts, cmdOK), 4320, 2640, 1260, 345);
        p.isDefault = true;
        p.isCancel = true;
    }

    Load = [this] { frmAbout_Load(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdSysInfo.Click = [this] { cmdSysInfo_Click(); };
    Label2.Click = [this] { Label2_Click(); };

    EndDesign();
}

// The box takes the language in force once, at load; before the start has applied one, it keeps
// its design's caption and title.
void frmAbout::frmAbout_Load() {
    const core::Language lang = language_.Value();
    if (lang != core::Language::None) {
        const std::string title = env.app.Title();
        SetCaption(core::TextIn(kTexts, "caption", lang) + title);
        lblTitle.SetCaption(title);
    }
    const ui::Version v = env.app.GetVersion();
    lblVersion.SetCaption("Version " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                          std::to_string(v.revision));
}

void frmAbout::cmdOK_Click() { UnloadForm(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(env); }

void frmAbout::Label2_Click() {
    if (!env.system.OpenWebAddress(kWebAddress)) env.app.MsgBox(core::TextIn(kTexts, "browserFailed", core::kEnglish), ui::vbOKOnly | ui::vbCritical);
}

}  // namespace tools
