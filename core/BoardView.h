// How the History Board shows: whether its list is open, whether it is enabled (the Timer menu's
// item), and the board flag the start reads. cb1, endisHB and the hidden lbl show them. The two
// states are stored as the captions that show them, in the language that was on when they were
// stored; the start reads either language's, and a stored text that names no state (a damaged
// value) is kept as it is: shown as it stands, and written back as it stands.
#pragma once

#include <optional>
#include <string>

#include "core/Regional.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "ui/Event.h"

namespace core {

// The captions that show the two states, and their stored form.
inline constexpr Bilingual kBoardShow{"Show History Board >>", "Ouvrir le Tableau des Historiques >>"};
inline constexpr Bilingual kBoardHide{"Hide History Board <<", "Fermer le Tableau des Historiques <<"};
inline constexpr Bilingual kBoardEnable{"Enable History Board", "Activer le Tableau des Historiques"};
inline constexpr Bilingual kBoardDisable{"Disable History Board", "Désactiver le Tableau des Historiques"};

class BoardView {
public:
    BoardView(SettingsStore& settings, const Regional& regional) : settings_(settings), regional_(regional) {}
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // One state as its caption holds it: yes, no, or none for a text that names neither.
    struct State {
        std::optional<bool> value;
        std::string other;  // the text, when it names neither
    };

    // The list is open (cb1 offers to hide it); closed until the start restores it.
    std::optional<bool> Open() const { return open_.value; }
    // The board is enabled (endisHB offers to disable it); not until the start restores it.
    std::optional<bool> Enabled() const { return enabled_.value; }
    // The board flag as stored ("1" on, "0" off, the design's "0" until the start restores it).
    const std::string& Flag() const { return flag_; }
    // The start rebuilds and shows the board when the flag reads as a number other than 0; a
    // damaged flag counts as 0.
    bool FlagOn() const;

    // The captions that show the states in `lang`; a text that names no state as it is.
    std::string OpenCaption(Language lang) const { return CaptionOf(open_, kBoardHide, kBoardShow, lang); }
    std::string EnabledCaption(Language lang) const { return CaptionOf(enabled_, kBoardDisable, kBoardEnable, lang); }

    // The start: the flag, then both states, as stored.
    void Restore(Language lang);
    // cb1's click: open becomes closed and closed open; a state that names neither stays. The
    // caption is stored in `lang` each time.
    void ToggleOpen(Language lang);
    // endisHB's click: a disabled board becomes enabled (the flag "1") and closed; any other
    // becomes disabled (the flag "0"). The flag is stored when it changes, then the list's caption
    // (enabling), then the item's.
    void ToggleEnabled(Language lang);

    // After each change of a state or of the flag.
    ui::Event<> Changed;

private:
    static State StateOf(const std::string& caption, const Bilingual& yes, const Bilingual& no);
    static std::string CaptionOf(const State& state, const Bilingual& yes, const Bilingual& no, Language lang);
    void SetFlag(const std::string& flag);

    SettingsStore& settings_;
    const Regional& regional_;
    State open_{false, {}};
    State enabled_{false, {}};
    std::string flag_ = "0";
};

}  // namespace core
