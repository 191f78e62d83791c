// The settings of the main window in the real registry (HKCU\Software\VB and VBA Program Settings):
// what the program writes when it starts and when a saved field changes, and what a start reads
// back from there.
#include "Fixture.h"
#include "Ids.h"
#include "platform/win32/Win32Dpi.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

namespace form1 = ids::form1;

std::string TextOf(HWND main, int id) {
    HWND control = FindChildById(main, id);
    return control != nullptr ? Text(control) : "(no control " + std::to_string(id) + ")";
}

std::string Shown(const std::optional<std::string>& stored) { return stored ? '"' + *stored + '"' : "(nothing)"; }

// A stored place: the text of a whole number of twips.
std::optional<int> WholeNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

using Registry = ProgramTest;

// ---- what the program writes ----------------------------------------------------------------------

TEST_F(Registry, AFirstStartStoresEnglishAndTheWindowsPlaceInTwips) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);

    EXPECT_TRUE(WaitUntil([] { return ReadSetting(setting::kLanguage) == "2"; }, 5s))
        << "Language: " << Shown(ReadSetting(setting::kLanguage));
    std::optional<int> top, left;
    EXPECT_TRUE(WaitUntil(
        [&] {
            top = WholeNumber(ReadSetting(setting::kTop));
            left = WholeNumber(ReadSetting(setting::kLeft));
            return top && left;
        },
        5s))
        << "Top: " << Shown(ReadSetting(setting::kTop)) << ", Left: " << Shown(ReadSetting(setting::kLeft));
    if (top && left) {
        const RECT r = Rect(main);
        EXPECT_EQ(win32::TwipsToPx(*top, win32::WindowDpi(main)), r.top);
        EXPECT_EQ(win32::TwipsToPx(*left, win32::WindowDpi(main)), r.left);
    }

    // Nothing else changed: whatever else is stored says what the window shows.
    for (const core::SettingKey& key : {setting::kTotalSeconds, setting::kTotalMinutes, setting::kTotalHours})
        EXPECT_EQ(ReadSetting(key).value_or("0"), "0") << key.key;
    EXPECT_EQ(ReadSetting(setting::kBoardFlag).value_or("0"), "0");
    for (const core::SettingKey& key : {setting::kAlarmHours, setting::kAlarmMinutes, setting::kAlarmSeconds})
        EXPECT_EQ(ReadSetting(key).value_or("999"), "999") << key.key;
}

TEST_F(Registry, AMovedWindowsPlaceIsStoredInTwips) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const UINT dpi = win32::WindowDpi(main);

    // As a user drags it: 3000 twips from the left, 1500 from the top.
    ASSERT_TRUE(SetWindowPos(main, nullptr, win32::TwipsToPx(3000, dpi), win32::TwipsToPx(1500, dpi), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        << LastError();
    EXPECT_TRUE(WaitUntil(
        [] { return ReadSetting(setting::kLeft) == "3000" && ReadSetting(setting::kTop) == "1500"; }, 5s))
        << "Left: " << Shown(ReadSetting(setting::kLeft)) << ", Top: " << Shown(ReadSetting(setting::kTop));
}

TEST_F(Registry, EachChangeOfTheTotalIsWrittenAtOnce) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND sec = FindChildById(main, form1::Command3);
    ASSERT_NE(sec, nullptr);

    // "sec" adds one second; the click returns once the program has handled it.
    for (const char* seconds : {"1", "2"}) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(Click(sec));
        EXPECT_EQ(TextOf(main, form1::Label1), seconds);
        EXPECT_EQ(ReadSetting(setting::kTotalSeconds), seconds);
    }
}

// ---- what a start reads back ----------------------------------------------------------------------

TEST_F(Registry, AStoredTotalComesBackAndAnEmptyOneStartsAtZero) {
    struct Case {
        const char* hours;  // stored under Time 3, 2, 1
        const char* minutes;
        const char* seconds;
        const char* shownHours;
        const char* shownMinutes;
        const char* shownSeconds;
    };
    const Case cases[] = {
        {"12", "34", "56", "12", "34", "56"},
        {"", "", "", "0", "0", "0"},
        // The seconds decide: stored empty, the whole total starts at zero.
        {"5", "7", "", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + "/" + c.minutes + "/" + c.seconds);
        ASSERT_TRUE(WipeSettings());
        ASSERT_TRUE(WriteSetting(setting::kTotalHours, c.hours));
        ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, c.minutes));
        ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, c.seconds));
        HWND main = StartQovix();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(TextOf(main, form1::Label3), c.shownHours);
        EXPECT_EQ(TextOf(main, form1::Label2), c.shownMinutes);
        EXPECT_EQ(TextOf(main, form1::Label1), c.shownSeconds);
        ASSERT_TRUE(Program().Kill());
    }
}

TEST_F(Registry, AStoredAlarmTargetComesBackWhole) {
    ASSERT_TRUE(WriteSetting(setting::kAlarmHours, "500"));
    ASSERT_TRUE(WriteSetting(setting::kAlarmMinutes, "30"));
    ASSERT_TRUE(WriteSetting(setting::kAlarmSeconds, "15"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    // All three in force. The hours are set while the minutes and seconds still hold "999", so
    // the alarm's copies take three digits and the parts set next are padded to them.
    EXPECT_EQ(TextOf(main, form1::Label18), "500");
    EXPECT_EQ(TextOf(main, form1::Label19), "030");
    EXPECT_EQ(TextOf(main, form1::Label20), "015");
    EXPECT_EQ(ReadSetting(setting::kAlarmHours), "500");
    EXPECT_EQ(ReadSetting(setting::kAlarmMinutes), "030");
    EXPECT_EQ(ReadSetting(setting::kAlarmSeconds), "015");
}

TEST_F(Registry, OnlyAStoredLanguageOf1StartsInFrench) {
    struct Case {
        std::optional<std::string> stored;
        bool french;
    };
    const Case cases[] = {
        {"1", true}, {"2", false}, {std::nullopt, false}, {"", false}, {"01", false}, {"français", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Language " + Shown(c.stored));
        ASSERT_TRUE(WipeSettings());
        if (c.stored) {
            ASSERT_TRUE(WriteSetting(setting::kLanguage, *c.stored));
        }
        HWND main = StartQovix();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Text(main), "Quorvel 4");
        EXPECT_EQ(TextOf(main, form1::Label5), c.french ? "Temps Total de Connexion:" : "Total Connexion Time:");
        EXPECT_EQ(TextOf(main, form1::Command2), c.french ? "&Fermer" : "&Close");
        const std::string status =
            c.french ? "Vous n'êtes pas connecté à Internet" : "You are not connected to the Internet";
        EXPECT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label4) == status; }, 5s)) << TextOf(main, form1::Label4);
        // The start stores the language it applied.
        EXPECT_EQ(ReadSetting(setting::kLanguage), c.french ? "1" : "2");
        ASSERT_TRUE(Program().Kill());
    }
}

TEST_F(Registry, AStoredPlaceComesBackAndANegativeOneAtTheTopLeftCorner) {
    struct Case {
        const char* top;
        const char* left;
        int expectedTop;  // twips
        int expectedLeft;
    };
    const Case cases[] = {
        {"1500", "3000", 1500, 3000},
        {"-500", "3000", 0, 0},
        {"1500", "-1", 0, 0},
        // A damaged place counts as 0.
        {"high", "3000", 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Top ") + c.top + ", Left " + c.left);
        ASSERT_TRUE(WipeSettings());
        ASSERT_TRUE(WriteSetting(setting::kTop, c.top));
        ASSERT_TRUE(WriteSetting(setting::kLeft, c.left));
        HWND main = StartQovix();
        ASSERT_NE(main, nullptr);
        const UINT dpi = win32::WindowDpi(main);
        const RECT r = Rect(main);
        EXPECT_EQ(r.top, win32::TwipsToPx(c.expectedTop, dpi));
        EXPECT_EQ(r.left, win32::TwipsToPx(c.expectedLeft, dpi));
        // The place in force is stored, so the next start does not correct it again.
        const std::string top = std::to_string(c.expectedTop);
        const std::string left = std::to_string(c.expectedLeft);
        EXPECT_TRUE(WaitUntil(
            [&] { return ReadSetting(setting::kTop) == top && ReadSetting(setting::kLeft) == left; }, 5s))
            << "Top: " << Shown(ReadSetting(setting::kTop)) << ", Left: " << Shown(ReadSetting(setting::kLeft));
        ASSERT_TRUE(Program().Kill());
    }
}

}  // namespace
}  // namespace e2e
