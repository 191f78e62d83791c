// Long and damaged stored values at start: a board of many thousand sessions shows every row, a
// total whose hours are a megabyte of digits and a board text of megabytes leave the window
// answering, and what is stored stays as it was.
#include "Steps.h"

#include <cstdio>
#include <string>

namespace e2e {
namespace {

using namespace steps;
using LargeValues = ProgramTest;

// Oldest first, a finished session every two minutes.
std::string Stamp(long long minute) {
    char text[32];
    const long long day = minute / 1440;
    std::snprintf(text, sizeof text, "%02lld/%02lld/%04lld %02lld:%02lld:00", day % 28 + 1, day / 28 % 12 + 1,
                  2004 + day / 336, minute / 60 % 24, minute % 60);
    return text;
}

std::string Sessions(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += kSeparator;
        text += Stamp(2LL * i) + kSeparator + Stamp(2LL * i + 1) + kSeparator + "0 H 1 min. 0 s.";
    }
    return text;
}

bool OpenBoard(const std::string& hb) {
    return WriteSetting(setting::kBoardFlag, "1") &&
           WriteSetting(setting::kEndisHbCaption, "Disable History Board") &&
           WriteSetting(setting::kBoardButtonCaption, "Hide History Board <<") &&
           WriteSetting(setting::kHbText, hb);
}

// The window handles a message: a frozen one never does.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
}

TEST_F(LargeValues, ALongBoardShowsEveryRowNewestFirstAndKeepsItsText) {
    constexpr int kCount = 20000;
    const std::string hb = Sessions(kCount);
    ASSERT_TRUE(OpenBoard(hb));

    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND board = FindChildById(main, form1::lv);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(board) == kCount; }, 30s)) << ListViewCount(board) << " rows";
    EXPECT_TRUE(Answers(main));
    for (const auto& [row, session] : {std::pair{0, kCount - 1}, std::pair{kCount / 2, kCount / 2 - 1},
                                       std::pair{kCount - 1, 0}}) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(ListViewText(board, row, 0).value_or("?"), Stamp(2LL * session));
        EXPECT_EQ(ListViewText(board, row, 1).value_or("?"), Stamp(2LL * session + 1));
        EXPECT_EQ(ListViewText(board, row, 2).value_or("?"), "0 H 1 min. 0 s.");
    }
    EXPECT_TRUE(HbText() == hb) << "the HB text is not rewritten";
    EXPECT_FALSE(Shot("board", main).empty()) << LastError();
}

// The hours field as the window shows it: as many of its first digits as the room between its
// caption and "hours" holds, and an ellipsis; nothing of the row is drawn over. The stored text
// stays whole while the program runs and counts nothing.
TEST_F(LargeValues, AHugeTotalShowsItsBeginningAndStaysStored) {
    const std::string hours(1 << 20, '9');
    ASSERT_TRUE(WriteSetting(setting::kTotalHours, hours));
    ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "12"));
    ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "34"));

    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Answers(main));
    const auto cut = [](const std::string& shown) {
        return shown.size() > 3 && shown.size() < 1000 && shown.ends_with("\u2026") &&
               shown.find_first_not_of('9') == shown.size() - 3;
    };
    ASSERT_TRUE(WaitUntil([&] { return cut(TextOf(main, form1::Label3).value_or("")); }, 5s))
        << TextOf(main, form1::Label3).value_or("?");
    EXPECT_EQ(TextOf(main, form1::Label2).value_or("?"), "12");
    EXPECT_EQ(TextOf(main, form1::Label1).value_or("?"), "34");

    // Two changes of the clock later the window still answers and the store holds the same.
    const std::string clock = TextOf(main, form1::Label6).value_or("");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label6).value_or(clock) != clock; }, 5s));
    const std::string next = TextOf(main, form1::Label6).value_or("");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(main, form1::Label6).value_or(next) != next; }, 5s));
    EXPECT_TRUE(Answers(main));
    EXPECT_TRUE(ReadSetting(setting::kTotalHours) == hours) << "the stored hours are kept";
    EXPECT_EQ(ReadSetting(setting::kTotalSeconds).value_or("?"), "34");
    ExpectFits(main, "total");
}

// Megabytes of text with no separator are one beginning with no end: the board shows it as one
// session closed with no duration, and the text stays the start of what is stored.
TEST_F(LargeValues, AMultiMegabyteDamagedBoardTextStartsAndIsKept) {
    std::string junk;
    for (int i = 0; junk.size() < (3u << 20); ++i) junk += "x/" + std::to_string(i) + " ";
    ASSERT_TRUE(OpenBoard(junk));

    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Answers(main));
    HWND board = FindChildById(main, form1::lv);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(board) == 1; }, 10s)) << ListViewCount(board) << " rows";
    EXPECT_EQ(ListViewText(board, 0, 2).value_or("?"), "0 H 0 min. 0 s.");
    const std::string stored = HbText().value_or("");
    EXPECT_EQ(stored.compare(0, junk.size(), junk), 0) << "the stored text keeps what it held";
    EXPECT_EQ(Fields(stored).size(), 3u);
    EXPECT_TRUE(Answers(main));
}

}  // namespace
}  // namespace e2e
