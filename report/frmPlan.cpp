/*
 * Lets the user edit the plan in a modal dialog opened from the main window's menu. Loading fills
 * the controls from the settings; OK turns them back into a plan, one field after another, and the
 * first field that can't be read ends the attempt with a message and nothing written. A complete
 * plan goes to the settings and then to whoever listens for it. The controls are designed without
 * captions, which come from one table of texts by name and are set again when the language
 * changes.
 */
#include "report/frmPlan.h"

#include <charconv>

#include "core/SettingsKeys.h"
#include "ui/App.h"

namespace report {

namespace {

// The dialog's texts: its caption, its item in the main window's menu (by the name the main window
// knows it by), its controls' captions (each access key one of a kind within its language), and
// its refusals, each naming its field; "{sep}" is the user's decimal separator, "{max}" the
// greatest rate grouped as the user's numbers are.
constexpr core::TextRow kTexts[] = {
    {"frmPlan", {"Plan", "Forfait"}},
    {"plan", {"Plan...", "Forfait..."}},
    {"lblAllowance", {"&Allowance per period:", "&Forfait par période :"}},
    {"lblHours", {"h", "h"}},
    {"lblMinutes", {"min", "min"}},
    {"lblFirstDay", {"&First day of the period:", "&Premier jour de la période :"}},
    {"lblRate", {"&Rate per hour:", "&Tarif horaire :"}},
    {"lblCurrency", {"C&urrency:", "&Monnaie :"}},
    {"lblRounding", {"Rounding of each session's time for the cost:", "Arrondi du temps de chaque session pour le coût :"}},
    {"optNoRounding", {"&None", "&Aucun"}},
    {"optRoundUp", {"Up to the next whole &minute", "À la minute &supérieure"}},
    {"lblFreeFrom", {"Free &hours from:", "&Heures creuses de :"}},
    {"lblFreeTo", {"&to", "&jusqu'à"}},
    {"cmdOK", {"OK", "OK"}},
    {"cmdCancel", {"&Cancel", "A&nnuler"}},
    {"badHours",
     {"The allowance's hours must be a whole number from 0 to 99999.",
      "Les heures du forfait doivent être un nombre entier de 0 à 99999."}},
    {"badMinutes",
     {"The allowance's minutes must be a whole number from 0 to 59.",
      "Les minutes du forfait doivent être un nombre entier de 0 à 59."}},
    {"badFirstDay",
     {"The first day of the period must be a whole number from 1 to 31.",
      "Le premier jour de la période doit être un nombre entier de 1 à 31."}},
    {"badRate",
     {"The rate per hour must be a number such as 1{sep}50, at most {max}, or empty for no cost.",
      "Le tarif horaire doit être un nombre comme 1{sep}50, au plus {max}, ou vide pour aucun coût."}},
    {"badFreeFrom",
     {"The start of the free hours must be a time of day such as 22:00, or both times empty.",
      "Le début des heures creuses doit être une heure comme 22:00, ou les deux heures vides."}},
    {"badFreeTo",
     {"The end of the free hours must be a time of day such as 08:00, or both times empty.",
      "La fin des heures creuses doit être une heure comme 08:00, ou les deux heures vides."}},
    {"sameFreeHours",
     {"The free hours must end at another time than they start.",
      "Les heures creuses doivent finir à une autre heure que celle où elles commencent."}},
    {"nothingStored", {"Nothing was stored.", "Rien n'a été enregistré."}},
};
// The pointer is followed without a test, so the table must keep its "plan" row.
const core::TextRow& kMenuItem = *core::FindRow(kTexts, "plan");

// Design values, twips: the client area, a column of labels and one of boxes.
constexpr int kWidth = 5775, kHeight = 3795;
// Labels end at 120 + 2655 = 2775, which leaves 105 twips before the boxes.
constexpr int kLabelLeft = 120, kLabelWidth = 2655, kBoxLeft = 2880;
constexpr int kRowTop = 180, kRowStep = 420, kBoxHeight = 285, kLabelHeight = 255, kLabelDrop = 30;
// The last row, number 6, starts at 180 + 6 * 420 = 2700 and its boxes end at 2985, above the
// buttons. A row 7 would end at 3405 and run into them, so a new row needs the buttons moved down
// and the form made higher.
constexpr int kButtonWidth = 1335, kButtonHeight = 375, kButtonTop = 3300;

int RowTop(int row) { return kRowTop + row * kRowStep; }

// The drop and the label's height add up to the box's height (30 + 255 = 285), so that a label
// ends level with the box beside it.
void DesignLabel(ui::Label& label, int left, int row, int width) {
    label.Design("", left, RowTop(row) + kLabelDrop, width, kLabelHeight);
}

void DesignBox(ui::TextBox& box, int left, int row, int width, int maxLength) {
    box.Design("", left, RowTop(row), width, kBoxHeight).maxLength = maxLength;
}

// A box of digits that may be empty (then `empty`); nullopt for anything else or over `most`.
std::optional<int> WholeIn(const std::string& text, int least, int most, std::optional<int> empty) {
    // The caller decides what an empty box means: zero for the hours and the minutes, a refusal
    // for the first day.
    if (text.empty()) return empty;
    // Nine digits fit an int (at most 999999999), so the conversion below can't overflow and its
    // result needs no test. The test for digits comes first because from_chars would stop at a
    // stray character and take "12a" for 12.
    if (!ui::AllDigits(text) || text.size() > 9) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

frmPlan::frmPlan(core::Env& env, core::Form1& form1)
    : ui::Form("frmPlan", env.app), menuItem(form1, std::string(kMenuItem.name)), env_(env), models_(form1.models),
      language_(models_.language.Follow([this](core::Language lang) { ApplyLanguage(lang); })) {
    DesignControls();
    form1.AddMenuItem(menuItem, form1.countEvery, kMenuItem);
    // The handler keeps a reference to the main form, which must therefore live as long as the
    // menu item can be clicked.
    menuItem.Click = [this, &form1] { Open(form1); };
    Load = [this] { frmPlan_Load(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    // This filter only helps with typing; WholeIn tests the whole text again on OK.
    for (ui::TextBox* box : {&txtHours, &txtMinutes, &txtFirstDay}) box->KeyPress = ui::DigitsKeyPress;
    EndDesign();
}

void frmPlan::DesignControls() {
    DesignForm({.caption = core::FindRow(kTexts, Name())->Start(), .width = kWidth, .height = kHeight, .minButton = false,
                .showInTaskbar = false, .start = ui::StartPosition::CenterScreen, .clientSize = true});
    Design().border = ui::BorderStyle::FixedDialog;

    DesignLabel(lblAllowance, kLabelLeft, 0, kLabelWidth);
    DesignBox(txtHours, kBoxLeft, 0, 735, 5);
    DesignLabel(lblHours, 3675, 0, 255);
    DesignBox(txtMinutes, 3990, 0, 495, 2);
    DesignLabel(lblMinutes, 4545, 0, 735);
    DesignLabel(lblFirstDay, kLabelLeft, 1, kLabelWidth);
    DesignBox(txtFirstDay, kBoxLeft, 1, 495, 2);
    DesignLabel(lblRate, kLabelLeft, 2, kLabelWidth);
    DesignBox(txtRate, kBoxLeft, 2, 1335, 16);
    DesignLabel(lblCurrency, kLabelLeft, 3, kLabelWidth);
    DesignBox(txtCurrency, kBoxLeft, 3, 1335, 12);
    DesignLabel(lblRounding, kLabelLeft, 4, kWidth - 2 * kLabelLeft);
    optNoRounding.Design("", 360, RowTop(5), 1575, kBoxHeight).value = true;
    optRoundUp.Design("", 2055, RowTop(5), kWidth - 2055 - kLabelLeft, kBoxHeight);
    DesignLabel(lblFreeFrom, kLabelLeft, 6, kLabelWidth);
    DesignBox(txtFreeFrom, kBoxLeft, 6, 735, 5);
    DesignLabel(lblFreeTo, 3735, 6, 735);
    DesignBox(txtFreeTo, 4590, 6, 735, 5);
    // From the right edge: Cancel at 5775 - 120 - 1335 = 4320, OK at 4320 - 120 - 1335 = 2865.
    const int cancelLeft = kWidth - kLabelLeft - kButtonWidth;
    cmdOK.Design("", cancelLeft - 120 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight).isDefault = true;
    cmdCancel.Design("", cancelLeft, kButtonTop, kButtonWidth, kButtonHeight).isCancel = true;  // Esc cancels
    core::DesignCaptions(*this, kTexts);
}

// Any language other than French counts as English here.
core::Language frmPlan::Lang() const {
    return models_.language.Value() == core::kFrench ? core::kFrench : core::kEnglish;
}

// A dialog already on the screen is brought forward, not shown modally a second time.
void frmPlan::Open(ui::Form& owner) {
    if (Visible())
        BringToFront();
    else
        ShowModal(owner);
}

Plan frmPlan::Stored() const { return ReadPlan(env_.settings, env_.regional.CurrencySymbol()); }

void frmPlan::frmPlan_Load() {
    ApplyLanguage(Lang());
    const Plan plan = Stored();
    // The allowance is kept in seconds: 9000 gives 150 minutes, shown as 2 h and 30 min. Without
    // an allowance both boxes stay empty, which PlanShown reads as zero.
    const std::int64_t minutes = plan.allowance / 60;
    txtHours.SetText(plan.HasAllowance() ? std::to_string(minutes / 60) : "");
    txtMinutes.SetText(plan.HasAllowance() ? std::to_string(minutes % 60) : "");
    txtFirstDay.SetText(std::to_string(plan.firstDay));
    txtRate.SetText(DecimalText(plan.rate, env_.regional.DecimalSeparator()));
    txtCurrency.SetText(plan.currency);
    (plan.rounding == Rounding::UpToMinute ? optRoundUp : optNoRounding).SetValue(true);
    // Without free hours both boxes are empty, the one case in which PlanShown leaves them unset.
    txtFreeFrom.SetText(plan.free ? TimeOfDayText(plan.free->from) : "");
    txtFreeTo.SetText(plan.free ? TimeOfDayText(plan.free->to) : "");
}

// The language can change while the dialog isn't loaded. Nothing is set then, and the next load
// asks for the language in force.
void frmPlan::ApplyLanguage(core::Language lang) {
    if (IsLoaded()) core::SetCaptions(*this, kTexts, lang);
}

void frmPlan::Refuse(ui::TextBox& box, std::string_view message) {
    const core::Language lang = Lang();
    const std::string separator = env_.regional.DecimalSeparator(), grouping = env_.regional.ThousandSeparator();
    // When both separators are the same character, the greatest rate is written ungrouped, since a
    // grouping mark could be taken for the decimal one.
    const std::string text =
        core::FillIn(core::FillIn(core::TextIn(kTexts, message, lang), "{sep}", separator), "{max}",
                     GroupedText(kMaxRate, grouping == separator ? "" : grouping));
    env_.app.MsgBox(text + " " + core::TextIn(kTexts, "nothingStored", lang), ui::vbOKOnly | ui::vbExclamation,
                    core::TextIn(kTexts, Name(), lang));
    // The focus moves after the message is answered, to the box that has to be corrected.
    ui::Skip([&] { box.SetFocus(); });
}

// Fields are read from top to bottom, so the user gets one message at a time. In the returns
// below, the comma operator shows the message first and then yields nullopt.
std::optional<Plan> frmPlan::PlanShown() {
    Plan plan;
    const auto hours = WholeIn(txtHours.Text(), 0, static_cast<int>(kMaxAllowanceHours), 0);
    if (!hours) return Refuse(txtHours, "badHours"), std::nullopt;
    const auto minutes = WholeIn(txtMinutes.Text(), 0, 59, 0);
    if (!minutes) return Refuse(txtMinutes, "badMinutes"), std::nullopt;
    // The reverse of the split on loading: 2 h 30 min gives (2 * 60 + 30) * 60 = 9000 seconds.
    plan.allowance = (static_cast<std::int64_t>(*hours) * 60 + *minutes) * 60;
    const auto day = WholeIn(txtFirstDay.Text(), 1, 31, std::nullopt);
    if (!day) return Refuse(txtFirstDay, "badFirstDay"), std::nullopt;
    plan.firstDay = *day;
    // An empty box is no error: the rate stays as a new Plan has it.
    if (!txtRate.Text().empty()) {
        const auto rate =
            ReadDecimal(txtRate.Text(), env_.regional.DecimalSeparator(), env_.regional.ThousandSeparator());
        if (!rate) return Refuse(txtRate, "badRate"), std::nullopt;
        plan.rate = *rate;
    }
    plan.currency = txtCurrency.Text();
    plan.rounding = optRoundUp.Value() ? Rounding::UpToMinute : Rounding::None;
    const std::string& fromText = txtFreeFrom.Text();
    const std::string& toText = txtFreeTo.Text();
    // One filled box is enough for both to be read as times.
    if (!fromText.empty() || !toText.empty()) {
        const auto from = ReadTimeOfDay(fromText);
        if (!from) return Refuse(txtFreeFrom, "badFreeFrom"), std::nullopt;
        const auto to = ReadTimeOfDay(toText);
        if (!to) return Refuse(txtFreeTo, "badFreeTo"), std::nullopt;
        // Only equal times are refused. A start later than the end, such as 22:00 to 08:00, passes
        // and is stored in that order.
        if (*from == *to) return Refuse(txtFreeTo, "sameFreeHours"), std::nullopt;
        plan.free = FreeHours{*from, *to};
    }
    return plan;
}

void frmPlan::cmdOK_Click() {
    const std::optional<Plan> plan = PlanShown();
    // After a refusal the dialog stays open with what the user entered.
    if (!plan) return;
    WritePlan(env_.settings, *plan);
    UnloadForm();
    // The listener is optional and is called last, when the settings already hold the plan and the
    // dialog is unloaded. It gets the local copy, which doesn't depend on the controls.
    if (Saved) Saved(*plan);
}

// Nothing is written, and the next load fills the boxes from the settings again, so the edits are
// dropped.
void frmPlan::cmdCancel_Click() { UnloadForm(); }

}  // namespace report
