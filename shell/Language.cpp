/*
 * Switches the main window between English and French from its language menu items. The
 * constructor hooks the four items' clicks: two lead to Apply, the other two to a message that
 * changes nothing. Apply stores the choice, rewrites captions, check marks and column headers in
 * place, and tells the main window last, through LanguageChosen.
 */
#include "shell/Language.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "ui/App.h"

namespace shell {

namespace {

using Texts = core::Bilingual;
using core::kBoardDisable;
using core::kBoardEnable;
using core::kBoardHide;
using core::kBoardShow;

// The caption itself tells the control's state: one that matches kBoardHide gets that pair's text
// in `lang`, never the kBoardShow one. A caption that matches no pair stays as it is.
template <class Control>
void TranslateState(Control& control, core::Language lang, std::initializer_list<Texts> states) {
    for (const Texts& state : states) {
        if (state.Is(control.Caption())) {
            control.SetCaption(state.In(lang));
            return;
        }
    }
}

// The caption of a control of the kinds the main window's table names.
void SetCaption(ui::Control& control, std::string caption) {
    // The kind decides the cast, so a new kind in the caption table needs a case here, or its text
    // silently stays in the old language.
    switch (control.GetKind()) {
    case ui::Kind::Label: static_cast<ui::Label&>(control).SetCaption(std::move(caption)); break;
    case ui::Kind::Button: static_cast<ui::Button&>(control).SetCaption(std::move(caption)); break;
    case ui::Kind::Frame: static_cast<ui::Frame&>(control).SetCaption(std::move(caption)); break;
    case ui::Kind::Menu: static_cast<ui::Menu&>(control).SetCaption(std::move(caption)); break;
    case ui::Kind::OptionButton: static_cast<ui::OptionButton&>(control).SetCaption(std::move(caption)); break;
    default: break;  // nothing of its own to read
    }
}

}  // namespace

// The handlers hold this object's address, so it must outlive any click on these items.
Language::Language(core::Form1& form1) : form1_(form1) {
    form1_.English.Click = [this] { English_Click(); };
    form1_.French.Click = [this] { French_Click(); };
    form1_.Italian.Click = [this] { Italian_Click(); };
    form1_.Spanish.Click = [this] { Spanish_Click(); };
}

void Language::English_Click() { Apply(core::kEnglish); }
void Language::French_Click() { Apply(core::kFrench); }
void Language::Italian_Click() { Refuse(); }
void Language::Spanish_Click() { Refuse(); }

void Language::Refuse() {
    form1_.env.app.MsgBox("This language is not installed", ui::vbOKOnly | ui::vbExclamation);
}

// Each assignment is attempted on its own: the list's column headers do not exist yet during the
// first application at start, which adds the columns afterwards.
void Language::Apply(core::Language lang) {
    core::Form1& f = form1_;

    ui::Skip([&] { core::StoreLanguage(f.env.settings, lang == core::kFrench); });

    ui::Skip([&] { TranslateState(f.cb1, lang, {kBoardShow, kBoardHide}); });
    ui::Skip([&] { TranslateState(f.endisHB, lang, {kBoardEnable, kBoardDisable}); });

    const core::Form1Captions& captions = core::Form1::Captions();
    ui::Skip([&] { f.SetCaption(captions.window.text.In(lang)); });
    for (const core::FieldCaption& row : f.CaptionRows()) {
        if (ui::Control* control = f.Find(row.field)) ui::Skip([&] { SetCaption(*control, row.text.In(lang)); });
    }
    ui::Skip([&] { f.Lang = lang; });
    ui::Skip([&] { f.English.SetChecked(lang == core::kEnglish); });
    ui::Skip([&] { f.French.SetChecked(lang == core::kFrench); });
    // Columns count from 1 and the texts from 0: column 1 takes boardColumns[0].
    for (int column = 1; column <= static_cast<int>(captions.boardColumns.size()); ++column)
        ui::Skip([&] { f.lv.SetColumnText(column, captions.boardColumns[column - 1].In(lang)); });
    // Outside Skip, unlike the steps above: an error raised here reaches the caller.
    f.LanguageChosen(lang);
}

}  // namespace shell
