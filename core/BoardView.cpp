/*
 * Turns stored captions into states and states back into captions, so a setting written in one
 * language can be shown in the other. Both toggles change the state first, since the caption they
 * store is built from it. Changed comes last, when flag and states agree.
 */
#include "core/BoardView.h"

#include "core/Convert.h"
#include "core/SettingsKeys.h"

namespace core {

bool BoardView::FlagOn() const { return NumOr0(flag_, regional_) != 0; }

BoardView::State BoardView::StateOf(const std::string& caption, const Bilingual& yes, const Bilingual& no) {
    if (yes.Is(caption)) return {true, {}};
    if (no.Is(caption)) return {false, {}};
    return {std::nullopt, caption};
}

std::string BoardView::CaptionOf(const State& state, const Bilingual& yes, const Bilingual& no, Language lang) {
    if (!state.value) return state.other;
    return (*state.value ? yes : no).In(lang);
}

// Raises no Changed itself; both callers do so once they are done.
void BoardView::SetFlag(const std::string& flag) {
    if (flag == flag_) return;
    flag_ = flag;
    Write(settings_, setting::kBoardFlag, flag_);
}

// An absent value reads as the state held (the design's); nothing is written back but a changed
// flag.
void BoardView::Restore(Language lang) {
    SetFlag(Read(settings_, setting::kBoardFlag, flag_));
    // A caption names the action on offer, so "Disable History Board" reads as enabled.
    enabled_ = StateOf(Read(settings_, setting::kEndisHbCaption, EnabledCaption(lang)), kBoardDisable, kBoardEnable);
    open_ = StateOf(Read(settings_, setting::kBoardButtonCaption, OpenCaption(lang)), kBoardHide, kBoardShow);
    Changed.Raise();
}

void BoardView::ToggleOpen(Language lang) {
    if (open_.value) open_.value = !*open_.value;
    Write(settings_, setting::kBoardButtonCaption, OpenCaption(lang));
    Changed.Raise();
}

void BoardView::ToggleEnabled(Language lang) {
    // An unrecognised state is not equal to false, so it becomes disabled, as an enabled one does.
    const bool enabling = enabled_.value == false;
    enabled_ = {enabling, {}};
    SetFlag(enabling ? "1" : "0");
    if (enabling) {
        open_ = {false, {}};
        Write(settings_, setting::kBoardButtonCaption, OpenCaption(lang));
    }
    Write(settings_, setting::kEndisHbCaption, EnabledCaption(lang));
    Changed.Raise();
}

}  // namespace core
