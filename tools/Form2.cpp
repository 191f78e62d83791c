#include "tools/Form2.h"

#include <string>

#include "core/Convert.h"
#include "ui/App.h"

namespace tools {

namespace {

// A text box used as a caption: read-only, flat, on the dialog's own colour.
void LabelBox(ui::TextBox& box, const std::string& text, int left, int top, int width) {
    ui::Props& p = box.Design(text, left, top, width, 285);
    p.locked = true;
    p.border = false;
    p.backColor = ui::kButtonFaceColor;
}

void NumberBox(ui::TextBox& box, const std::string& text, int left, int top, int maxLength) {
    box.Design(text, left, top, 615, 285).maxLength = maxLength;
}

// Locked stops typing only: Add and Subtract still fill these boxes through SetText. No maxLength
// is set here, since a sum of hours can need five digits: 9999 + 9999 gives 19998.
void ResultBox(ui::TextBox& box, const std::string& text, int left) {
    ui::Props& p = box.Design(text, left, 2640, 615, 285);
    p.locked = true;
    p.backColor = ui::kButtonFaceColor;
}

// With the whole text selected, the next digit typed replaces the old value instead of running
// into the box's length limit.
void SelectAll(ui::TextBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
}

// Left-padded with "0" to the box's width: an empty box counts as zero, and padded texts of one
// width compare in numeric order.
void Pad(ui::TextBox& box, std::size_t width) {
    std::string text = box.Text();
    // Only shorter texts change: "7" at width 4 becomes "0007", while a text already at the width
    // or beyond is neither padded nor cut.
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    box.SetText(text);
}

// Undoes Pad for display: "0042" becomes "42". A text of zeros only, or an empty one, has no first
// significant digit and becomes "0", so a box is never left blank.
void StripLeadingZeros(ui::TextBox& box) {
    std::string text = box.Text();
    const std::size_t first = text.find_first_not_of('0');
    text = first == std::string::npos ? "0" : text.substr(first);
    box.SetText(text);
}

// Everything of Times Work that the user reads, written once: the design starts each field with
// its start (the classic design's own, where it is not the English text), the language sets the
// language chosen, and the message boxes take theirs. The window's caption and the refusals of
// the calculation itself are English in both languages, as the classic design has them.
constexpr core::TextRow kTexts[] = {
    {"Form2", {"Times Work"}},
    {"Text1", {"Time 1", "Temps 1"}},
    {"Text2", {"seconds", "secondes"}},
    {"Text3", {"seconds", "secondes"}},
    {"Text4", {"minutes", "minutes"}},
    {"Text5", {"minutes", "minutes"}},
    {"Text6", {"Hours", "Heures"}},
    {"Text7", {"Hours", "Heures"}},
    {"Text8", {"Time 2", "Temps 2"}},
    {"Label1", {"Result", "Résultat"}},
    {"Label10", {"seconds", "secondes"}},
    {"Label11", {"minutes", "minutes"}},
    {"Label12", {"Hours", "Heures"}},
    {"Frame1", {"Add / Subtract two times", "Ajouter / Soustraire deux temps"}},
    // Without "&" once a language is chosen: Enter and Esc press these buttons.
    {"Command1", {"Calculate", "Calculer"}, "&Calculate"},
    {"add", {"&Add", "&Ajouter"}, "Add"},
    {"subtract", {"&Subtract", "&Soustraire"}, "Subtract"},
    {"Command2", {"Close", "Fermer"}, "&Close"},
    {"seconds60", {"Cannot calculate seconds higher than 60"}},
    {"minutes60", {"Cannot calculate minutes higher than 60"}},
    {"inverted", {"Time 2 is higher than Time 1, times will be inverted"}},
    {"time1.digits", {"Time 1 hours must hold digits only", "Les heures du Temps 1 ne doivent contenir que des chiffres"}},
    {"time2.digits", {"Time 1 minutes must hold digits only", "Les minutes du Temps 1 ne doivent contenir que des chiffres"}},
    {"time3.digits", {"Time 1 seconds must hold digits only", "Les secondes du Temps 1 ne doivent contenir que des chiffres"}},
    {"ttime1.digits", {"Time 2 hours must hold digits only", "Les heures du Temps 2 ne doivent contenir que des chiffres"}},
    {"ttime2.digits", {"Time 2 minutes must hold digits only", "Les minutes du Temps 2 ne doivent contenir que des chiffres"}},
    {"ttime3.digits", {"Time 2 seconds must hold digits only", "Les secondes du Temps 2 ne doivent contenir que des chiffres"}},
};

std::string Start(const ui::Control& control) { return core::StartOf(kTexts, control); }

// Each width is both the typing limit of its boxes and the length Pad fills them to, so the two
// uses must change together. Hours therefore run up to 9999 per operand when typed.
constexpr int kHoursWidth = 4;
constexpr int kPartWidth = 2;  // minutes and seconds

}  // namespace

Form2::Form2(core::Env& e, const core::LanguageModel& language)
    : ui::Form("Form2", e.app), env(e), language_(language),
      follower_(language.Follow([this](core::Language lang) { FollowLanguage(lang); })) {
    // The size is the client area's: the Close button's bottom edge is 120 twips above it.
    DesignForm({.caption = core::FindRow(kTexts, Name())->Start(), .width = 5685, .height = 3615, .start = ui::StartPosition::CenterScreen,
                .clientSize = true});

    LabelBox(Text1, Start(Text1), 240, 480, 615);
    NumberBox(time1, "time1", 960, 480, kHoursWidth);
    LabelBox(Text7, Start(Text7), 1610, 480, 615);
    NumberBox(time2, "ti", 2400, 480, kPartWidth);
    LabelBox(Text5, Start(Text5), 3060, 480, 600);
    NumberBox(time3, "time3", 4080, 480, kPartWidth);
    LabelBox(Text3, Start(Text3), 4730, 480, 735);
    LabelBox(Text8, Start(Text8), 240, 960, 615);
    NumberBox(ttime1, "ttime1", 960, 960, kHoursWidth);
    LabelBox(Text6, Start(Text6), 1610, 960, 615);
    NumberBox(ttime2, "ttime2", 2400, 960, kPartWidth);
    LabelBox(Text4, Start(Text4), 3060, 960, 600);
    NumberBox(ttime3, "ttime3", 4080, 960, kPartWidth);
    LabelBox(Text2, Start(Text2), 4730, 960, 735);
    add.Design(Start(add), 960, 1560, 975, 255).value = true;
    subtract.Design(Start(subtract), 960, 1920, 975, 255);
    Command1.Design(Start(Command1), 3840, 1680, 1575, 375).isDefault = true;
    // Drawn around the rows and the options; they are not its children.
    Frame1.Design(Start(Frame1), 120, 120, 5415, 2175);
    Label1.Design(Start(Label1), 120, 2640, 735, 255);
    ResultBox(result1, "result1", 960);
    Label12.Design(Start(Label12), 1610, 2640, 615, 255);
    ResultBox(result2, "result2", 2400);
    Label11.Design(Start(Label11), 3060, 2640, 855, 255);
    ResultBox(result3, "result3", 4080);
    Label10.Design(Start(Label10), 4730, 2640, 855, 255);
    Command2.Design(Start(Command2), 3840, 3120, 1575, 375).isCancel = true;
    temp.Design("temp", 360, 3240, 495, 285).visible = false;
    temp2.Design("Text1", 1080, 3240, 495, 285).visible = false;
    temp3.Design("Text2", 1800, 3240, 495, 285).visible = false;

    Load = [this] { Form2_Load(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    for (ui::TextBox* box : {&time1, &time2, &time3, &ttime1, &ttime2, &ttime3}) {
        box->GotFocus = [box] { SelectAll(*box); };
        box->KeyPress = ui::DigitsKeyPress;
    }
    // A caption never keeps the focus.
    for (ui::TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8})
        box->GotFocus = [this] { Command1.SetFocus(); };

    EndDesign();
}

void Form2::Form2_Load() {
    // Opened after it was let go, the window shows the language in force.
    if (language_.Value() != core::Language::None) ApplyLanguage(language_.Value());
    secondsBorrowed = false;
    minutesBorrowed = false;
    for (ui::TextBox* box : {&time1, &time2, &time3, &ttime1, &ttime2, &ttime3, &result1, &result2, &result3})
        box->SetText("0");
    SelectAll(time1);
    add.SetValue(true);
}

void Form2::Command2_Click() { UnloadForm(); }

// Num and SetNum both use env.regional, so a value written to a box is read back under the same
// number conventions.
double Form2::Num(const ui::TextBox& box) const { return core::NumOr0(box.Text(), env.regional); }

void Form2::SetNum(ui::TextBox& box, double value) { box.SetText(core::NumToText(value, env.regional)); }

// The intermediate values of a subtraction are held here rather than in the boxes, so the boxes
// never need room for a third character and their typing limits hold throughout.
void Form2::Command1_Click() {
    // Comes before any padding, so a refused text stays in its box exactly as the user entered it.
    if (RefuseNonDigits()) return;

    Pad(time1, kHoursWidth);
    Pad(time2, kPartWidth);
    Pad(time3, kPartWidth);
    Pad(ttime1, kHoursWidth);
    Pad(ttime2, kPartWidth);
    Pad(ttime3, kPartWidth);
    // The copy must precede Subtract, which takes Time 1's old texts from here when it swaps.
    // Without it, a swap would bring back the operand of an earlier calculation.
    temp.SetText(time1.Text());
    temp2.SetText(time2.Text());
    temp3.SetText(time3.Text());

    // A refused or cancelled calculation leaves the padded texts in the boxes.
    if (RefuseSixtyOrMore()) return;
    // Add always yields a result; Subtract answers false when the user cancels the inversion, and
    // then the result boxes keep what they showed before.
    const bool computed = add.Value() ? Add() : Subtract();
    if (computed) Finish();
}

bool Form2::RefuseSixtyOrMore() {
    if (Num(time3) >= 60 || Num(ttime3) >= 60) {
        env.app.MsgBox(TextIn("seconds60"), ui::vbOKOnly | ui::vbExclamation);
        return true;
    }
    if (Num(time2) >= 60 || Num(ttime2) >= 60) {
        env.app.MsgBox(TextIn("minutes60"), ui::vbOKOnly | ui::vbExclamation);
        return true;
    }
    return false;
}

bool Form2::Add() {
    const double h1 = Num(time1), m1 = Num(time2), s1 = Num(time3);
    const double h2 = Num(ttime1), m2 = Num(ttime2), s2 = Num(ttime3);
    // The parts are below 60 here: the refusal above saw to that.
    const core::TimeParts sum = core::CarrySixties({h1 + h2, m1 + m2, s1 + s2});
    SetNum(result1, sum.hours);
    SetNum(result2, sum.minutes);
    SetNum(result3, sum.seconds);
    return true;
}

bool Form2::Subtract() {
    double h1 = Num(time1), m1 = Num(time2), s1 = Num(time3);
    const double h2 = Num(ttime1), m2 = Num(ttime2), s2 = Num(ttime3);

    const bool time2Higher = h2 > h1 || (h2 == h1 && m2 > m1) || (h2 == h1 && m2 == m1 && s2 > s1);
    if (time2Higher) {
        if (env.app.MsgBox(TextIn("inverted"), ui::vbOKCancel | ui::vbExclamation) !=
            ui::vbOK)
            return false;
        time1.SetText(ttime1.Text());
        time2.SetText(ttime2.Text());
        time3.SetText(ttime3.Text());
        ttime1.SetText(temp.Text());
        ttime2.SetText(temp2.Text());
        ttime3.SetText(temp3.Text());
        return Subtract();  // the times have changed places; Time 2 is now the lower one
    }

    if (s2 > s1) {
        m1 -= 1;
        s1 += 60;
        secondsBorrowed = true;
    }
    if (m2 > m1) {
        h1 -= 1;
        m1 += 60;
        minutesBorrowed = true;
    }
    SetNum(result3, s1 - s2);
    SetNum(result2, m1 - m2);
    SetNum(result1, h1 - h2);

    // Time 1's boxes show the values the user gave, not the borrowed ones.
    if (secondsBorrowed && minutesBorrowed) {
        SetNum(time3, s1 - 60);
        SetNum(time2, m1 - 59);
        SetNum(time1, h1 + 1);
    } else if (secondsBorrowed) {
        SetNum(time3, s1 - 60);
        SetNum(time2, m1 + 1);
    } else if (minutesBorrowed) {
        SetNum(time2, m1 - 60);
        SetNum(time1, h1 + 1);
    }
    secondsBorrowed = false;
    minutesBorrowed = false;
    return true;
}

// Strips all six operands, whichever of them Subtract has already rewritten without padding.
void Form2::Finish() {
    for (ui::TextBox* box : {&time1, &time2, &time3, &ttime1, &ttime2, &ttime3}) StripLeadingZeros(*box);
}

bool Form2::RefuseNonDigits() {
    for (ui::TextBox* box : {&time1, &time2, &time3, &ttime1, &ttime2, &ttime3}) {
        if (ui::AllDigits(box->Text())) continue;
        env.app.MsgBox(TextIn(box->Name() + ".digits"), ui::vbOKOnly | ui::vbExclamation);
        box->SetFocus();
        return true;
    }
    return false;
}

std::string Form2::TextIn(std::string_view name) const { return core::TextIn(kTexts, name, language_.Value()); }

void Form2::ApplyLanguage(core::Language lang) { core::SetCaptions(*this, kTexts, lang); }

// A change loads the window hidden, as the classic design does, but the start's language does
// not: the start's rebuild of the board would unload it at once, and its load takes the language
// in force.
void Form2::FollowLanguage(core::Language lang) {
    const bool start = !languageSeen_;
    languageSeen_ = true;
    if (start && !IsLoaded()) return;
    ApplyLanguage(lang);
}

}  // namespace tools
