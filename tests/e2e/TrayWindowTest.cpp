// The main window and its notification-area icon: the close commands hide the window while the
// program, the icon and the clock go on; the icon's double click and its menu bring it back.
#include "Steps.h"

#include <optional>
#include <string>

namespace e2e {
namespace {

using namespace steps;
using TrayWindow = ProgramTest;

TEST_F(TrayWindow, CloseHidesTheWindowAndTheIconAndItsMenuShowItAgain) {
    // An enabled board, closed: the window is 3645 twips high.
    ASSERT_TRUE(WriteSetting(setting::kBoardFlag, "1"));
    ASSERT_TRUE(WriteSetting(setting::kEndisHbCaption, "Disable History Board"));
    ASSERT_TRUE(WriteSetting(setting::kBoardButtonCaption, "Show History Board >>"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_NEAR(HeightTwips(main), kHeightBoardClosed, 15);
    EXPECT_EQ(TextOf(main, form1::cb1).value_or("?"), "Show History Board >>");
    EXPECT_TRUE(WaitUntil(TrayIconShown, 5s)) << "no icon in the notification area";
    EXPECT_FALSE(Shot("main-closed", main).empty()) << LastError();
    const std::uint64_t icon = InstanceOf(main);

    // The "&Close" button hides; the program, its icon and its clock go on.
    ASSERT_TRUE(Click(FindChildById(main, form1::Command2)));
    ASSERT_TRUE(WaitUntil([&] { return !Visible(main); }, 5s)) << "Close did not hide the window";
    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(TrayIconShown()) << "the icon went with the window";
    const std::string clock = TextOf(main, form1::Label6).value_or("");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label6).value_or("") != clock; }, 3s))
        << "the clock stopped while hidden: " << clock;

    // The right press pops up the icon's menu where the pointer is; Escape closes it and nothing
    // else happens.
    // A menu can close by itself before the key reaches it, when the desktop's focus moves
    // meanwhile (seen once in a fresh system): it is then opened again, three times at most.
    PointAtTray();
    HWND popup = nullptr;
    for (int attempt = 0; attempt < 3 && popup == nullptr; ++attempt) {
        ASSERT_TRUE(PostTrayCallback(main, icon, kTrayRightButtonDown));
        popup = WaitPopupMenu(Program(), 5s);
        ASSERT_NE(popup, nullptr) << "no pop-up menu";
        if (attempt == 0) {
            EXPECT_FALSE(Shot("tray-menu").empty()) << LastError();
        }
        if (!PressKey(popup, VK_ESCAPE)) popup = nullptr;
    }
    ASSERT_NE(popup, nullptr) << "the menu closed before Escape reached it, three times";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(popup) || !Visible(popup); }, 5s)) << "Escape left the menu open";
    EXPECT_FALSE(Visible(main));
    EXPECT_TRUE(Program().Running());

    // Its first item opens the window.
    ASSERT_TRUE(PostTrayCallback(main, icon, kTrayRightButtonDown));
    popup = WaitPopupMenu(Program(), 5s);
    ASSERT_NE(popup, nullptr) << "no pop-up menu the second time";
    ASSERT_TRUE(PressKey(popup, VK_DOWN));
    ASSERT_TRUE(PressKey(popup, VK_RETURN));
    EXPECT_TRUE(WaitUntil([&] { return Visible(main); }, 5s)) << "the menu's first item did not open the window";
    // The clock, which went on in the tray, shows as a full repaint of the window draws it. Its
    // text changes each second: a try that sees it change is made again.
    HWND clockLabel = FindChildById(main, form1::Label6);
    bool clockShown = false;
    for (int attempt = 0; attempt < 3 && !clockShown; ++attempt) {
        const std::string text = TextOf(main, form1::Label6).value_or("");
        const std::optional<std::string> shown = WindowPixels(clockLabel);
        RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        WaitUntil([&] { return !GetUpdateRect(main, nullptr, FALSE) && !GetUpdateRect(clockLabel, nullptr, FALSE); }, 5s);
        const std::optional<std::string> repainted = WindowPixels(clockLabel);
        if (TextOf(main, form1::Label6).value_or("") != text) continue;
        ASSERT_TRUE(shown && repainted);
        EXPECT_TRUE(*shown == *repainted) << "the clock shown again is not the one a repaint draws";
        clockShown = true;
    }
    EXPECT_TRUE(clockShown) << "the clock changed during every try";

    // A double click on the icon shows the hidden window.
    ASSERT_TRUE(Click(FindChildById(main, form1::Command2)));
    ASSERT_TRUE(WaitUntil([&] { return !Visible(main); }, 5s));
    ASSERT_TRUE(PostTrayCallback(main, icon, kTrayLeftDoubleClick));
    EXPECT_TRUE(WaitUntil([&] { return Visible(main); }, 5s)) << "the double click did not show the window";

    // The menu item File > Close hides it as well, and the item of the icon's menu shows it.
    ASSERT_TRUE(PostCommand(main, menu::hideME));
    ASSERT_TRUE(WaitUntil([&] { return !Visible(main); }, 5s)) << "File > Close did not hide the window";
    ASSERT_TRUE(PostCommand(main, menu::tOPEN));
    EXPECT_TRUE(WaitUntil([&] { return Visible(main); }, 5s));
}

}  // namespace
}  // namespace e2e
