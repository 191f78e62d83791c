// A session that ends with the program rather than with the line: at log-off or shutdown it is
// recorded; after a run killed on-line, the next start closes the record it left open.
#include "Steps.h"

#include <string>

namespace e2e {
namespace {

using namespace steps;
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
    ASSERT_TRUE(WaitUntil([] { return ReadSetting("Doruruve Reda Ridevuzive", "Session", "Duration") ==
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

}  // namespace
}  // namespace e2e
