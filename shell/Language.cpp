/*
 * Turns a click on one of four menu items into either a language choice on the shared form or a
 * common refusal message.
 */
#include "shell/Language.h"

#include "ui/App.h"

namespace shell {

namespace {

// English in both languages, as the classic design has it.
constexpr core::TextRow kTexts[] = {
    {"notInstalled", {"This language is not installed"}},
};

}  // namespace

// The handlers capture this, so the object must outlive any click on these items.
Language::Language(core::Form1& form1) : form1_(form1) {
    form1_.English.Click = [this] { English_Click(); };
    form1_.French.Click = [this] { French_Click(); };
    form1_.Italian.Click = [this] { Italian_Click(); };
    form1_.Spanish.Click = [this] { Spanish_Click(); };
}

void Language::English_Click() { form1_.language.Choose(core::kEnglish); }
void Language::French_Click() { form1_.language.Choose(core::kFrench); }
void Language::Italian_Click() { Refuse(); }
void Language::Spanish_Click() { Refuse(); }

// Leaves form1_.language untouched, so the language chosen before stays in force.
void Language::Refuse() {
    form1_.env.app.MsgBox(core::TextIn(kTexts, "notInstalled", core::kEnglish), ui::vbOKOnly | ui::vbExclamation);
}

}  // namespace shell
