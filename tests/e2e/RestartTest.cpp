// Qovix killed (a crash, a power cut, an update) during a dial-up connection and started again:
// the total counts the connection once and the board keeps one record for it with its true
// beginning; at random moments with a long board, the stored board is never broken and the total
// never goes back. The shell restarted: the icon comes back.
#include "Steps.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace e2e {
namespace {

using namespace steps;

constexpr std::int64_t kBase = 3600 + 2 * 60 + 39;  // the stored total: 1 H 2 min 39 s
const std::string kEarlier = "A // B // 0 H 5 min. 0 s.";

class Restart : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(WriteSetting(setting::kBoardFlag, "1"));
        ASSERT_TRUE(WriteSetting(setting::kEndisHbCaption, "Disable History Board"));
        ASSERT_TRUE(WriteSetting(setting::kTotalHours, "1"));
        ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "2"));
        ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "39"));
    }

    // Waits until the shown total is within 2 s of the base plus the duration the line reports;
    // answers whether it came.
    bool WaitCounting(HWND main, const Line& line, std::int64_t base = kBase) {
        return WaitUntil([&] { return std::llabs(ShownTotalSeconds(main) - (base + ReportedSeconds(line))) <= 2; }, 20s);
    }

    // Starts Qovix on `line` after the earlier record; answers the main window once the session's
    // beginning is stored (`opened` gets the HB text then) and the total counts it, nullptr with
    // the test failed otherwise.
    HWND StartCounting(const Line& line, std::string& opened) {
        if (!WriteSetting(setting::kHbText, kEarlier) || !SetLine(line)) {
            ADD_FAILURE() << "cannot set the scene: " << LastError();
            return nullptr;
        }
        HWND main = StartQovix();
        if (main == nullptr) return nullptr;
        opened = WaitHbText([](const std::string& t) { return Fields(t).size() == 4; });
        if (Fields(opened).size() != 4) {
            ADD_FAILURE() << "the session did not start: " << opened;
            return nullptr;
        }
        if (!WaitCounting(main, line)) {
            ADD_FAILURE() << "not counting: " << Hms(main, form1::Label3, form1::Label2, form1::Label1);
            return nullptr;
        }
        return main;
    }
};

TEST_F(Restart, KilledAndStartedAgainDuringOneConnectionCountsItOnceInOneRecord) {
    const Line line = LiveDialUp(0);
    std::string opened;
    HWND main = StartCounting(line, opened);
    ASSERT_NE(main, nullptr);
    const std::string begin = Fields(opened)[3];

    for (int restart = 1; restart <= 4; ++restart) {
        ASSERT_TRUE(Program().Kill());
        main = StartQovix();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(WaitCounting(main, line)) << "restart " << restart << ": "
                                              << Hms(main, form1::Label3, form1::Label2, form1::Label1)
                                              << " after " << ReportedSeconds(line) << " s connected";
        EXPECT_EQ(HbText().value_or(""), opened) << "restart " << restart;
        HWND board = FindChildById(main, form1::lv);
        EXPECT_EQ(ListViewCount(board), 2) << "restart " << restart;
        EXPECT_EQ(ListViewText(board, 0, 0).value_or(""), begin) << "restart " << restart;
    }
    Shot("after-restarts", main);

    // The connection ends: one record for it, from its true beginning, as long as it lasted.
    const std::int64_t connected = ReportedSeconds(line);
    ASSERT_TRUE(SetLine(Line{}));
    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 6; });
    const auto fields = Fields(closed);
    ASSERT_EQ(fields.size(), 6u) << closed;
    EXPECT_EQ(fields[3], begin);
    // The length is the connect duration in whole seconds, read once a second: at the disconnect
    // it may stand up to 2 s behind, and a loaded machine delays the once-a-second timer by more.
    const std::int64_t length = DurationSeconds(fields[5]);
    ASSERT_GE(length, 0) << fields[5];
    EXPECT_TRUE(length >= connected - 3 && length <= connected + 1) << fields[5] << " for " << connected << " s";
    EXPECT_EQ(StoredTotalSeconds(), kBase + length) << "the total counts the record's length once";
}

TEST_F(Restart, KilledAndStartedDuringAnotherConnectionClosesTheOldRecordAndCountsTheNewOne) {
    ASSERT_TRUE(WriteSetting(setting::kHbText, kEarlier));
    const Line first = LiveDialUp(5000, 1);
    ASSERT_TRUE(SetLine(first));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitCounting(main, first));
    ASSERT_TRUE(WaitUntil([] { return !ReadSetting(setting::kSessionDuration).value_or("").empty(); }, 5s));
    ASSERT_TRUE(Program().Kill());
    const std::int64_t stored = StoredTotalSeconds();
    const std::string lastDuration = ReadSetting(setting::kSessionDuration).value_or("");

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

// Quit on-line, then started again during the same connection, whose reported duration now runs
// 2.5 s behind the clock: the same connection all the same. Its record is reopened, it is
// counted once, and the stored total never goes back.
TEST_F(Restart, AQuitOnLineThenAStartWithTheDurationRunningBehindCountsTheConnectionOnce) {
    Line line = LiveDialUp(60'000);
    std::string opened;
    HWND main = StartCounting(line, opened);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([] { return !ReadSetting(setting::kSessionDuration).value_or("").empty(); }, 5s));

    ASSERT_TRUE(PostCommand(main, menu::exitME));
    HWND warning = Program().WaitMessageBox("Important", 5s);
    ASSERT_NE(warning, nullptr) << "no warning before quitting on-line";
    ASSERT_TRUE(AnswerMessageBox(warning, kIdYes));
    ASSERT_TRUE(Program().WaitExit(10s).has_value());
    ASSERT_EQ(Fields(HbText().value_or("")).size(), 6u) << "the quit records the session";
    const std::int64_t storedAtQuit = StoredTotalSeconds();

    line.lagMs = 2500;
    ASSERT_TRUE(SetLine(line));
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitHbText([&](const std::string& t) { return t == opened; }), opened)
        << "the record is reopened, not a new one made";
    std::int64_t highest = storedAtQuit;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::int64_t now = StoredTotalSeconds();
            EXPECT_GE(now, highest - kMixedTotalSlack) << "the stored total went back";
            highest = std::max(highest, now);
            return std::llabs(ShownTotalSeconds(main) - (kBase + ReportedSeconds(line))) <= 2 &&
                   ReportedSeconds(line) > storedAtQuit - kBase + 3;
        },
        20s))
        << Hms(main, form1::Label3, form1::Label2, form1::Label1) << " for " << ReportedSeconds(line) << " s";
    HWND board = FindChildById(main, form1::lv);
    EXPECT_EQ(ListViewCount(board), 2);

    ASSERT_TRUE(SetLine(Line{}));
    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 6; });
    const auto fields = Fields(closed);
    ASSERT_EQ(fields.size(), 6u) << closed;
    EXPECT_EQ(fields[3], Fields(opened)[3]);
    EXPECT_EQ(StoredTotalSeconds(), kBase + DurationSeconds(fields[5])) << fields[5];
}

// A connection older than 49.7 days, killed 20 s before its duration wraps and started again
// after: the wrap made while no run watched is counted. Its record goes on, the total follows the
// connection's whole length, and the record's length is that length.
TEST_F(Restart, KilledBeforeTheDurationWrapsAndStartedAfterItCountsTheWrap) {
    constexpr std::uint64_t kWrapMs = std::uint64_t{1} << 32;
    Line line = LiveDialUp(0);
    line.lastedMs = kWrapMs - 20'000;
    std::string opened;
    HWND main = StartCounting(line, opened);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Program().Kill());
    ASSERT_LT(GetTickCount64(), line.connectedAt + 20'000) << "the start took too long to kill it before the wrap";
    const std::int64_t storedAtKill = StoredTotalSeconds();

    // The duration wraps while Qovix is not running.
    ASSERT_TRUE(WaitUntil([&] { return GetTickCount64() > line.connectedAt + 21'000; }, 30s));
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitCounting(main, line)) << Hms(main, form1::Label3, form1::Label2, form1::Label1) << " for "
                                          << ReportedSeconds(line) << " s";
    EXPECT_GT(StoredTotalSeconds(), storedAtKill);
    EXPECT_EQ(HbText().value_or(""), opened);
    EXPECT_EQ(TextOf(main, form1::Label9).value_or("?"), "1193");
    Shot("after-the-wrap", main);

    ASSERT_TRUE(SetLine(Line{}));
    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 6; });
    const auto fields = Fields(closed);
    ASSERT_EQ(fields.size(), 6u) << closed;
    const std::int64_t length = DurationSeconds(fields[5]);
    EXPECT_GE(length, static_cast<std::int64_t>(kWrapMs / 1000)) << fields[5];
    EXPECT_EQ(StoredTotalSeconds(), kBase + length) << fields[5];
}

TEST_F(Restart, KillsAtRandomMomentsWithALongBoardNeverBreakItNorTakeTheTotalBack) {
    std::string board;
    for (int i = 1; i <= 100; ++i) {
        if (i > 1) board += kSeparator;
        board += "01/01/2026 10:" + std::to_string(i % 60) + ":00 // 01/01/2026 11:00:00 // 0 H " +
                 std::to_string(i % 60) + " min. 0 s.";
    }
    ASSERT_TRUE(WriteSetting(setting::kHbText, board));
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
    EXPECT_EQ(Fields(closed).size(), Fields(board).size() + 3) << closed.substr(std::min(board.size(), closed.size()));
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
