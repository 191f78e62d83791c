#include "alarm/Form3.h"

#include <cmath>
#include <string>

#include "alarm/Alarm.h"
#include "core/Convert.h"
#include "ui/App.h"
#include "ui/Utf8.h"

namespace alarms {

namespace {

using core::Bilingual;

constexpr Bilingual kCaption{"Alarm Options", "Options de l'alarme"};
constexpr Bilingual kFrame{"Create an Alarm", "Créer une alarme"};
constexpr Bilingual kInstruction{"Enter here the time of the timer for the alarm to activate",
                                 "Entrez ici le temps du compteur pour que l'alarme s'active"};
constexpr Bilingual kHours{"&Hours", "&Heures"};
constexpr Bilingual kMinutes{"&Minutes", "&Minutes"};
constexpr Bilingual kSeconds{"&Seconds", "&Secondes"};
constexpr Bilingual kOk{"&OK", "&OK"};
constexpr Bilingual kApply{"&Apply", "&Appliquer"};
// "Annuler" takes its second letter: "&Appliquer" has the A.
constexpr Bilingual kCancel{"&Cancel", "A&nnuler"};
// Alt+E and Alt+D choose; "Ac&tiver" in French, since "&Appliquer" has the A.
constexpr Bilingual kEnable{"&Enable the Alarm", "Ac&tiver l'Alarme"};
constexpr Bilingual kDisable{"&Disable the Alarm", "&Désactiver l'Alarme"};
// The refusal of a time not later than the total; the live total follows the words.
constexpr Bilingual kTooEarly{"You must choose a time bigger than ", "Vous devez choisir un temps postérieur à "};
constexpr char kTooEarlyTitle[] = "Erreur";
// The refusal of a pasted text that is not a whole number of digits, naming the field.
constexpr Bilingual kHoursDigitsOnly{"The Hours field may hold digits only (0 to 9).",
                                     "Le champ Heures ne peut contenir que des chiffres (0 à 9)."};
constexpr Bilingual kMinutesDigitsOnly{"The Minutes field may hold digits only (0 to 9).",
                                       "Le champ Minutes ne peut contenir que des chiffres (0 à 9)."};
constexpr Bilingual kSecondsDigitsOnly{"The Seconds field may hold digits only (0 to 9).",
                                       "Le champ Secondes ne peut contenir que des chiffres (0 à 9)."};
constexpr Bilingual kErrorTitle{"Error", "Erreur"};

constexpr int kSixty = 60;

// Sets the caption, or the text, to "0" followed by itself.
void Prefix(ui::TextBox& box) { box.SetText("0" + box.Text()); }
void Prefix(ui::Label& label) { label.SetCaption("0" + label.Caption()); }

}  // namespace

Form3::Form3(core::Env& e, core::Form1& form1) : ui::Form("Form3", e.app), env(e), form1_(form1) {
    DesignForm({.caption = "Form3", .width = 5655, .height = 3255, .clientSize = true});

    Frame1.Design("Frame1", 120, 120, 5415, 2415);
    for (ui::Label* label : {&Label1, &Label2, &Label3, &Label4}) label->SetContainer(&Frame1);
    Label1.Design("Label1", 120, 360, 5175, 495);
    Option1.Design("Option1", 360, 960, 3735, 255).value = false;
    Option2.Design("Option2", 360, 1320, 3735, 255).value = true;
    Label2.Design("Label2", 720, 1920, 975, 255);
    Text1.Design("", 240, 2040, 495, 285).maxLength = 3;
    Label3.Design("Label3", 2520, 1920, 975, 255);
    Text2.Design("", 2040, 2040, 495, 285).maxLength = 2;
    Label4.Design("Label4", 4320, 1920, 975, 255);
    Text3.Design("", 3840, 2040, 495, 285).maxLength = 2;
    Command1.Design("ok", 1680, 2760, 1215, 375).isDefault = true;
    Command3.Design("cancel", 3000, 2760, 1215, 375).isCancel = true;
    Command2.Design("apply", 4320, 2760, 1215, 375).enabled = false;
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
    const core::TotalParts& total = form1_.total.Parts();
    Label5.SetCaption(total[0]);
    Label6.SetCaption(total[1]);
    Label7.SetCaption(total[2]);

    Option1.SetValue(ReadOption(core::setting::kDialogEnable, Option1.Value()));
    Option2.SetValue(ReadOption(core::setting::kDialogDisable, Option2.Value()));
    if (Option1.Value())
        Option1_Click();
    else
        Option2_Click();

    // The dialog takes its language from the main window's File menu, as that window's table
    // writes it in each language.
    const std::string& file = form1_.File.Caption();
    const core::Bilingual& fileMenu = core::Form1::Captions().Of(form1_.File.Name())->text;
    if (file == fileMenu.english)
        Lang = core::kEnglish;
    else if (file == fileMenu.french)
        Lang = core::kFrench;
    if (Lang != core::Language::None) {
        SetCaption(kCaption.In(Lang));
        Frame1.SetCaption(kFrame.In(Lang));
        Label1.SetCaption(kInstruction.In(Lang));
        Label2.SetCaption(kHours.In(Lang));
        Label3.SetCaption(kMinutes.In(Lang));
        Label4.SetCaption(kSeconds.In(Lang));
        Command1.SetCaption(kOk.In(Lang));
        Command2.SetCaption(kApply.In(Lang));
        Command3.SetCaption(kCancel.In(Lang));
        Option1.SetCaption(kEnable.In(Lang));
        Option2.SetCaption(kDisable.In(Lang));
    }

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
    struct Field {
        ui::TextBox* box;
        Bilingual message;
    };
    for (const Field& field : {Field{&Text1, kHoursDigitsOnly}, Field{&Text2, kMinutesDigitsOnly},
                               Field{&Text3, kSecondsDigitsOnly}}) {
        if (ui::AllDigits(field.box->Text())) continue;
        env.app.MsgBox(field.message.In(Lang), ui::vbOKOnly | ui::vbCritical, kErrorTitle.In(Lang));
        field.box->SetFocus();
        return true;
    }
    return false;
}

void Form3::Reject() {
    // The live total, which may have grown since the dialog was loaded.
    auto part = [this](std::int64_t value) { return core::NumToText(static_cast<double>(value), env.regional); };
    const core::Total& total = form1_.total;
    const std::string text = kTooEarly.In(Lang) + part(total.Hours()) + "h. " + part(total.Minutes()) + "min. " +
                             part(total.Seconds()) + "s.";
    env.app.MsgBox(text, ui::vbOKOnly | ui::vbCritical, kTooEarlyTitle);
}

bool Form3::CommitAlarm() {
    Command4.SetFocus();
    if (!Option1.Value()) {
        // Cleared: the input is kept as it stands, the target becomes the no-alarm value.
        SaveInput();
        form1_.alarmTarget.SetTarget({kNoAlarm, kNoAlarm, kNoAlarm});
        return true;
    }
    if (RefuseNonDigits()) return false;

    struct Pair {
        ui::TextBox& chosen;
        ui::Label& captured;
    };
    Pair pairs[] = {{Text1, Label5}, {Text2, Label6}, {Text3, Label7}};
    for (Pair& p : pairs)
        if (p.chosen.Text().empty()) p.chosen.SetText("0");
    for (Pair& p : pairs)
        p.chosen.SetText(core::NumToText(std::floor(core::NumOr0(p.chosen.Text(), env.regional)), env.regional));

    // Texts of equal length compare in numeric order. A box holds its maximum length at most, so
    // a captured total of 1000 hours or more stays longer: that pair is compared by number.
    auto compare = [this](Pair& p) {
        while (p.chosen.Text().size() < p.captured.Caption().size() &&
               static_cast<int>(p.chosen.Text().size()) < p.chosen.MaxLength())
            Prefix(p.chosen);
        while (p.captured.Caption().size() < p.chosen.Text().size()) Prefix(p.captured);
        const std::string& a = p.chosen.Text();
        const std::string& b = p.captured.Caption();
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
    form1_.alarmTarget.Arm({Text1.Text(), Text2.Text(), Text3.Text()});
    return true;
}

}  // namespace alarms
