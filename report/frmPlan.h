// The plan's dialog (Options > Plan...): the allowance per billing period, the period's first
// day, the rate and its currency, the rounding of each session's time for the cost, and the free
// hours. OK checks every field before it stores anything: a refused field is named in a message
// and the dialog stays open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Env.h"
#include "core/Form1.h"
#include "report/Plan.h"
#include "ui/Form.h"

namespace report {

class frmPlan : public ui::Form {
public:
    // The main window gives the language, and takes the dialog's menu item.
    frmPlan(core::Env& env, core::Form1& form1);

    // Controls, in the window's tab order (the layout's reading order).
    ui::Label lblAllowance{*this, "lblAllowance"};
    ui::TextBox txtHours{*this, "txtHours"};
    ui::Label lblHours{*this, "lblHours"};
    ui::TextBox txtMinutes{*this, "txtMinutes"};
    ui::Label lblMinutes{*this, "lblMinutes"};
    ui::Label lblFirstDay{*this, "lblFirstDay"};
    ui::TextBox txtFirstDay{*this, "txtFirstDay"};
    ui::Label lblRate{*this, "lblRate"};
    ui::TextBox txtRate{*this, "txtRate"};
    ui::Label lblCurrency{*this, "lblCurrency"};
    ui::TextBox txtCurrency{*this, "txtCurrency"};
    ui::Label lblRounding{*this, "lblRounding"};
    ui::OptionButton optNoRounding{*this, "optNoRounding"};
    ui::OptionButton optRoundUp{*this, "optRoundUp"};
    ui::Label lblFreeFrom{*this, "lblFreeFrom"};
    ui::TextBox txtFreeFrom{*this, "txtFreeFrom"};
    ui::Label lblFreeTo{*this, "lblFreeTo"};
    ui::TextBox txtFreeTo{*this, "txtFreeTo"};
    ui::Button cmdOK{*this, "cmdOK"};
    ui::Button cmdCancel{*this, "cmdCancel"};

    // The dialog's item in the main window's Options menu, after Count Every Connection: a menu
    // of the main window that this dialog brings. It opens the dialog over the main window.
    ui::Menu menuItem;

    // The menu item: opens the dialog modal over `owner` (the main window), or brings it forward
    // when it is open.
    void Open(ui::Form& owner);
    void frmPlan_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The texts in core::kEnglish or core::kFrench; nothing while the dialog is not loaded.
    void ApplyLanguage(core::Language lang);

    // The plan the boxes hold, or nullopt after the refusal of a field (named in a message, the
    // focus in its box).
    std::optional<Plan> PlanShown();
    // The plan as stored, the user's currency symbol for a currency never stored.
    Plan Stored() const;

    // A plan was stored: whoever shows its effects takes it.
    std::function<void(const Plan&)> Saved;

private:
    void DesignControls();
    core::Language Lang() const;
    // Names the refusal `message` (its row) and puts the focus in its box.
    void Refuse(ui::TextBox& box, std::string_view message);

    core::Env& env_;
    // The model it reads: the language.
    const core::Models& models_;
    core::LanguageFollower language_;
};

}  // namespace report
