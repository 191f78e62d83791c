#include "alarm/Form3.h"

#include <cmath>
#include <string>

#include "alarm/Alarm.h"
#include "core/Convert.h"
#include "ui/App.h"
#include "ui/Utf8.h"

namespace alarms {

namespace {

// The dialog's texts: its design's (the controls' names, which load replaces), the language's,
// and its refusals'. The refusal of a time too early has an English-only title, as the classic
// design has it.
constexpr core::TextRow kTexts[] = {
    {"Form3", {"Alarm Options", "Options de l'alarme"}, "Form3"},
    {"Frame1", {"Create an Alarm", "Créer une alarme"}, "Frame1"},
    {"Label1",
     {"Enter here the time of the timer for the alarm to activate",
      "Entrez ici le temps du compteur pour que l'alarme s'active"},
     "Label1"},
    {"Label2", {"&Hours", "&Heures"}, "Label2"},
    {"Label3", {"&Minutes", "&Minutes"}, "Label3"},
    {"Label4", {"&Seconds", "&Secondes"}, "Label4"},
    {"Command1", {"&OK", "&OK"}, "ok"},
    {"Command2", {"&Apply", "&Appliquer"}, "apply"},
    // "Annuler" takes its second letter: "&Appliquer" has the A.
    {"Command3", {"&Cancel", "A&nnuler"}, "cancel"},
    // Alt+E and Alt+D choose; "Ac&tiver" in French, since "&Appliquer" has the A.
    {"Option1", {"&Enable the Alarm", "Ac&tiver l'Alarme"}, "Option1"},
    {"Option2", {"&Disable the Alarm", "&Désactiver l'Alarme"}, "Option2"},
    // The refusal of a time not later than the total; the live total follows the words.
    {"tooEarly", {"You must choose a time bigger than ", "Vous devez choisir un temps postérieur à "}},
    {"tooEarly.title", {"Erreur"}},
    // The refusal of a pasted text that is not a whole number of digits, naming the field.
    {"Text1.digits",
     {"The Hours field may hold digits only (0 to 9).", "Le champ Heures ne peut contenir que des chiffres (0 à 9)."}},
    {"Text2.digits",
     {"The Minutes field may hold digits only (0 to 9).", "Le champ Minutes ne peut contenir que des chiffres (0 à 9)."}},
    {"Text3.digits",
     {"The Seconds field may hold digits only (0 to 9).",
      "Le champ Secondes ne peut contenir que des chiffres (0 à 9)."}},
    {"digits.title", {"Error", "Erreur"}},
};

constexpr int kSixty = 60;

// Sets the caption, or the text, to "0" followed by itself.
void Prefix(ui::TextBox& box) { box.SetText("0" + box.Text()); }

}  // namespace

Form3::Form3(core::Env& e, core::Models& models) : ui::Form("Form3", e.app), env(e), models_(models) {
    DesignForm({.caption = core::FindRow(kTexts, Name())->Start(), .width = 5655, .height = 3255, .clientSize = true});

    Frame1.Design(core::StartOf(kTexts, Frame1), 120, 120, 5415, 2415);
    for (ui::Label* label : {&Label1, &Label2, &Label3, &Label4}) label->SetContainer(&Frame1);
    Label1.Design(core::StartOf(kTexts, Label1), 120, 360, 5175, 495);
    Option1.Design(core::StartOf(kTexts, Option1), 360, 960, 3735, 255).value = false;
    Option2.Design(core::StartOf(kTexts, Option2), 360, 1320, 3735, 255).value = true;
    Label2.Design(core::StartOf(kTexts, Label2), 720, 1920, 975, 255);
    Text1.Design("", 240, 2040, 495, 285).maxLength = 3;
    Label3.Design(core::StartOf(kTexts, Label3), 2520, 1920, 975, 255);
    Text2.Design("", 2040, 2040, 495, 285).maxLength = 2;
    Label4.Design(core::StartOf(kTexts, Label4), 4320, 1920, 975, 255);
    Text3.Design("", 3840, 2040, 495, 285).maxLength = 2;
    Command1.Design(core::StartOf(kTexts, Command1), 1680, 2760, 1215, 375).isDefault = true;
    Command3.Design(core::StartOf(kTexts, Command3), 3000, 2760, 1215, 375).isCancel = true;
    Command2.Design(core::StartOf(kTexts, Command2), 4320, 2760, 1215, 375).enabled = false;
    Command4.Design("Command4", 1200, 4440, 735, 495);
    Label5.Design("Label5", 240, 3600, 1095, 255);
    Label6.Design("Label6", 1440, 3600, 975, 255);
    Label7.Design("Label7", 2520, 3600, 975, 255);

    EndDesign();

    Load = [this] { Form3_Load(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    Text2.Change = [this] { Text2_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    for (ui::TextBox* box : {&Text1, &Text2, &Text3}) box->KeyPress = ui::DigitsKeyPress;
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

// A damaged option text keeps the option as it is.
bool Form3::ReadOption(const core::SettingKey& key, bool current) const {
    try {
        return core::TextToBool(core::Read(env.settings, key, core::BoolToText(current)));
    } catch (const ui::Error&) {
        return current;
    }
}

void Form3::Form3_Load() {
    captured_ = models_.total.Parts();
    Label5.SetCaption(captured_[0]);
    Label6.SetCaption(captured_[1]);
    Label7.SetCaption(captured_[2]);

    Option1.SetValue(ReadOption(core::setting::kDialogEnable, Option1.Value()));
    Option2.SetValue(ReadOption(core::setting::kDialogDisable, Option2.Value()));
    if (Option1.Value())
        Option1_Click();
    else
        Option2_Click();

    // The dialog takes the language in force once, at load; before the start has applied one, it
    // keeps its design's texts.
    Lang = models_.language.Value();
    if (Lang != core::Language::None) core::SetCaptions(*this, kTexts, Lang);

    Text1.SetText(core::Read(env.settings, core::setting::kDialogHours, Text1.Text()));
    Text2.SetText(core::Read(env.settings, core::setting::kDialogMinutes, Text2.Text()));
    Text3.SetText(core::Read(env.settings, core::setting::kDialogSeconds, Text3.Text()));
    Command2.SetEnabled(false);
}

// The fields keep their texts while disabled.
void Form3::Option1_Click() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Label4, &Text1, &Text2, &Text3})
        c->SetEnabled(true);
    Command2.SetEnabled(true);
}

void Form3::Option2_Click() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2, &Label3, &Label4, &Text1, &Text2, &Text3})
        c->SetEnabled(false);
    Command2.SetEnabled(true);
}

void Form3::Text1_Change() { Command2.SetEnabled(true); }
void Form3::Text2_Change() { CutAtSixty(Text2); }
void Form3::Text3_Change() { CutAtSixty(Text3); }

// Minutes and seconds of 60 or more cannot be typed: the text is cut to its first character,
// which runs this again, nested, on the shorter text.
void Form3::CutAtSixty(ui::TextBox& box) {
    Command2.SetEnabled(true);
    try {
        if (core::TextToNum(box.Text(), env.regional) < kSixty) return;
    } catch (const ui::Error&) {
        // Not a number (an empty text among them): cut like a number too large.
    }
    const std::string& text = box.Text();
    box.SetText(text.substr(0, ui::Utf8CharLength(text, 0)));
    box.SetSelStart(static_cast<int>(box.Text().size()));
}

void Form3::Command1_Click() {
    if (CommitAlarm()) UnloadForm();
}

void Form3::Command2_Click() {
    if (CommitAlarm()) Command2.SetEnabled(false);
}

void Form3::Command3_Click() {
    Command4.SetFocus();
    UnloadForm();
}

void Form3::SaveInput() {
    core::Write(env.settings, core::setting::kDialogHours, Text1.Text());
    core::Write(env.settings, core::setting::kDialogMinutes, Text2.Text());
    core::Write(env.settings, core::setting::kDialogSeconds, Text3.Text());
    core::Write(env.settings, core::setting::kDialogEnable, core::BoolToText(Option1.Value()));
    core::Write(env.settings, core::setting::kDialogDisable, core::BoolToText(Option2.Value()));
}

// A pasted text gets past the key filter; it is named to the user and nothing is changed.
bool Form3::RefuseNonDigits() {
    for (ui::TextBox* box : {&Text1, &Text2, &Text3}) {
        if (ui::AllDigits(box->Text())) continue;
        env.app.MsgBox(core::TextIn(kTexts, box->Name() + ".digits", Lang), ui::vbOKOnly | ui::vbCritical,
                       core::TextIn(kTexts, "digits.title", Lang));
        box->SetFocus();
        return true;
    }
    return false;
}

void Form3::Reject() {
    // The live total, which may have grown since the dialog was loaded.
    auto part = [this](std::int64_t value) { return core::NumToText(static_cast<double>(value), env.regional); };
    const core::Total& total = models_.total;
    const std::string text = core::TextIn(kTexts, "tooEarly", Lang) + part(total.Hours()) + "h. " +
                             part(total.Minutes()) + "min. " + part(total.Seconds()) + "s.";
    env.app.MsgBox(text, ui::vbOKOnly | ui::vbCritical, core::TextIn(kTexts, "tooEarly.title", Lang));
}

bool Form3::CommitAlarm() {
    Command4.SetFocus();
    if (!Option1.Value()) {
        // Cleared: the input is kept as it stands, the target becomes the no-alarm value.
        SaveInput();
        models_.alarmTarget.SetTarget({kNoAlarm, kNoAlarm, kNoAlarm});
        return true;
    }
    if (RefuseNonDigits()) return false;

    struct Pair {
        ui::TextBox& chosen;
        std::string& captured;
        ui::Label& shown;
    };
    Pair pairs[] = {{Text1, captured_[0], Label5}, {Text2, captured_[1], Label6}, {Text3, captured_[2], Label7}};
    for (Pair& p : pairs)
        if (p.chosen.Text().empty()) p.chosen.SetText("0");
    for (Pair& p : pairs)
        p.chosen.SetText(core::NumToText(std::floor(core::NumOr0(p.chosen.Text(), env.regional)), env.regional));

    // Texts of equal length compare in numeric order. A box holds its maximum length at most, so
    // a captured total of 1000 hours or more stays longer: that pair is compared by number.
    auto compare = [this](Pair& p) {
        while (p.chosen.Text().size() < p.captured.size() &&
               static_cast<int>(p.chosen.Text().size()) < p.chosen.MaxLength())
            Prefix(p.chosen);
        if (p.captured.size() < p.chosen.Text().size()) {
            p.captured.insert(0, p.chosen.Text().size() - p.captured.size(), '0');
            p.shown.SetCaption(p.captured);
        }
        const std::string& a = p.chosen.Text();
        const std::string& b = p.captured;
        if (a.size() == b.size()) return a.compare(b);
        const double x = core::NumOr0(a, env.regional), y = core::NumOr0(b, env.regional);
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    // Every pair is matched (the prefixed texts are the ones saved), then hours decide first.
    const int hours = compare(pairs[0]), minutes = compare(pairs[1]), seconds = compare(pairs[2]);
    const int order = hours != 0 ? hours : (minutes != 0 ? minutes : seconds);
    if (order <= 0) {
        Reject();
        return false;
    }

    SaveInput();
    models_.alarmTarget.Arm({Text1.Text(), Text2.Text(), Text3.Text()});
    return true;
}

}  // namespace alarms
