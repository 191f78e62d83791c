// The models alone: the HB text, the total's jump, the session's connect duration, the line's
// state and how the board shows, each with its setter and its events, without a window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BoardText.h"
#include "core/Models.h"
#include "core/Session.h"
#include "core/SettingsKeys.h"
#include "doubles/Doubles.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace {

using core::BoardText;

// Each change is told twice: before it, with the text still the old one, and after it; a text set
// again is no change.
TEST(BoardText, TellsEachChangeBeforeAndAfterAndNothingForTheSameText) {
    ui::Form form{"Form1"};
    ui::TextBox field{form, "Text1"};
    for (const bool shown : {false, true}) {
        BoardText text;
        if (shown) text.ShowIn(field);
        std::vector<std::string> heard;
        text.Changing.Join([&](const std::string& next) { heard.push_back(text.Text() + " > " + next); });
        text.Changed.Join([&] { heard.push_back("now " + text.Text()); });
        const auto serial = text.Serial();
        text.Set("a");
        text.Set("a");
        text.Set("a // b");
        EXPECT_EQ(heard, (std::vector<std::string>{" > a", "now a", "a > a // b", "now a // b"})) << shown;
        EXPECT_NE(text.Serial(), serial);
        EXPECT_EQ(text.Text(), "a // b");
    }
}

// Shown in a field, the text lies there once: the model reads the field's bytes, and a text held
// before goes into the field.
TEST(BoardText, ShownInAFieldIsHeldOnceThere) {
    ui::Form form{"Form1"};
    ui::TextBox field{form, "Text1"};
    BoardText text;
    text.Set("13/12/2026 10:00:00");
    text.ShowIn(field);
    EXPECT_EQ(field.Text(), "13/12/2026 10:00:00");
    text.Set(std::string(100'000, 'x'));
    EXPECT_EQ(field.Text().size(), 100'000u);
    EXPECT_EQ(text.Text().data(), field.Text().data());
    EXPECT_EQ(text.Serial(), field.TextSerial());
}

// The user's jump of the total (a reset, an edit) is told after the total is set and stored, with
// which it was; a count's change is no jump.
TEST(TotalJump, IsToldAfterTheTotalIsSetAndStored) {
    doubles::World w;
    core::Models m{w.settings, w.regional};
    std::vector<std::string> heard;
    m.total.Changed.Join([&](bool) { heard.push_back("changed"); });
    m.total.Jumped.Join([&](bool reset) {
        heard.push_back(std::string(reset ? "reset " : "edited ") + w.settings.Get(core::setting::kTotalHours).value_or("?"));
    });
    m.total.Set({"1", "2", "3"});
    m.total.Step(1);
    m.total.Jump({"7", "0", "0"}, false);
    m.total.Jump({"0", "0", "0"}, true);
    m.total.Jump({"0", "0", "0"}, true);  // already zero: no change, but the reset is told
    EXPECT_EQ(heard, (std::vector<std::string>{"changed", "changed", "changed", "edited 7", "changed", "reset 0",
                                                "reset 0"}));
}

// The connect duration is a value the traffic gives: told at each change, none and 0 apart.
TEST(SessionDuration, IsToldAtEachChangeWithNoneAndZeroApart) {
    doubles::World w;
    core::Session session{w.regional};
    std::vector<std::string> heard;
    session.DurationChanged.Join([&] {
        const auto& d = session.ConnectDuration();
        heard.push_back(d ? std::to_string(*d).substr(0, 5) : "none");
    });
    EXPECT_FALSE(session.ConnectDuration());
    for (const std::optional<double> d : {std::optional<double>(0.0), std::optional<double>(0.0), std::optional<double>(2.5),
                                          std::optional<double>(2.5), std::optional<double>(), std::optional<double>(0.0)})
        session.SetConnectDuration(d);
    EXPECT_EQ(heard, (std::vector<std::string>{"0.000", "2.500", "none", "0.000"}));
    EXPECT_FALSE(session.DurationCounts());
    session.SetConnectDuration(1);
    EXPECT_TRUE(session.DurationCounts());
}

// None until the first probe; each change is told once, the same answer again is no change.
TEST(Line, IsNoneUntilTheFirstProbeAndToldOfEachChangeOnly) {
    core::Line line;
    std::vector<std::string> heard;
    line.Changed.Join([&] { heard.push_back(*line.Online() ? "on" : "off"); });
    EXPECT_EQ(line.Online(), std::nullopt);
    for (const bool online : {false, false, true, true, true, false, true}) line.Set(online);
    EXPECT_EQ(heard, (std::vector<std::string>{"off", "on", "off", "on"}));
    EXPECT_EQ(line.Online(), true);
}

using core::setting::kBoardButtonCaption;
using core::setting::kBoardFlag;
using core::setting::kEndisHbCaption;
using Key = doubles::MemorySettings::Key;

// What a former run stored; nullptr for nothing stored.
struct StoredBoard {
    const char* flag;
    const char* endis;
    const char* button;
};

void Store(doubles::MemorySettings& settings, const StoredBoard& stored) {
    if (stored.flag) settings.Set(kBoardFlag, stored.flag);
    if (stored.endis) settings.Set(kEndisHbCaption, stored.endis);
    if (stored.button) settings.Set(kBoardButtonCaption, stored.button);
}

// The start reads the captions stored in either language, and a text that names no state (or a
// damaged flag) as it is; only a flag other than the design's "0" is written back, unchanged.
TEST(BoardView, TheStartReadsEitherLanguagesCaptionsAndADamagedValueAsItIs) {
    struct Case {
        StoredBoard stored;
        std::optional<bool> enabled, open;
        const char* flag;
        bool flagOn;
        const char* endisEn;
        const char* buttonEn;
        const char* endisFr;
        const char* buttonFr;
    };
    const Case cases[] = {
        {{nullptr, nullptr, nullptr}, false, false, "0", false, "Enable History Board", "Show History Board >>",
         "Activer le Tableau des Historiques", "Ouvrir le Tableau des Historiques >>"},
        {{"1", "Disable History Board", "Hide History Board <<"}, true, true, "1", true, "Disable History Board",
         "Hide History Board <<", "Désactiver le Tableau des Historiques", "Fermer le Tableau des Historiques <<"},
        {{"1", "Désactiver le Tableau des Historiques", "Ouvrir le Tableau des Historiques >>"}, true, false, "1", true,
         "Disable History Board", "Show History Board >>", "Désactiver le Tableau des Historiques",
         "Ouvrir le Tableau des Historiques >>"},
        {{"0", "Activer le Tableau des Historiques", "Fermer le Tableau des Historiques <<"}, false, true, "0", false,
         "Enable History Board", "Hide History Board <<", "Activer le Tableau des Historiques",
         "Fermer le Tableau des Historiques <<"},
        // Damaged: a text kept as it is, in both languages; a flag that is no number counts as 0.
        {{"x", "Disable History Board ", "Hide the Board <<"}, std::nullopt, std::nullopt, "x", false,
         "Disable History Board ", "Hide the Board <<", "Disable History Board ", "Hide the Board <<"},
        {{"2", "", ""}, std::nullopt, std::nullopt, "2", true, "", "", "", ""},
        {{"", "Enable History Board", "Show History Board >>"}, false, false, "", false, "Enable History Board",
         "Show History Board >>", "Activer le Tableau des Historiques", "Ouvrir le Tableau des Historiques >>"},
    };
    for (const Case& c : cases) {
        for (const core::Language lang : {core::kEnglish, core::kFrench}) {
            doubles::World w;
            Store(w.settings, c.stored);
            const auto before = w.settings.values;
            core::BoardView view{w.settings, w.regional};
            int told = 0;
            view.Changed.Join([&] { ++told; });
            w.settings.logWrites = true;
            view.Restore(lang);
            const std::string flag = c.stored.flag ? c.stored.flag : "<none>";
            EXPECT_EQ(view.Enabled(), c.enabled) << flag;
            EXPECT_EQ(view.Open(), c.open) << flag;
            EXPECT_EQ(view.Flag(), c.flag) << flag;
            EXPECT_EQ(view.FlagOn(), c.flagOn) << flag;
            EXPECT_EQ(view.EnabledCaption(core::kEnglish), c.endisEn) << flag;
            EXPECT_EQ(view.OpenCaption(core::kEnglish), c.buttonEn) << flag;
            EXPECT_EQ(view.EnabledCaption(core::kFrench), c.endisFr) << flag;
            EXPECT_EQ(view.OpenCaption(core::kFrench), c.buttonFr) << flag;
            EXPECT_EQ(w.settings.values, before) << flag;
            const bool flagWritten = c.stored.flag && std::string(c.stored.flag) != "0";
            EXPECT_EQ(w.settings.writeLog,
                      flagWritten ? std::vector<Key>{doubles::MemorySettings::KeyOf(kBoardFlag)} : std::vector<Key>{})
                << flag;
            EXPECT_EQ(told, 1) << flag;
        }
    }
}

// The clicks: each stores the captions in the language of the moment, in the order the board has
// always written them, and tells one change.
TEST(BoardView, TheClicksStoreTheCaptionsInTheLanguageInTheirOrder) {
    enum class Click { Open, Enabled };
    struct Case {
        StoredBoard stored;
        core::Language lang;
        Click click;
        std::optional<bool> enabled, open;
        StoredBoard after;
        std::vector<Key> writes;
    };
    const Key flag = doubles::MemorySettings::KeyOf(kBoardFlag);
    const Key endis = doubles::MemorySettings::KeyOf(kEndisHbCaption);
    const Key button = doubles::MemorySettings::KeyOf(kBoardButtonCaption);
    const Case cases[] = {
        {{"1", "Disable History Board", "Show History Board >>"}, core::kFrench, Click::Open, true, true,
         {"1", "Disable History Board", "Fermer le Tableau des Historiques <<"}, {button}},
        {{"1", "Disable History Board", "Fermer le Tableau des Historiques <<"}, core::kEnglish, Click::Open, true, false,
         {"1", "Disable History Board", "Show History Board >>"}, {button}},
        // A text that names no state stays, and is written back as it is.
        {{"1", "Disable History Board", "odd"}, core::kFrench, Click::Open, true, std::nullopt,
         {"1", "Disable History Board", "odd"}, {button}},
        // Enabled: the flag, then the list's caption (closed), then the item's.
        {{"0", "Enable History Board", "Hide History Board <<"}, core::kEnglish, Click::Enabled, true, false,
         {"1", "Disable History Board", "Show History Board >>"}, {flag, button, endis}},
        {{"0", "Activer le Tableau des Historiques", "odd"}, core::kFrench, Click::Enabled, true, false,
         {"1", "Désactiver le Tableau des Historiques", "Ouvrir le Tableau des Historiques >>"}, {flag, button, endis}},
        // A flag already on is not written again.
        {{"1", "Enable History Board", "Hide History Board <<"}, core::kEnglish, Click::Enabled, true, false,
         {"1", "Disable History Board", "Show History Board >>"}, {button, endis}},
        // Disabled: the flag, then the item's caption; the list's stays.
        {{"1", "Disable History Board", "Hide History Board <<"}, core::kFrench, Click::Enabled, false, true,
         {"0", "Activer le Tableau des Historiques", "Hide History Board <<"}, {flag, endis}},
        // An item's text that names no state disables.
        {{"0", "odd", "Hide History Board <<"}, core::kEnglish, Click::Enabled, false, true,
         {"0", "Enable History Board", "Hide History Board <<"}, {endis}},
    };
    for (const Case& c : cases) {
        doubles::World w;
        Store(w.settings, c.stored);
        core::BoardView view{w.settings, w.regional};
        view.Restore(c.lang);
        int told = 0;
        view.Changed.Join([&] { ++told; });
        w.settings.logWrites = true;
        if (c.click == Click::Open)
            view.ToggleOpen(c.lang);
        else
            view.ToggleEnabled(c.lang);
        const std::string what = std::string(c.stored.endis) + " / " + c.stored.button;
        EXPECT_EQ(view.Enabled(), c.enabled) << what;
        EXPECT_EQ(view.Open(), c.open) << what;
        EXPECT_EQ(w.settings.Get(kBoardFlag), c.after.flag) << what;
        EXPECT_EQ(w.settings.Get(kEndisHbCaption), c.after.endis) << what;
        EXPECT_EQ(w.settings.Get(kBoardButtonCaption), c.after.button) << what;
        EXPECT_EQ(w.settings.writeLog, c.writes) << what;
        EXPECT_EQ(told, 1) << what;
    }
}

}  // namespace
