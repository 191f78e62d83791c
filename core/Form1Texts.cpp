// The main window's texts: its table, the language applied to it, and its menu items brought by
// other windows.
#include <string>
#include <utility>

#include "core/Form1.h"

namespace core {

namespace {

// Everything of the main window that the user reads, in the order the language sets it (the
// window, the menus, then the buttons, the frame and the labels; the board's columns; the message
// boxes). A row's start is the text the classic design starts the control with where that is not
// the English one; the language applied at the start replaces it.
constexpr TextRow kTexts[] = {
    {"Form1", {"Quorvel 4", "Quorvel 4"}, "me"},
    {"File", {"File", "Fichier"}},
    {"hideME", {"Close", "Fermer"}, "hideME"},
    {"exitME", {"Exit", "Quitter"}},
    {"Timer", {"Timer", "Temps"}},
    {"resetTimer", {"Reset the Timer", "Réinitialiser le temps"}, "resetTimer"},
    {"resetHB", {"Reset the History Board", "Réinitialiser le Tableau des Historiques"}, "resetHB"},
    {"timeswork", {"Times Work"}},
    {"calc", {"Calculator", "Calculatrice"}},
    {"options", {"Options"}},
    {"createAlarm", {"Alarm Options", "Options de l'alarme"}, "Create an alarm"},
    {"openText", {"&Open HB Text", "&Ouvrir le Text HB"}, "Open HB text"},
    {"countEvery", {"Count Every Connection", "Compter toutes les connexions"}},
    {"Language", {"&Language", "&Langue"}, "Language"},
    // Each language is named in its own.
    {"English", {"English"}},
    {"French", {"Français"}},
    {"Italian", {"Italiano"}},
    {"Spanish", {"Espanol"}},
    {"Help", {"&Help", "&Aide"}, "Help"},
    {"About", {"About", "A Propos"}},
    {"tOPEN", {"Open Quorvel", "Ouvrir Quorvel"}, "tOPEN"},
    {"tEXIT", {"Exit", "Quitter"}, "tEXIT"},
    {"Command2", {"&Close", "&Fermer"}, "hideme"},
    {"Command4", {"&Exit", "&Quitter"}, "exit"},
    // One leading and 17 trailing blanks keep the frame's caption clear of its figures.
    {"Frame1", {" Connexion Settings                 ", " Paramètres de connexion                 "}},
    {"Label5", {"Total Connexion Time:", "Temps Total de Connexion:"}, "Timer:"},
    {"H", {"hours", "heures"}, "H"},
    {"M", {"minutes", "minutes"}, "M"},
    {"S", {"seconds", "secondes"}, "S"},
    {"Label13", {"Connexion Speed", "Vitesse de Connexion"}, "Vitesse de connexion :"},
    {"Label14", {"Bytes Sent", "Octets Emis"}, "Octets Emis :"},
    {"Label15", {"Bytes Received", "Octets Reçus"}, "Octets Reçus :"},
    {"Label11", {"Upload Speed", "Vitesse Upload"}, "Vitesse UpLoad:"},
    {"Label10", {"Download Speed", "Vitesse Download"}, "Vitesse DownLoad :"},
    {"Label12", {"Connected From", "Connecté Depuis"}, "Connecté depuis :"},
    {"Label16", {"Stop the Alarm", "Arrêter l'Alarme"}, "stopAlarm"},
    // The board's columns 1 to 3.
    {"lv(1)", {"Begining of the connexion", "Début de la connexion"}},
    {"lv(2)", {"End of the connexion", "Fin de la connexion"}},
    {"lv(3)", {"Time elapsed", "Temps écoulé"}},
    // The message boxes. The start's refusal comes before any language is applied.
    {"notInstalled", {"Cannot run Quorvel, please verify that the program is installed"}},
    {"notInstalled.title", {"Error"}},
    {"resetTimer.ask",
     {"Are you sure that you want to reset the connexion time?",
      "Etes-vous sûr de vouloir remettre les compteur du temps à zéro?"}},
    {"resetTimer.title", {"Reset the connexion time", "Réinitialisation du temps de connexion"}},
    {"resetHB.ask",
     {"Are you sure that you want to reset the History Board of all your connexions?",
      "Etes-vous sûr de vouloir effacer le tableau des historiques de toutes vos connexions?"}},
    {"resetHB.title", {"Reset the History Board", "Réinitialisation du Tableau des Historiques"}},
    {"secondCopy", {"Quorvel is already running", "Quorvel est déjà ouvert"}},
    {"secondCopy.title", {"Error", "Erreur"}},
    {"quitOnline",
     {"You are now connected to the internet, if you quit Quorvel now, the time you will be connected "
      "after now will not be saved. Are you sure that you want to quit Quorvel now?"
      "\r\n\r\nIt is recommended that you don't quit Quorvel",
      "Vous êtes maintenant connecté à internet, si vous quittez Quorvel maintenant, Le temps ultérieur de "
      "votre connexion ne sera pas enregistrer. Etes-vous sûr de vouloir quitter Quorvel maintenant?"
      "\r\n\r\nIl vous est recommandé de ne pas quitter Quorvel"}},
    {"quitOnline.title", {"Important"}},
    {"quit", {"Are you sure you want to quit Quorvel?", "Etes-vous sûr de vouloir quitter Quorvel maintenant?"}},
    {"quit.title", {"Quorvel"}},
};

constexpr int kBoardColumns = 3;

}  // namespace

TextTable Form1::Texts() { return kTexts; }

std::string Form1::TextIn(std::string_view name) const { return core::TextIn(kTexts, name, Lang()); }

std::string Form1::ColumnText(int column, core::Language lang) {
    return core::TextIn(kTexts, "lv(" + std::to_string(column) + ")", lang);
}

void Form1::AddMenuItem(ui::Menu& item, ui::Menu& after, const TextRow& caption, std::string shortcut) {
    item.Design().text = caption.Start();
    item.Design().shortcut = std::move(shortcut);
    InsertMenuItem(item, after);
    broughtTexts_.push_back(caption);
}

// Each assignment is attempted on its own: the list's column headers do not exist yet during the
// first application at start, which adds the columns afterwards. The states' captions show their
// models in the new language.
void Form1::ApplyLanguage(core::Language lang) {
    ui::Skip([&] { ShowBoardView(); });
    ui::Skip([&] { ShowLine(); });
    SetCaptions(*this, kTexts, lang);
    SetCaptions(*this, broughtTexts_, lang);
    ui::Skip([&] { English.SetChecked(lang == kEnglish); });
    ui::Skip([&] { French.SetChecked(lang == kFrench); });
    for (int column = 1; column <= kBoardColumns; ++column)
        ui::Skip([&] { lv.SetColumnText(column, ColumnText(column, lang)); });
}

}  // namespace core
