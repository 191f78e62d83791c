// Qovix killed (a crash, a power cut, an update) during a dial-up connection and started again:
// the total counts the connection once and the board keeps one record for it with its true
// beginning; at random moments with a long board, the stored board is never broken and the total
// never goes back. The shell restarted: the icon comes back.
#include "Steps.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace e2e {
namespace {

using namespace steps;

constexpr char kApp[] = "Doruruve Reda Ridevuzive";
constexpr std::int64_t kBase = 3600 + 2 * 60 + 39;  // the stored total: 1 H 2 min 39 s
const std::string kEarlier = "A // B // 0 H 5 min. 0 s.";

std::int64_t Seconds(const std::string& hms) {
    std::int64_t h = 0, m = 0, s = 0;
    if (std::sscanf(hms.c_str(), "%lld:%lld:%lld", &h, &m, &s) != 3) return -1;
    return h * 3600 + m * 60 + s;
}

std::int64_t ShownTotal(HWND main) { return Seconds(Hms(main, form1::Label3, form1::Label2, form1::Label1)); }

std::int64_t StoredTotal() {
    return Seconds(ReadSetting(kApp, "Time", "3").value_or("?") + ":" + ReadSetting(kApp, "Time", "2").value_or("?") +
                   ":" + ReadSetting(kApp, "Time", "1").value_or("?"));
}

// A dial-up connection that runs with the clock, made `agoMs` ago; `session` numbers its handle.
Line LiveDialUp(std::uint64_t agoMs, std::uint32_t session = 1) {
    Line line = DialUp(0, 1000, 2000, 28800);
    line.connectedAt = GetTickCount64() - agoMs;
    line.session = session;
    return line;
}

std::int64_t ConnectedSeconds(const Line& line) {
    return static_cast<std::int64_t>((GetTickCount64() - line.connectedAt) / 1000);
}

class Restart : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(WriteSetting("Quorvel", "lbl", "1", "1"));
        ASSERT_TRUE(WriteSetting("Zivizozi Rude Vedirudav", "endisHB", "1", "Disable History Board"));
        ASSERT_TRUE(WriteSetting(kApp, "Time", "3", "1"));
        ASSERT_TRUE(WriteSetting(kApp, "Time", "2", "2"));
        ASSERT_TRUE(WriteSetting(kApp, "Time", "1", "39"));
    }

    // Waits until the shown total is within 2 s of the base plus the time the line has been
    // connected; answers whether it came.
    bool WaitCounting(HWND main, const Line& line, std::int64_t base = kBase) {
        return WaitUntil([&] { return std::llabs(ShownTotal(main) - (base + ConnectedSeconds(line))) <= 2; }, 20s);
    }
};

TEST_F(Restart, KilledAndStartedAgainDuringOneConnectionCountsItOnceInOneRecord) {
    ASSERT_TRUE(WriteSetting(kApp, "lvText", "1", kEarlier));
    const Line line = LiveDialUp(0);
    ASSERT_TRUE(SetLine(line));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::string opened = WaitHbText([](const std::string& t) { return Fields(t).size() == 4; });
    ASSERT_EQ(Fields(opened).size(), 4u) << opened;
    const std::string begin = Fields(opened)[3];
    ASSERT_TRUE(WaitCounting(main, line)) << Hms(main, form1::Label3, form1::Label2, form1::Label1);

    for (int restart = 1; restart <= 4; ++restart) {
        ASSERT_TRUE(Program().Kill());
        main = StartQovix();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(WaitCounting(main, line)) << "restart " << restart << ": "
                                              << Hms(main, form1::Label3, form1::Label2, form1::Label1)
                                              << " after " << ConnectedSeconds(line) << " s connected";
        EXPECT_EQ(HbText().value_or(""), opened) << "restart " << restart;
        HWND board = FindChildById(main, form1::lv);
        EXPECT_EQ(ListViewCount(board), 2) << "restart " << restart;
        EXPECT_EQ(ListViewText(board, 0, 0).value_or(""), begin) << "restart " << restart;
    }
    Shot("after-restarts", main);

    // The connection ends: one record for it, from its true beginning, as long as it lasted.
    const std::int64_t connected = ConnectedSeconds(line);
    ASSERT_TRUE(SetLine(Line{}));
    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 6; });
    const auto fields = Fields(closed);
    ASSERT_EQ(fields.size(), 6u) << closed;
    EXPECT_EQ(fields[3], begin);
    std::int64_t h = 0, m = 0, s = 0;
    ASSERT_EQ(std::sscanf(fields[5].c_str(), "%lld H %lld min. %lld s.", &h, &m, &s), 3) << fields[5];
    // The length is the connect duration in whole seconds, read once a second: at the disconnect
    // it may stand up to 2 s behind, and a loaded machine delays the once-a-second timer by more.
    const std::int64_t length = h * 3600 + m * 60 + s;
    EXPECT_TRUE(length >= connected - 3 && length <= connected + 1) << fields[5] << " for " << connected << " s";
    EXPECT_EQ(StoredTotal(), kBase + length) << "the total counts the record's length once";
}

TEST_F(Restart, KilledAndStartedDuringAnotherConnectionClosesTheOldRecordAndCountsTheNewOne) {
    ASSERT_TRUE(WriteSetting(kApp, "lvText", "1", kEarlier));
    const Line first = LiveDialUp(5000, 1);
    ASSERT_TRUE(SetLine(first));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitCounting(main, first));
    ASSERT_TRUE(WaitUntil([] { return !ReadSetting(kApp, "Session", "Duration").value_or("").empty(); }, 5s));
    ASSERT_TRUE(Program().Kill());
    const std::int64_t stored = StoredTotal();
    const std::string lastDuration = ReadSetting(kApp, "Session", "Duration").value_or("");

    const Line second = LiveDialUp(3000, 2);  // redialed: a new handle, a new beginning
    ASSERT_TRUE(SetLine(second));
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::string text = WaitHbText([](const std::string& t) { return Fields(t).size() == 7; });
    const auto fields = Fields(text);
    ASSERT_EQ(fields.size(), 7u) << text;
    EXPECT_EQ(fields[5], lastDuration);
    EXPECT_TRUE(WaitCounting(main, second, stored)) << Hms(main, form1::Label3, form1::Label2, form1::Label1)
                                                    << " from " << stored;
}

TEST_F(Restart, KillsAtRandomMomentsWithALongBoardNeverBreakItNorTakeTheTotalBack) {
    std::string board;
    for (int i = 1; i <= 100; ++i) {
        if (i > 1) board += kSeparator;
        board += "01/01/2026 10:" + std::to_string(i % 60) + ":00 // 01/01/2026 11:00:00 // 0 H " +
                 std::to_string(i % 60) + " min. 0 s.";
    }
    ASSERT_TRUE(WriteSetting(kApp, "lvText", "1", board));
    const Line line = LiveDialUp(1000);
    ASSERT_TRUE(SetLine(line));
    std::mt19937 random(20261213);
    std::string begin;
    for (int round = 1; round <= 6; ++round) {
        HWND main = StartQovix();
        ASSERT_NE(main, nullptr);
        // The moment of the kill: anywhere in the first three seconds of the run, the session's
        // start and its first counts included. The wait is the scenario, not a synchronisation.
        Sleep(static_cast<DWORD>(random() % 3000));
        ASSERT_TRUE(Program().Kill());
        const std::string text = HbText().value_or("");
        ASSERT_EQ(text.compare(0, board.size(), board), 0) << "round " << round << ": the board was broken";
        const std::string rest = text.substr(board.size());
        if (!rest.empty()) {
            const auto added = Fields(rest.substr(kSeparator == std::string(rest.substr(0, 4)) ? 4 : 0));
            ASSERT_EQ(added.size(), 1u) << "round " << round << ": " << rest;
            if (begin.empty()) begin = added[0];
            EXPECT_EQ(added[0], begin) << "round " << round;
        }
    }
    // The total the program counts from after all the kills: the connection, once.
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitCounting(main, line)) << Hms(main, form1::Label3, form1::Label2, form1::Label1);
    ASSERT_TRUE(SetLine(Line{}));
    const std::string closed =
        WaitHbText([&](const std::string& t) { return Fields(t).size() == Fields(board).size() + 3; }, 20s);
    EXPECT_EQ(Fields(closed).size(), Fields(board).size() + 3);
    EXPECT_EQ(closed.compare(0, board.size(), board), 0);
}

// The shell ends and starts again (explorer restarted): the new shell knows no icon and says
// "TaskbarCreated" to every top-level window; the program puts its icon back. The shell's loss is
// made as it happens, by removing the program's icon from outside.
TEST_F(Restart, TheIconComesBackWhenTheShellStartsAgain) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil(TrayIconShown, 10s));
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = main;
    icon.uID = static_cast<UINT>(InstanceOf(main));
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon)) << "the program's icon was not found";
    ASSERT_TRUE(WaitUntil([] { return !TrayIconShown(); }, 10s)) << "the icon did not go";
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(WaitUntil(TrayIconShown, 10s)) << "no icon after the shell came back";
    Shot("icon-back");
    EXPECT_TRUE(Program().Running());
}

}  // namespace
}  // namespace e2e
