#include "shell/Language.h"

#include <initializer_list>
#include <string>

#include "ui/App.h"

namespace shell {

namespace {

using Texts = core::Bilingual;
using core::kBoardDisable;
using core::kBoardEnable;
using core::kBoardHide;
using core::kBoardShow;

template <class Control>
void TranslateState(Control& control, int lang, std::initializer_list<Texts> states) {
    for (const Texts& state : states) {
        if (state.Is(control.Caption())) {
            control.SetCaption(state.In(lang));
            return;
        }
    }
}

}  // namespace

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
void Language::Apply(int lang) {
    core::Form1& f = form1_;
    auto set = [lang](auto& control, const Texts& texts) { ui::Skip([&] { control.SetCaption(texts.In(lang)); }); };

    ui::Skip([&] { core::StoreLanguage(f.env.settings, lang == core::kFrench); });

    ui::Skip([&] { TranslateState(f.cb1, lang, {kBoardShow, kBoardHide}); });
    ui::Skip([&] { TranslateState(f.endisHB, lang, {kBoardEnable, kBoardDisable}); });

    ui::Skip([&] { f.SetCaption("Quorvel 4"); });
    set(f.File, {"File", "Fichier"});
    set(f.hideME, {"Close", "Fermer"});
    set(f.exitME, {"Exit", "Quitter"});
    set(f.Timer, {"Timer", "Temps"});
    set(f.resetTimer, {"Reset the Timer", "Réinitialiser le temps"});
    set(f.resetHB, {"Reset the History Board", "Réinitialiser le Tableau des Historiques"});
    set(f.calc, {"Calculator", "Calculatrice"});
    set(f.usageReport, {"Usage Report", "Rapport d'utilisation"});
    set(f.createAlarm, {"Alarm Options", "Options de l'alarme"});
    set(f.openText, {"&Open HB Text", "&Ouvrir le Text HB"});
    set(f.countEvery, {"Count Every Connection", "Compter toutes les connexions"});
    set(f.plan, {"Plan...", "Forfait..."});
    set(f.Language, {"&Language", "&Langue"});
    set(f.Help, {"&Help", "&Aide"});
    set(f.About, {"About", "A Propos"});
    set(f.tOPEN, {"Open Quorvel", "Ouvrir Quorvel"});
    set(f.tEXIT, {"Exit", "Quitter"});
    set(f.Command2, {"&Close", "&Fermer"});
    set(f.Command4, {"&Exit", "&Quitter"});
    // One leading and 17 trailing blanks keep the frame's caption clear of its figures.
    set(f.Frame1, {" Connexion Settings                 ", " Paramètres de connexion                 "});
    set(f.Label5, {"Total Connexion Time:", "Temps Total de Connexion:"});
    set(f.H, {"hours", "heures"});
    set(f.M, {"minutes", "minutes"});
    set(f.S, {"seconds", "secondes"});
    set(f.Label13, {"Connexion Speed", "Vitesse de Connexion"});
    set(f.Label14, {"Bytes Sent", "Octets Emis"});
    set(f.Label15, {"Bytes Received", "Octets Reçus"});
    set(f.Label11, {"Upload Speed", "Vitesse Upload"});
    set(f.Label10, {"Download Speed", "Vitesse Download"});
    set(f.Label12, {"Connected From", "Connecté Depuis"});
    set(f.Label16, {"Stop the Alarm", "Arrêter l'Alarme"});
    ui::Skip([&] { f.Lang = static_cast<std::int16_t>(lang); });
    ui::Skip([&] { f.English.SetChecked(lang == core::kEnglish); });
    ui::Skip([&] { f.French.SetChecked(lang == core::kFrench); });
    ui::Skip([&] { f.lv.SetColumnText(1, Texts{"Begining of the connexion", "Début de la connexion"}.In(lang)); });
    ui::Skip([&] { f.lv.SetColumnText(2, Texts{"End of the connexion", "Fin de la connexion"}.In(lang)); });
    ui::Skip([&] { f.lv.SetColumnText(3, Texts{"Time elapsed", "Temps écoulé"}.In(lang)); });

    ui::Skip([&] {
        if (setForm2Texts) setForm2Texts(lang);
    });
    ui::Skip([&] {
        if (setReportTexts) setReportTexts(lang);
    });
    ui::Skip([&] {
        if (setPlanTexts) setPlanTexts(lang);
    });
}

}  // namespace shell
