// A dial-up session on the real program: counted into the total from the line's own connect
// duration, shown with its traffic, and recorded in the HB text at its start and at its end.
#include "Steps.h"
#include "core/Form1.h"

namespace e2e {
namespace {

using namespace steps;
using Session = ProgramTest;

constexpr const char* kOnline = core::kOnline.english;
constexpr const char* kOffline = core::kOffline.english;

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

}  // namespace
}  // namespace e2e
