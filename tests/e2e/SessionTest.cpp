// A dial-up session on the real program: counted into the total from the line's own connect
// duration, shown with its traffic, and recorded in the HB text at its start and at its end.
#include "Steps.h"
#include "core/Form1.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace e2e {
namespace {

using namespace steps;
using Session = ProgramTest;

// The clock's text `msAgo` milliseconds ago, in the regional short date and time, as a clock on
// this machine showed it then.
std::string ClockAgo(std::uint64_t msAgo) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER then{};
    then.LowPart = now.dwLowDateTime;
    then.HighPart = now.dwHighDateTime;
    then.QuadPart -= msAgo * 10000;
    const FILETIME thenFile{then.LowPart, then.HighPart};
    SYSTEMTIME utc{}, local{};
    FileTimeToSystemTime(&thenFile, &utc);
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 128, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &local, nullptr, time, 128);
    return Utf8(std::wstring(date) + L" " + time);
}

constexpr const char* kOnline = "You are connected to the Internet";
constexpr const char* kOffline = "You are not connected to the Internet";

TEST_F(Session, DialUpSessionIsCountedShownAndRecordedAtItsStartAndEnd) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(WaitText(main, form1::Label4, kOffline), kOffline);
    HWND board = FindChildById(main, form1::lv);
    ASSERT_NE(board, nullptr);

    // 125 s into the connection; 28804 bit/s is 3600 bytes/s, 3.5 Kb/s rounded to 4 by the pattern.
    ASSERT_TRUE(SetLine(DialUp(125000, 1234, 5678901, 28804))) << LastError();
    EXPECT_EQ(WaitText(main, form1::Label4, kOnline), kOnline);
    EXPECT_EQ(WaitHms(main, form1::Label9, form1::Label8, form1::Label7, "0:2:5"), "0:2:5") << "session length";
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "0:2:5"), "0:2:5") << "total = 0 + session";
    EXPECT_EQ(WaitText(main, form1::Txt2, "  1 234"), "  1 234") << "bytes sent";
    EXPECT_EQ(WaitText(main, form1::Txt1, " 5 678 901"), " 5 678 901") << "bytes received";
    EXPECT_EQ(WaitText(main, form1::Txt3, "  4 Kb/s"), "  4 Kb/s") << "line speed";

    // The session has started: the HB text is its beginning stamp alone, with no separator.
    const std::string begin = WaitHbText([](const std::string& t) { return !t.empty(); });
    ASSERT_FALSE(begin.empty()) << "no beginning stamp stored";
    EXPECT_EQ(Fields(begin).size(), 1u) << begin;
    EXPECT_EQ(ListViewCount(board), 1);
    EXPECT_EQ(ListViewText(board, 0, 0).value_or("?"), begin);

    // The session moves on only with the line's duration.
    ASSERT_TRUE(SetLine(DialUp(185000, 2345, 6789012, 28804))) << LastError();
    EXPECT_EQ(WaitHms(main, form1::Label9, form1::Label8, form1::Label7, "0:3:5"), "0:3:5");
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "0:3:5"), "0:3:5");
    EXPECT_EQ(WaitText(main, form1::Txt2, "  2 345"), "  2 345");
    EXPECT_EQ(HbText().value_or(""), begin) << "nothing is added to the HB text while the session runs";

    ASSERT_TRUE(SetLine(Line{})) << LastError();
    EXPECT_EQ(WaitText(main, form1::Label4, kOffline), kOffline);
    const std::string record = WaitHbText([](const std::string& t) { return Fields(t).size() == 3; });
    const auto fields = Fields(record);
    ASSERT_EQ(fields.size(), 3u) << record;
    EXPECT_EQ(fields[0], begin);
    EXPECT_FALSE(fields[1].empty()) << record;
    EXPECT_EQ(fields[2], "0 H 3 min. 5 s.");
    EXPECT_EQ(ListViewText(board, 0, 1).value_or("?"), fields[1]) << "the board's end column";
    EXPECT_EQ(ListViewText(board, 0, 2).value_or("?"), fields[2]) << "the board's duration column";

    // Off-line the total and the last length stay shown, and the total comes back at the next start.
    EXPECT_EQ(Hms(main, form1::Label3, form1::Label2, form1::Label1), "0:3:5");
    EXPECT_EQ(Hms(main, form1::Label9, form1::Label8, form1::Label7), "0:3:5");
    ASSERT_TRUE(Program().Kill());
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "0:3:5"), "0:3:5") << "total after a restart";
    EXPECT_EQ(HbText().value_or(""), record);
}

// Qovix started during a connection that had lasted a minute: the record begins when the
// connection was made (the clock less its duration), not when Qovix first saw it, so that its end
// less its beginning is its length.
TEST_F(Session, AConnectionAlreadyRunningIsRecordedFromWhenItWasMade) {
    const Line line = LiveDialUp(61'000);
    ASSERT_TRUE(SetLine(line));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::string begin = WaitHbText([](const std::string& t) { return !t.empty(); });
    ASSERT_EQ(Fields(begin).size(), 1u) << begin;
    // The stamps of the moment the connection was made, give or take the second the clock
    // turned in.
    const std::uint64_t age = GetTickCount64() - line.connectedAt;
    const std::set<std::string> made = {ClockAgo(age - 1000), ClockAgo(age), ClockAgo(age + 1000)};
    EXPECT_TRUE(made.count(begin)) << begin << " is not when the connection was made: " << ClockAgo(age);
    // The list learns its rows once per burst of changes: under load the row follows the HB text
    // a moment later.
    HWND board = FindChildById(main, form1::lv);
    EXPECT_TRUE(WaitUntil([&] { return ListViewText(board, 0, 0).value_or("?") == begin; }, 10s))
        << ListViewText(board, 0, 0).value_or("?") << " for " << begin;
}

// The system reports the connect duration in 32 bits of milliseconds: a connection older than
// 49.7 days sees it start again from 0. Counted across that moment, the total, the session length
// and the record go on, and the stored total never goes back.
TEST_F(Session, ALongConnectionsWrapIsCountedInTheTotalTheLengthAndTheRecord) {
    constexpr std::uint64_t kWrapMs = std::uint64_t{1} << 32;  // 1193 h 2 min 47.296 s
    constexpr std::int64_t kBase = 3600 + 2 * 60 + 39;
    ASSERT_TRUE(WriteSetting(setting::kTotalHours, "1"));
    ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "2"));
    ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "39"));
    Line line = LiveDialUp(0);
    line.lastedMs = kWrapMs - 20'000;
    ASSERT_TRUE(SetLine(line));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const std::string begin = WaitHbText([](const std::string& t) { return !t.empty(); });
    ASSERT_EQ(Fields(begin).size(), 1u) << begin;
    ASSERT_TRUE(WaitUntil([] { return StoredTotalSeconds() >= kBase + 1193 * 3600; }, 10s)) << StoredTotalSeconds();
    ASSERT_LT(GetTickCount64(), line.connectedAt + 18'000) << "the start took too long to count before the wrap";

    std::int64_t highest = StoredTotalSeconds();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::int64_t now = StoredTotalSeconds();
            EXPECT_GE(now, highest - kMixedTotalSlack) << "the stored total went back";
            highest = std::max(highest, now);
            return GetTickCount64() > line.connectedAt + 24'000;
        },
        40s));
    EXPECT_EQ(TextOf(main, form1::Label9).value_or("?"), "1193");
    EXPECT_EQ(TextOf(main, form1::Label8).value_or("?"), "2");
    EXPECT_GE(std::stoi(TextOf(main, form1::Label7).value_or("0")), 48);
    EXPECT_LE(std::llabs(StoredTotalSeconds() - (kBase + ReportedSeconds(line))), 2) << StoredTotalSeconds();
    Shot("past-the-wrap", main);

    ASSERT_TRUE(SetLine(Line{}));
    const std::string record = WaitHbText([](const std::string& t) { return Fields(t).size() == 3; });
    const auto fields = Fields(record);
    ASSERT_EQ(fields.size(), 3u) << record;
    EXPECT_EQ(fields[0], begin);
    const std::int64_t length = DurationSeconds(fields[2]);
    EXPECT_GE(length, static_cast<std::int64_t>(kWrapMs / 1000)) << fields[2];
    EXPECT_EQ(StoredTotalSeconds(), kBase + length) << fields[2];
}

}  // namespace
}  // namespace e2e
