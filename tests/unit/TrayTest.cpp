// The notification icon, its window procedure, and the hide and show commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "apps/program/Program.h"
#include "doubles/Doubles.h"

namespace {

constexpr unsigned kCallback = 1039;
constexpr std::intptr_t kMouseMove = 512, kLeftDown = 513, kLeftUp = 514, kLeftDouble = 515, kRightDown = 516,
                        kRightUp = 517;

// The tray calls in the order they are made, with what the window showed at the animation.
class LoggingTrayOs : public doubles::FakeTrayOs {
public:
    std::uintptr_t SubclassWindow(std::uintptr_t hWnd, shell::WndProcHook h) override {
        log.push_back("subclass");
        return FakeTrayOs::SubclassWindow(hWnd, std::move(h));
    }
    void RestoreWindowProc(std::uintptr_t hWnd, std::uintptr_t previous) override {
        log.push_back("restore");
        FakeTrayOs::RestoreWindowProc(hWnd, previous);
    }
    bool NotifyIcon(unsigned message, const shell::NotifyIconData& data) override {
        log.push_back(message == 0 ? "add" : message == 2 ? "delete" : "modify");
        return FakeTrayOs::NotifyIcon(message, data);
    }
    void DrawAnimatedRects(std::uintptr_t hWnd, int idAni, const shell::WinRect& from, const shell::WinRect& to) override {
        log.push_back(form && form->Visible() ? "animate shown" : "animate hidden");
        animatedWindow = hWnd;
        animation = idAni;
        animatedFrom = from;
        animatedTo = to;
        FakeTrayOs::DrawAnimatedRects(hWnd, idAni, from, to);
    }
    std::vector<std::string> log;
    ui::Form* form = nullptr;
    std::uintptr_t animatedWindow = 0;
    int animation = 0;
    shell::WinRect animatedFrom, animatedTo;
};

// The program on the doubles with a recording window, loaded: the start installs the icon.
struct TrayFixture : testing::Test {
    doubles::World w;
    LoggingTrayOs os;
    doubles::RecordingFormPeer peer;
    qovix::Program p{w.env, os};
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
        for (const auto& call : os.iconCalls) n += call.message == 0;
        return n;
    }
};

TEST_F(TrayFixture, TheStartAddsTheIconOnceWithItsTipCallbackAndId) {
    ASSERT_EQ(os.iconCalls.size(), 1u);
    const shell::NotifyIconData& d = os.iconCalls[0].data;
    EXPECT_EQ(os.iconCalls[0].message, 0u);
    EXPECT_EQ(d.tip, "Quorvel");
    EXPECT_EQ(d.uCallbackMessage, kCallback);
    EXPECT_EQ(d.uID, IconId());  // the instance handle's low 32 bits
    EXPECT_EQ(d.uFlags, 7u);
    EXPECT_EQ(d.hWnd, peer.handle);
    EXPECT_EQ(d.hIcon, peer.icon);
    EXPECT_EQ(os.subclassedWindow, peer.handle);
    EXPECT_TRUE(p.tray.Installed());
}

TEST_F(TrayFixture, ASecondSendToTrayInstallsNothing) {
    f.Command1.RaiseClick();
    p.tray.Command1_Click();
    EXPECT_EQ(Adds(), 1);
    EXPECT_EQ(os.log, (std::vector<std::string>{"subclass", "add"}));
    // The procedure to put back is still the window's own.
    f.ReleaseTray();
    EXPECT_EQ(os.restoredWith, (std::vector<std::uintptr_t>{os.previousProc}));
}

TEST_F(TrayFixture, ALeftDoubleClickShowsAndRepaintsTheWindow) {
    ASSERT_FALSE(f.Visible());
    const int events = w.app.doEvents;
    os.Send(kCallback, IconId(), kLeftDouble);
    EXPECT_TRUE(f.Visible());
    EXPECT_GE(peer.refreshes, 1);
    EXPECT_EQ(w.app.doEvents - events, 2);

    // Already shown: it stays shown and is repainted again.
    const int refreshes = peer.refreshes;
    os.Send(kCallback, IconId(), kLeftDouble);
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
    os.Send(kCallback, IconId(), kLeftDouble);
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Adds(), 1);
    EXPECT_FALSE(os.iconPresent);
}

TEST_F(TrayFixture, ARightPressPopsUpTheTrayMenu) {
    os.Send(kCallback, IconId(), kRightDown);
    ASSERT_EQ(peer.popups.size(), 1u);
    EXPECT_EQ(peer.popups[0], &f.TM);
}

TEST_F(TrayFixture, OtherMouseEventsDoNothing) {
    for (std::intptr_t event : {kMouseMove, kLeftDown, kLeftUp, kRightUp}) {
        os.Send(kCallback, IconId(), event);
        EXPECT_FALSE(f.Visible()) << event;
    }
    EXPECT_TRUE(peer.popups.empty());
    EXPECT_EQ(peer.refreshes, 0);
}

// The icon's id is 32 bits wide; the callback's wParam may carry anything above them.
TEST_F(TrayFixture, OnlyTheLow32BitsOfWParamNameTheIcon) {
    os.Send(kCallback, 0xFFFFFFFF'00000000u | IconId(), kRightDown);
    EXPECT_EQ(peer.popups.size(), 1u);
    os.Send(kCallback, 0x00007FF6'00400001u, kRightDown);  // another id
    os.Send(kCallback, 0x00007FF6'00400000u >> 1, kLeftDouble);
    EXPECT_EQ(peer.popups.size(), 1u);
    EXPECT_FALSE(f.Visible());
}

TEST_F(TrayFixture, ARestartedTaskbarGetsTheIconBack) {
    os.Send(os.TaskbarCreatedMessage(), 0, 0);
    ASSERT_EQ(os.iconCalls.size(), 2u);
    EXPECT_EQ(os.iconCalls[1].message, 0u);
    EXPECT_EQ(os.iconCalls[1].data.uID, IconId());
    EXPECT_EQ(os.iconCalls[1].data.tip, "Quorvel");
    EXPECT_TRUE(os.iconPresent);
}

TEST_F(TrayFixture, TheTrayMenusOpenShowsTheWindow) {
    f.tOPEN.RaiseClick();
    EXPECT_TRUE(f.Visible());
}

TEST_F(TrayFixture, HidingAnimatesFromTheCaptionToTheNotificationAreaThenHides) {
    for (ui::Control* close : {static_cast<ui::Control*>(&f.hideME), static_cast<ui::Control*>(&f.Command2)}) {
        f.Show();
        os.log.clear();
        if (close == &f.hideME)
            f.hideME.RaiseClick();
        else
            f.Command2.RaiseClick();
        EXPECT_EQ(os.log, (std::vector<std::string>{"animate shown"})) << close->Name();
        EXPECT_FALSE(f.Visible()) << close->Name();
        EXPECT_EQ(os.animatedWindow, peer.handle);
        EXPECT_EQ(os.animation, 3);
        EXPECT_EQ(os.animatedFrom.right, 520);  // the window's rectangle
        EXPECT_EQ(os.animatedTo.left, 900);     // the notification area's
    }
    // The icon, and the counting behind it, stay.
    EXPECT_TRUE(os.iconPresent);
}

struct NoTrayCase {
    const char* name;
    bool taskbar;
    std::vector<std::string> children;
};
void PrintTo(const NoTrayCase& c, std::ostream* os) { *os << c.name; }

class HideWithoutTray : public TrayFixture, public testing::WithParamInterface<NoTrayCase> {};

TEST_P(HideWithoutTray, HidesWithoutTheAnimationAndWithoutLooping) {
    os.taskbar = GetParam().taskbar;
    os.taskbarChildren = GetParam().children;
    f.Show();
    os.searchSteps = 0;
    f.hideME.RaiseClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(os.animations, 0);
    EXPECT_LE(os.searchSteps, static_cast<int>(GetParam().children.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HideWithoutTray,
                         testing::Values(NoTrayCase{"NoTaskbar", false, {"TrayNotifyWnd"}},
                                         NoTrayCase{"NoNotificationChild", true, {"Start", "ReBarWindow32", "MSTaskSwWClass"}},
                                         NoTrayCase{"NoChildAtAll", true, {}},
                                         NoTrayCase{"CaseDiffers", true, {"traynotifywnd"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayFixture, TheNotificationChildIsFoundWhereverItsNameHoldsTheWord) {
    os.taskbarChildren = {"Start", "ReBarWindow32", "MyTrayNotifyWndEx"};
    f.Show();
    f.hideME.RaiseClick();
    EXPECT_EQ(os.animations, 1);
}

TEST_F(TrayFixture, TheStartTakesSeparatorAndCloseOffTheSystemMenu) {
    EXPECT_EQ(os.systemMenuItems, (std::vector<std::string>{"Restore", "Move", "Size", "Minimize", "Maximize"}));
    EXPECT_EQ(os.menuBarDrawn, 1);
}

// Close goes with its separator wherever it stands; without a Close item, the last two go.
struct SystemMenuCase {
    const char* name;
    std::vector<std::string> before, after;
};
class RemoveCloseItemsFrom : public testing::TestWithParam<SystemMenuCase> {};

TEST_P(RemoveCloseItemsFrom, TheSystemMenu) {
    doubles::World w;
    w.tray.systemMenuItems = GetParam().before;
    qovix::Program p{w.env, w.tray};
    doubles::RecordingFormPeer peer;
    p.form1.peer = &peer;
    p.tray.RemoveCloseItems(p.form1);
    EXPECT_EQ(w.tray.systemMenuItems, GetParam().after);
    EXPECT_EQ(w.tray.menuBarDrawn, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveCloseItemsFrom,
    testing::Values(SystemMenuCase{"CloseLast", {"Restore", "Move", "-", "Close"}, {"Restore", "Move"}},
                    SystemMenuCase{"ItemsAfterClose",
                                   {"Restore", "Move", "-", "Close", "-", "About Wine"},
                                   {"Restore", "Move", "-", "About Wine"}},
                    SystemMenuCase{"NoClose", {"Restore", "Move", "Size"}, {"Restore"}},
                    SystemMenuCase{"CloseAlone", {"Close"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrayRemoveCloseItems, AFormWithoutSystemMenuKeepsItsMenu) {
    doubles::World w;
    w.tray.systemMenu = 0;
    qovix::Program p{w.env, w.tray};
    doubles::RecordingFormPeer peer;
    p.form1.peer = &peer;
    p.tray.RemoveCloseItems(p.form1);
    EXPECT_EQ(w.tray.systemMenuItems.size(), 7u);
    EXPECT_EQ(w.tray.menuBarDrawn, 0);
}

TEST_F(TrayFixture, ReleasingPutsTheProcedureBackThenDeletesTheSameIcon) {
    os.log.clear();
    f.ReleaseTray();
    EXPECT_EQ(os.log, (std::vector<std::string>{"restore", "delete"}));
    EXPECT_EQ(os.restoredWith, (std::vector<std::uintptr_t>{os.previousProc}));
    const shell::NotifyIconData& d = os.iconCalls.back().data;
    EXPECT_EQ(d.hWnd, peer.handle);
    EXPECT_EQ(d.uID, IconId());
    EXPECT_FALSE(os.iconPresent);
    // Nothing is released twice.
    f.ReleaseTray();
    EXPECT_EQ(os.log.size(), 2u);
}

TEST(TrayLifetime, ATrayThatGoesAwayGivesTheWindowItsProcedureBack) {
    doubles::World w;
    {
        qovix::Program p{w.env, w.tray};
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
