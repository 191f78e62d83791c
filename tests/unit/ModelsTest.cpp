// The models alone: the HB text, the total's jump and the session's connect duration, each with
// its setter and its events, without a window.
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

}  // namespace
