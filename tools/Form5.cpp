#include "tools/Form5.h"

#include "core/Convert.h"
#include "ui/App.h"

namespace tools {

namespace {

constexpr const char* kSeparator = " // ";

// The editor's texts, English in both languages as the classic design has them.
constexpr core::TextRow kTexts[] = {
    {"Form5", {"HB"}},
    {"Frame2", {"History Board"}},
    {"Frame1", {"Timer"}},
    {"Label1", {"Hours"}},
    {"Label2", {"Minutes"}},
    {"Label3", {"Seconds"}},
    {"Command1", {"&OK"}},
    {"Command2", {"&Cancel"}},
    {"Command3", {"&Apply"}},
    {"apply", {"Do you want to apply your changes?\r\n\r\nIt is highly recommended that you keep this text unchanged"}},
    {"sure", {"Are you sure that you want to change the HB Text?"}},
    // A refused box: "{field}" is its name, "{rule}" what it must hold.
    {"refused", {"The {field} box must {rule} Nothing was written: correct it and try again."}},
    {"rule.digits", {"hold a whole number, in digits only."}},
    {"rule.belowSixty", {"hold a number from 0 to 59."}},
    {"rule.mostHours", {"hold at most {most} hours: the total keeps no more exactly."}},
};

std::string Text(std::string_view name) { return core::TextIn(kTexts, name, core::kEnglish); }

void NumberBox(ui::TextBox& box, const std::string& text, int top, int maxLength, ui::Frame& frame) {
    box.Design(text, 1680, top, 1095, 285).maxLength = maxLength;
    box.SetContainer(&frame);
}

void FrameLabel(ui::Label& label, const std::string& text, int top, ui::Frame& frame) {
    label.Design(text, 240, top, 1335, 255);
    label.SetContainer(&frame);
}

}  // namespace

Form5::Form5(core::Env& e, core::Models& models, ui::Menu& openText)
    : ui::Form("Form5", e.app), env(e), models_(models) {
    // The Apply button's bottom edge is 135 twips above the client area's: the size is the client's.
    DesignForm({.caption = Text(Name()), .width = kForm5ClientWidth, .height = kForm5ClientHeight, .programIcon = false,
                .clientSize = true});

    Frame2.Design(core::StartOf(kTexts, Frame2), 120, 120, 6375, 4695);
    {
        ui::Props& p = Text1.Design("", 120, 240, 6135, 4335);
        p.multiLine = true;
        p.vScroll = true;
        p.maxLength = 0;
        Text1.SetContainer(&Frame2);
    }
    Frame1.Design(core::StartOf(kTexts, Frame1), 120, 4920, 3015, 1455);
    FrameLabel(Label1, core::StartOf(kTexts, Label1), 360, Frame1);
    // No limit: the total's hours are unbounded, and a total of 1000 hours or more must show whole.
    NumberBox(Text2, "Text2", 360, 0, Frame1);
    FrameLabel(Label2, core::StartOf(kTexts, Label2), 720, Frame1);
    NumberBox(Text3, "Text3", 720, 2, Frame1);
    FrameLabel(Label3, core::StartOf(kTexts, Label3), 1080, Frame1);
    NumberBox(Text4, "Text4", 1080, 2, Frame1);
    // No default button: Enter in the text starts a new line. Esc cancels, as in every dialog.
    Command1.Design(core::StartOf(kTexts, Command1), 4680, 5040, 1815, 375);
    Command2.Design(core::StartOf(kTexts, Command2), 4680, 5520, 1815, 375).isCancel = true;
    Command3.Design(core::StartOf(kTexts, Command3), 4680, 6000, 1815, 375);

    Load = [this] { Form5_Load(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    for (ui::TextBox* box : {&Text2, &Text3, &Text4}) box->KeyPress = ui::DigitsKeyPress;

    EndDesign();
    // Options > Open HB text opens it and returns at once.
    openText.Click = [this] { Show(); };
}

void Form5::Form5_Load() {
    Text1.SetText(models_.boardText.Text());
    ShowTotal();
    TakeCopy();
}

void Form5::ShowTotal() {
    const core::TotalParts& total = models_.total.Parts();
    Text2.SetText(total[0]);
    Text3.SetText(total[1]);
    Text4.SetText(total[2]);
}

void Form5::TakeCopy() {
    copy_.hbText = models_.boardText.Text();
    copy_.text1 = Text1.Text();
    copy_.text2 = Text2.Text();
    copy_.text3 = Text3.Text();
    copy_.text4 = Text4.Text();
}

void Form5::Command3_Click() { WriteBack(); }

// The window closes whatever the answers, unless a field was refused: then the user can mend it.
void Form5::Command1_Click() {
    if (WriteBack() != Outcome::Refused) UnloadForm();
}

void Form5::Command2_Click() { UnloadForm(); }

// While the editor is open the main window goes on counting and recording. A box the user did not
// touch therefore gives the model's present value, not the copy; an edited HB text keeps
// the records the main window has appended since.
Form5::Outcome Form5::WriteBack() {
    const std::string hbText = Text1.Text() == copy_.text1 ? models_.boardText.Text() : WithAppendedRecords(Text1.Text());
    const core::TotalParts& held = models_.total.Parts();
    const core::TotalParts total{Text2.Text() == copy_.text2 ? held[0] : Text2.Text(),
                                 Text3.Text() == copy_.text3 ? held[1] : Text3.Text(),
                                 Text4.Text() == copy_.text4 ? held[2] : Text4.Text()};

    if (hbText == models_.boardText.Text() && total == held) return Outcome::NoChange;

    // Only what the user typed is checked: the models' own values go back as they are.
    if ((Text2.Text() != copy_.text2 && RefuseField(Text2, "Hours", Field::Hours)) ||
        (Text3.Text() != copy_.text3 && RefuseField(Text3, "Minutes", Field::BelowSixty)) ||
        (Text4.Text() != copy_.text4 && RefuseField(Text4, "Seconds", Field::BelowSixty)))
        return Outcome::Refused;
    const bool totalChanged = total != models_.total.Parts();

    if (env.app.MsgBox(Text("apply"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return Outcome::Declined;
    if (env.app.MsgBox(Text("sure"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return Outcome::Declined;

    // The text, then the total; each that changes is stored and shown before the next.
    models_.boardText.Set(hbText);
    // The alarm's copies and a session in progress take the whole new total.
    if (totalChanged) models_.total.Jump(total, false);

    // The boxes now show what the models hold, and count as unedited from here.
    Text1.SetText(models_.boardText.Text());
    ShowTotal();
    TakeCopy();
    return Outcome::Written;
}

// The main window only ever appends to the HB text (a beginning, or an end and a length). When it
// did so since the copy, the new records follow the edited text, joined by one separator; any
// other change (the board was cleared) leaves the edited text as the user made it.
std::string Form5::WithAppendedRecords(const std::string& edited) const {
    const std::string& now = models_.boardText.Text();
    const std::string& then = copy_.hbText;
    if (now.size() <= then.size() || now.compare(0, then.size(), then) != 0) return edited;
    std::string added = now.substr(then.size());
    if (added.compare(0, 4, kSeparator) == 0) added.erase(0, 4);
    if (edited.empty()) return added;
    return edited + kSeparator + added;
}

// The total's hours are a double shown with at most 15 significant digits: more hours would be
// kept rounded and shown as "1E+23". Minutes and seconds above 59 would be no time at all.
bool Form5::RefuseField(ui::TextBox& box, const char* name, Field field) {
    const std::string& text = box.Text();
    std::string rule;
    if (text.empty() || !ui::AllDigits(text)) {
        rule = Text("rule.digits");
    } else if (field == Field::BelowSixty && core::TextToNum(text, env.regional) >= 60) {
        rule = Text("rule.belowSixty");
    } else if (field == Field::Hours) {
        const std::size_t first = text.find_first_not_of('0');
        const std::string digits = first == std::string::npos ? "0" : text.substr(first);
        if (core::NumToText(core::TextToNum(digits, env.regional), env.regional) == digits) return false;
        rule = core::FillIn(Text("rule.mostHours"), "{most}", kMostHours);
    } else {
        return false;
    }
    env.app.MsgBox(core::FillIn(core::FillIn(Text("refused"), "{field}", name), "{rule}", rule),
                   ui::vbOKOnly | ui::vbExclamation);
    box.SetFocus();
    return true;
}

}  // namespace tools
