// The notification icon, its window procedure, and the hide and show commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

using shell::IconMouse;

// The tray calls in the order they are made, with what the window showed at the animation.
class LoggingTrayOs : public doubles::FakeTrayOs {
public:
    std::uintptr_t WatchWindow(std::uintptr_t window, shell::WindowHook h) override {
        log.push_back("subclass");
        return FakeTrayOs::WatchWindow(window, std::move(h));
    }
    void StopWatching(std::uintptr_t window, std::uintptr_t previous) override {
        log.push_back("restore");
        FakeTrayOs::StopWatching(window, previous);
    }
    bool AddIcon(const shell::TrayIcon& icon) override {
        log.push_back("add");
        return FakeTrayOs::AddIcon(icon);
    }
    bool RemoveIcon(const shell::TrayIcon& icon) override {
        log.push_back("delete");
        return FakeTrayOs::RemoveIcon(icon);
    }
    void AnimateIntoTray(std::uintptr_t window) override {
        log.push_back(form && form->Visible() ? "animate shown" : "animate hidden");
        FakeTrayOs::AnimateIntoTray(window);
    }
    std::vector<std::string> log;
    ui::Form* form = nullptr;
};

// The program on the doubles with a recording window, loaded: the start installs the icon.
struct TrayFixture : testing::Test {
    doubles::World w;
    LoggingTrayOs os;
    doubles::RecordingFormPeer peer;
    qovix::Program p{w.env, os, w.stamps, w.reportOs};
    core::Form1& f = p.form1;

    TrayFixture() {
        w.app.instance = 0x00007FF6'00400000;  // a 64-bit instance handle
        os.form = &f;
        peer.handle = 0x0810;  // apart from the fake taskbar's windows
        f.peer = &peer;
        f.EnsureLoaded();
    }
    std::uint32_t IconId() const { return 0x00400000; }
    int Adds() const {
        int n = 0;
        for (const auto& call : os.iconCalls) n += call.add;
        return n;
    }
};

TEST_F(TrayFixture, TheStartAddsTheIconOnceWithItsTipWindowAndId) {
    ASSERT_EQ(os.iconCalls.size(), 1u);
    const shell::TrayIcon& d = os.iconCalls[0].icon;
    EXPECT_TRUE(os.iconCalls[0].add);
    EXPECT_EQ(d.tip, "Quorvel");
    EXPECT_EQ(d.id, IconId());  // the instance handle's low 32 bits
    EXPECT_EQ(d.window, peer.handle);
    EXPECT_EQ(d.icon, peer.icon);
    EXPECT_EQ(os.watchedWindow, peer.handle);
    EXPECT_TRUE(p.tray.Installed());
}

TEST_F(TrayFixture, ASecondSendToTrayInstallsNothing) {
    f.Command1.RaiseClick();
    p.tray.Command1_Click();
    EXPECT_EQ(Adds(), 1);
    EXPECT_EQ(os.log, (std::vector<std::string>{"subclass", "add"}));
    // The procedure to put back is still the window's own.
    f.Quitting.Raise();
    EXPECT_EQ(os.restoredWith, (std::vector<std::uintptr_t>{os.previousProc}));
}

TEST_F(TrayFixture, ALeftDoubleClickShowsAndRepaintsTheWindow) {
    ASSERT_FALSE(f.Visible());
    const int events = w.app.doEvents;
    os.Click(IconId(), IconMouse::LeftDoubleClick);
    EXPECT_TRUE(f.Visible());
    EXPECT_GE(peer.refreshes, 1);
    EXPECT_EQ(w.app.doEvents - events, 2);

    // Already shown: it stays shown and is repainted again.
    const int refreshes = peer.refreshes;
    os.Click(IconId(), IconMouse::LeftDoubleClick);
    EXPECT_TRUE(f.Visible());
    EXPECT_GT(peer.refreshes, refreshes);
}

// A quit waiting among the pending events runs inside the double click: the window it unloaded
// must not come back (showing it would load it, and install a second icon, again).
TEST_F(TrayFixture, AQuitAmongThePendingEventsOfADoubleClickIsFinal) {
    bool quitOnce = true;
    w.app.onDoEvents = [&] {
        if (quitOnce) {
            quitOnce = false;
            f.tEXIT.RaiseClick();  // Yes to the question
        }
    };
    os.Click(IconId(), IconMouse::LeftDoubleClick);
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Adds(), 1);
    EXPECT_FALSE(os.iconPresent);
}

TEST_F(TrayFixture, ARightPressPopsUpTheTrayMenu) {
    os.Click(IconId(), IconMouse::RightButtonDown);
    ASSERT_EQ(peer.popups.size(), 1u);
    EXPECT_EQ(peer.popups[0], &f.TM);
}

TEST_F(TrayFixture, OtherMouseEventsDoNothing) {
    os.Click(IconId(), IconMouse::Other);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(peer.popups.empty());
    EXPECT_EQ(peer.refreshes, 0);
}

// The icon's id is the instance handle's low 32 bits; another id is another icon's.
TEST_F(TrayFixture, OnlyTheIconsOwnIdCounts) {
    os.Click(IconId(), IconMouse::RightButtonDown);
    EXPECT_EQ(peer.popups.size(), 1u);
    os.Click(0x00400001u, IconMouse::RightButtonDown);
    os.Click(0x00400000u >> 1, IconMouse::LeftDoubleClick);
    os.Click(0x00007FF6u, IconMouse::LeftDoubleClick);  // the instance handle's high half
    EXPECT_EQ(peer.popups.size(), 1u);
    EXPECT_FALSE(f.Visible());
}

TEST_F(TrayFixture, ARestartedTaskbarGetsTheIconBack) {
    os.Send({0, IconMouse::Other, true});
    ASSERT_EQ(os.iconCalls.size(), 2u);
    EXPECT_TRUE(os.iconCalls[1].add);
    EXPECT_EQ(os.iconCalls[1].icon.id, IconId());
    EXPECT_EQ(os.iconCalls[1].icon.tip, "Quorvel");
    EXPECT_TRUE(os.iconPresent);
}

TEST_F(TrayFixture, TheTrayMenusOpenShowsTheWindow) {
    f.tOPEN.RaiseClick();
    EXPECT_TRUE(f.Visible());
}

TEST_F(TrayFixture, HidingAnimatesTheWindowIntoTheTrayThenHides) {
    for (ui::Control* close : {static_cast<ui::Control*>(&f.hideME), static_cast<ui::Control*>(&f.Command2)}) {
        f.Show();
        os.log.clear();
        os.animated.clear();
        if (close == &f.hideME)
            f.hideME.RaiseClick();
        else
            f.Command2.RaiseClick();
        EXPECT_EQ(os.log, (std::vector<std::string>{"animate shown"})) << close->Name();
        EXPECT_FALSE(f.Visible()) << close->Name();
        EXPECT_EQ(os.animated, (std::vector<std::uintptr_t>{peer.handle}));
    }
    // The icon, and the counting behind it, stay.
    EXPECT_TRUE(os.iconPresent);
}

TEST_F(TrayFixture, TheStartTakesCloseOffTheWindowsSystemMenu) {
    EXPECT_EQ(os.closeItemsRemoved, (std::vector<std::uintptr_t>{peer.handle}));
}

// Where the window flies to: the first child of the taskbar whose class names the notification
// area; without one, nowhere (the window is then hidden without the animation).
struct TaskbarCase {
    const char* name;
    std::vector<std::string> children;
    int found;
};
void PrintTo(const TaskbarCase& c, std::ostream* os) { *os << c.name; }

class NotificationArea : public testing::TestWithParam<TaskbarCase> {};

TEST_P(NotificationArea, IsFoundAmongTheTaskbarsChildren) {
    EXPECT_EQ(shell::NotificationAreaIndex(GetParam().children), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationArea,
    testing::Values(TaskbarCase{"Usual", {"Start", "TrayNotifyWnd", "ReBarWindow32"}, 1},
                    TaskbarCase{"NoNotificationChild", {"Start", "ReBarWindow32", "MSTaskSwWClass"}, -1},
                    TaskbarCase{"NoChildAtAll", {}, -1},
                    TaskbarCase{"CaseDiffers", {"traynotifywnd"}, -1},
                    TaskbarCase{"WhereverItsNameHoldsTheWord", {"Start", "ReBarWindow32", "MyTrayNotifyWndEx"}, 2},
                    TaskbarCase{"TheFirstOfTwo", {"TrayNotifyWnd", "TrayNotifyWnd"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Close goes with its separator wherever it stands; without a Close item, the last two go.
struct SystemMenuCase {
    const char* name;
    std::vector<std::string> before, after;
};
void PrintTo(const SystemMenuCase& c, std::ostream* os) { *os << c.name; }

class RemoveCloseItemsFrom : public testing::TestWithParam<SystemMenuCase> {};

TEST_P(RemoveCloseItemsFrom, TheSystemMenu) {
    std::vector<std::string> menu = GetParam().before;
    std::vector<bool> closeAt;
    for (const std::string& item : menu) closeAt.push_back(item == "Close");
    for (int position : shell::CloseItemPositions(closeAt)) {
        ASSERT_GE(position, 0);
        ASSERT_LT(position, static_cast<int>(menu.size()));
        menu.erase(menu.begin() + position);
    }
    EXPECT_EQ(menu, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveCloseItemsFrom,
    testing::Values(SystemMenuCase{"Usual",
                                   {"Restore", "Move", "Size", "Minimize", "Maximize", "-", "Close"},
                                   {"Restore", "Move", "Size", "Minimize", "Maximize"}},
                    SystemMenuCase{"CloseLast", {"Restore", "Move", "-", "Close"}, {"Restore", "Move"}},
                    SystemMenuCase{"ItemsAfterClose",
                                   {"Restore", "Move", "-", "Close", "-", "About Wine"},
                                   {"Restore", "Move", "-", "About Wine"}},
                    SystemMenuCase{"NoClose", {"Restore", "Move", "Size"}, {"Restore"}},
                    SystemMenuCase{"CloseAlone", {"Close"}, {}},
                    SystemMenuCase{"NoItems", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayFixture, ReleasingPutsTheProcedureBackThenDeletesTheSameIcon) {
    os.log.clear();
    f.Quitting.Raise();
    EXPECT_EQ(os.log, (std::vector<std::string>{"restore", "delete"}));
    EXPECT_EQ(os.restoredWith, (std::vector<std::uintptr_t>{os.previousProc}));
    const shell::TrayIcon& d = os.iconCalls.back().icon;
    EXPECT_FALSE(os.iconCalls.back().add);
    EXPECT_EQ(d.window, peer.handle);
    EXPECT_EQ(d.id, IconId());
    EXPECT_FALSE(os.iconPresent);
    // Nothing is released twice.
    f.Quitting.Raise();
    EXPECT_EQ(os.log.size(), 2u);
}

TEST(TrayLifetime, ATrayThatGoesAwayGivesTheWindowItsProcedureBack) {
    doubles::World w;
    {
        qovix::Program p{w.env, w.tray, w.stamps, w.reportOs};
        doubles::RecordingFormPeer peer;
        p.form1.peer = &peer;
        p.form1.EnsureLoaded();
        ASSERT_TRUE(w.tray.hook);
        p.form1.peer = nullptr;
    }
    EXPECT_FALSE(w.tray.hook);
    EXPECT_EQ(w.tray.restoredWith, (std::vector<std::uintptr_t>{w.tray.previousProc}));
}

}  // namespace
