// What the windows show, owned once by the program and lent to each window by reference: the
// interface language, the total connected time, the alarm's target, the running session, the HB
// text, the clock, the line's state and how the board shows. A window displays the models it names and sends the user's actions to their setters;
// it learns a change from their events, never from another window's fields.
#pragma once

#include "core/AlarmTarget.h"
#include "core/BoardText.h"
#include "core/BoardView.h"
#include "core/Clock.h"
#include "core/LanguageModel.h"
#include "core/Line.h"
#include "core/Regional.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/Total.h"

namespace core {

struct Models {
    Models(SettingsStore& settings, const Regional& regional)
        : language(settings), total(settings, regional), alarmTarget(settings), session(regional), boardView(settings, regional) {}
    Models(const Models&) = delete;
    Models& operator=(const Models&) = delete;

    LanguageModel language;
    Total total;
    AlarmTarget alarmTarget;
    Session session;
    BoardText boardText;
    Clock clock;
    Line line;
    BoardView boardView;
};

}  // namespace core
