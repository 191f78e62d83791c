// A session that ends with the program rather than with the line: at log-off or shutdown it is
// recorded; after a run killed on-line, the next start closes the record it left open.
#include "Steps.h"

#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

using namespace steps;

constexpr char kEarlier[] = "12/12/2026 09:00:00 // 12/12/2026 09:30:00 // 0 H 30 min. 0 s.";
constexpr char kEditorCaption[] = "HB";

class SessionEnd : public ProgramTest {
protected:
    // Starts Qovix on a dial-up line that has lasted 2 min 5 s; answers the beginning stamp once
    // the session runs.
    std::string StartSession(HWND& main) {
        main = StartQovix();
        if (main == nullptr) return {};
        if (!SetLine(DialUp(125000, 1234, 5678, 28804))) return {};
        const std::string begin = WaitHbText([](const std::string& t) { return !t.empty(); });
        WaitHms(main, form1::Label9, form1::Label8, form1::Label7, "0:2:5");
        return begin;
    }

    // A stored total of 1 h and one finished record: what an earlier session left.
    static bool StoreEarlierSession() {
        return WriteSetting(setting::kTotalHours, "1") && WriteSetting(setting::kTotalMinutes, "0") &&
               WriteSetting(setting::kTotalSeconds, "0") && WriteSetting(setting::kHbText, kEarlier);
    }

    // The system asks every top-level window of the program whether the Windows session may end,
    // then ends it: the program must agree at once and end with nothing asked.
    void LogOff() {
        const std::vector<HWND> windows = Program().Windows();
        for (HWND window : windows) {
            DWORD_PTR answer = 0;
            ASSERT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 2000,
                                          &answer),
                      0)
                << "no answer to the question within 2 s";
            EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE)) << "a window refused the end of the Windows session";
        }
        for (HWND window : windows) PostMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        const std::optional<DWORD> code = Program().WaitExit(10s);
        ASSERT_TRUE(code.has_value()) << "the program did not end with the Windows session";
        EXPECT_EQ(*code, 0u) << "the program did not end cleanly";
    }

    static std::vector<std::string> StoredTotal() {
        return {ReadSetting(setting::kTotalHours).value_or("<none>"),
                ReadSetting(setting::kTotalMinutes).value_or("<none>"),
                ReadSetting(setting::kTotalSeconds).value_or("<none>")};
    }

    // After the earlier session, the one that began with the board `begun` is stored whole with
    // its `length`, and the total is `total` (hours, minutes, seconds).
    static void ExpectSecondSessionStored(const std::string& begun, const std::vector<std::string>& total,
                                          const std::string& length) {
        EXPECT_EQ(StoredTotal(), total);
        const std::string board = HbText().value_or("");
        const auto fields = Fields(board);
        ASSERT_EQ(fields.size(), 6u) << board;
        EXPECT_EQ(board.compare(0, std::string(kEarlier).size(), kEarlier), 0) << board;
        EXPECT_EQ(fields[3], Fields(begun)[3]);
        EXPECT_FALSE(fields[4].empty());
        EXPECT_EQ(fields[5], length);
    }
};

TEST_F(SessionEnd, LogOffRecordsTheRunningSessionOnce) {
    HWND main = nullptr;
    const std::string begin = StartSession(main);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(Fields(begin).size(), 1u) << "the session did not start: " << begin;
    ASSERT_EQ(Hms(main, form1::Label9, form1::Label8, form1::Label7), "0:2:5");

    // The system ends the session of every top-level window; none is asked anything.
    for (HWND window : Program().Windows()) PostMessageW(window, WM_ENDSESSION, TRUE, 0);
    ASSERT_TRUE(Program().WaitExit(10s).has_value()) << "the program did not end with the Windows session";

    const std::string record = HbText().value_or("");
    const auto fields = Fields(record);
    ASSERT_EQ(fields.size(), 3u) << record;
    EXPECT_EQ(fields[0], begin);
    EXPECT_EQ(fields[2], "0 H 2 min. 5 s.");
}

TEST_F(SessionEnd, ARunKilledOnlineHasItsRecordClosedAtTheNextStart) {
    HWND main = nullptr;
    const std::string begin = StartSession(main);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(Fields(begin).size(), 1u) << "the session did not start: " << begin;
    // The checkpoint follows the session: wait until its duration is stored.
    ASSERT_TRUE(WaitUntil([] { return ReadSetting(setting::kSessionDuration) ==
                                      std::optional<std::string>("0 H 2 min. 5 s."); },
                          5s));

    ASSERT_TRUE(Program().Kill());  // a crash or a power cut: no end record
    EXPECT_EQ(HbText().value_or(""), begin);

    ASSERT_TRUE(SetLine(Line{})) << LastError();
    HWND again = StartQovix();
    ASSERT_NE(again, nullptr);
    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 3; });
    const auto fields = Fields(closed);
    ASSERT_EQ(fields.size(), 3u) << closed;
    EXPECT_EQ(fields[0], begin);
    EXPECT_FALSE(fields[1].empty());
    EXPECT_EQ(fields[2], "0 H 2 min. 5 s.");
}

// The alarm rings (banner up, the sound repeated every second) when the Windows session ends: the
// running session is recorded after the earlier one, and the total holds both.
TEST_F(SessionEnd, LogOffWhileTheAlarmRingsRecordsTheSessionAndTheTotal) {
    ASSERT_TRUE(StoreEarlierSession());
    // Armed at 1 h 2 min 10 s, as the alarm dialog stores it.
    ASSERT_TRUE(WriteSetting(setting::kAlarmHours, "1"));
    ASSERT_TRUE(WriteSetting(setting::kAlarmMinutes, "002"));
    ASSERT_TRUE(WriteSetting(setting::kAlarmSeconds, "010"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(SetLine(DialUp(135000, 1234, 5678, 28804))) << LastError();
    const std::string begun = WaitHbText([](const std::string& t) { return Fields(t).size() == 4; });
    ASSERT_EQ(Fields(begun).size(), 4u) << begun;
    HWND banner = FindChildById(main, form1::Label16);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Visible(main) && Visible(banner); }, 10s)) << "the alarm did not ring";
    ASSERT_TRUE(WaitUntil([] { return MciLog().size() >= 4; }, 10s)) << "the sound did not repeat";
    ASSERT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "1:2:15"), "1:2:15");
    EXPECT_FALSE(Shot("ringing", main).empty()) << LastError();

    LogOff();

    ExpectSecondSessionStored(begun, {"1", "2", "15"}, "0 H 2 min. 15 s.");
}

// The HB editor is open with edits not applied when the Windows session ends: the main window's
// record and total are kept whole, and the edits, never confirmed, are not written.
TEST_F(SessionEnd, LogOffWhileTheEditorIsOpenKeepsWhatTheMainWindowRecorded) {
    ASSERT_TRUE(StoreEarlierSession());
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(SetLine(DialUp(125000, 1234, 5678, 28804))) << LastError();
    const std::string begun = WaitHbText([](const std::string& t) { return Fields(t).size() == 4; });
    ASSERT_EQ(Fields(begun).size(), 4u) << begun;

    ASSERT_TRUE(PostCommand(main, menu::openText));
    HWND editor = Program().WaitWindow(kEditorCaption, 5s);
    ASSERT_NE(editor, nullptr) << "no HB editor";
    HWND text = FindChildById(editor, ids::form5::Text1);
    HWND hours = FindChildById(editor, ids::form5::Text2);
    ASSERT_TRUE(text && hours);
    ASSERT_TRUE(SetText(hours, ""));
    ASSERT_TRUE(TypeText(hours, "77"));
    SendMessageW(text, EM_SETSEL, 0, -1);
    ASSERT_TRUE(TypeText(text, "never applied"));
    // The main window counts on while the editor is open.
    ASSERT_TRUE(SetLine(DialUp(130000, 1234, 5678, 28804))) << LastError();
    ASSERT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "1:2:10"), "1:2:10");
    EXPECT_FALSE(Shot("editor-open", editor).empty()) << LastError();

    LogOff();

    ExpectSecondSessionStored(begun, {"1", "2", "10"}, "0 H 2 min. 10 s.");
}

}  // namespace
}  // namespace e2e
