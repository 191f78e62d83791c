// The History Board after a restart: an enabled, open board comes back rebuilt from the HB text,
// newest session first, with the total restored; opening and closing it is remembered. A reset
// during a session keeps that session. A row that changed while the board was closed shows its new
// text when the board opens.
#include "Steps.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace e2e {
namespace {

using namespace steps;

struct Row {
    std::string begin, end, duration;
};

// Oldest first, as the HB text holds them.
const Row kSessions[] = {
    {"12/08/2004 21:03:10", "12/08/2004 21:40:52", "0 H 37 min. 42 s."},
    {"13/08/2004 09:15:00", "13/08/2004 09:20:31", "0 H 5 min. 31 s."},
    {"14/08/2004 23:50:00", "15/08/2004 00:50:00", "1 H 0 min. 0 s."},
};

std::string HbTextOf(const Row* rows, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (!text.empty()) text += kSeparator;
        text += rows[i].begin + kSeparator + rows[i].end + kSeparator + rows[i].duration;
    }
    return text;
}

// An enabled board, open, holding the HB text `hb`.
bool StoreOpenBoard(const std::string& hb) {
    return WriteSetting(setting::kBoardFlag, "1") &&
           WriteSetting(setting::kEndisHbCaption, "Disable History Board") &&
           WriteSetting(setting::kBoardButtonCaption, "Hide History Board <<") &&
           WriteSetting(setting::kHbText, hb);
}

class Board : public ProgramTest {
protected:
    // Qovix started on an open board of kSessions, and a dial-up session of 30 s begun: its row on
    // top. Answers the session's begin stamp, or empty (with the test failed) when that went wrong.
    std::string SessionOnOpenBoard(HWND& main, HWND& board) {
        if (!StoreOpenBoard(HbTextOf(kSessions, std::size(kSessions)))) {
            ADD_FAILURE() << LastError();
            return {};
        }
        main = StartQovix();
        board = main != nullptr ? FindChildById(main, form1::lv) : nullptr;
        if (board == nullptr || !SetLine(LiveDialUp(30'000))) {
            ADD_FAILURE() << "no board, or the line not set: " << LastError();
            return {};
        }
        const std::string opened = WaitHbText([](const std::string& t) { return Fields(t).size() == 10; });
        if (Fields(opened).size() != 10 || !WaitUntil([&] { return ListViewCount(board) == 4; }, 5s)) {
            ADD_FAILURE() << "the session did not begin: " << opened;
            return {};
        }
        return Fields(opened)[9];
    }
};

TEST_F(Board, RestartRebuildsAnOpenBoardNewestFirstAndRestoresTheTotal) {
    const std::string hb = HbTextOf(kSessions, std::size(kSessions));
    ASSERT_TRUE(WriteSetting(setting::kTotalHours, "12"));
    ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "34"));
    ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "56"));
    ASSERT_TRUE(StoreOpenBoard(hb)) << LastError();

    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_NEAR(HeightTwips(main), kHeightBoardOpen, 15);
    EXPECT_EQ(TextOf(main, form1::cb1).value_or("?"), "Hide History Board <<");
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "12:34:56"), "12:34:56");

    HWND board = FindChildById(main, form1::lv);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Visible(board));
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(board) == 3; }, 5s)) << ListViewCount(board) << " rows";
    ASSERT_EQ(ListViewColumnCount(board), 3);
    EXPECT_EQ(ListViewColumnTitle(board, 0).value_or("?"), "Begining of the connexion");
    EXPECT_EQ(ListViewColumnTitle(board, 1).value_or("?"), "End of the connexion");
    EXPECT_EQ(ListViewColumnTitle(board, 2).value_or("?"), "Time elapsed");
    for (int row = 0; row < 3; ++row) {
        const Row& expected = kSessions[2 - row];
        EXPECT_EQ(ListViewText(board, row, 0).value_or("?"), expected.begin) << "row " << row;
        EXPECT_EQ(ListViewText(board, row, 1).value_or("?"), expected.end) << "row " << row;
        EXPECT_EQ(ListViewText(board, row, 2).value_or("?"), expected.duration) << "row " << row;
    }
    EXPECT_EQ(HbText().value_or(""), hb) << "rebuilding the board does not rewrite the HB text";
    EXPECT_FALSE(Shot("board-open", main).empty()) << LastError();

    // Closing and opening the board change the height and are stored for the next start.
    ASSERT_TRUE(Click(FindChildById(main, form1::cb1)));
    EXPECT_TRUE(WaitUntil([&] { return std::abs(HeightTwips(main) - kHeightBoardClosed) <= 15; }, 5s))
        << HeightTwips(main) << " twips";
    EXPECT_EQ(WaitText(main, form1::cb1, "Show History Board >>"), "Show History Board >>");
    EXPECT_EQ(ReadSetting(setting::kBoardButtonCaption).value_or("?"), "Show History Board >>");
    ASSERT_TRUE(Click(FindChildById(main, form1::cb1)));
    EXPECT_TRUE(WaitUntil([&] { return std::abs(HeightTwips(main) - kHeightBoardOpen) <= 15; }, 5s))
        << HeightTwips(main) << " twips";
    EXPECT_EQ(ReadSetting(setting::kBoardButtonCaption).value_or("?"), "Hide History Board <<");
}

// Reset the History Board on-line: the session running is not history yet. It stays on the board
// and in the stored text as the only record, and its end completes it.
TEST_F(Board, AResetDuringASessionKeepsItAsTheOnlyRecordAndItsEndCompletesIt) {
    HWND main = nullptr, board = nullptr;
    const std::string begin = SessionOnOpenBoard(main, board);
    ASSERT_FALSE(begin.empty());

    ASSERT_TRUE(PostCommand(main, menu::resetHB));
    HWND question = Program().WaitMessageBox("Reset the History Board", 5s);
    ASSERT_NE(question, nullptr) << "no question before the reset";
    ASSERT_TRUE(AnswerMessageBox(question, kIdYes));
    EXPECT_EQ(WaitHbText([&](const std::string& t) { return t == begin; }), begin);
    EXPECT_TRUE(WaitUntil([&] { return ListViewCount(board) == 1; }, 5s)) << ListViewCount(board) << " rows";
    EXPECT_EQ(ListViewText(board, 0, 0).value_or("?"), begin);
    EXPECT_FALSE(Shot("reset-on-line", main).empty()) << LastError();

    ASSERT_TRUE(SetLine(Line{}));
    const std::string closed = WaitHbText([](const std::string& t) { return Fields(t).size() == 3; });
    const auto fields = Fields(closed);
    ASSERT_EQ(fields.size(), 3u) << closed;
    EXPECT_EQ(fields[0], begin);
    EXPECT_GE(DurationSeconds(fields[2]), 30) << fields[2];
    EXPECT_EQ(ListViewCount(board), 1);
    EXPECT_EQ(ListViewText(board, 0, 2).value_or("?"), fields[2]);
}

// The running session's row changes each second, and at its end, while the board is closed: the
// board that opens shows the row as it now is, exactly as a full repaint draws it.
TEST_F(Board, ARowChangedWhileTheBoardIsClosedIsShownAsItIsWhenItOpens) {
    HWND main = nullptr, board = nullptr;
    ASSERT_FALSE(SessionOnOpenBoard(main, board).empty());

    ASSERT_TRUE(Click(FindChildById(main, form1::cb1)));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(HeightTwips(main) - kHeightBoardClosed) <= 15; }, 5s))
        << HeightTwips(main) << " twips";
    const std::string shownEnd = ListViewText(board, 0, 1).value_or("?");
    ASSERT_TRUE(WaitUntil([&] { return ListViewText(board, 0, 1).value_or(shownEnd) != shownEnd; }, 5s))
        << "the row's end stays " << shownEnd;
    ASSERT_TRUE(SetLine(Line{}));
    const auto fields = Fields(WaitHbText([](const std::string& t) { return Fields(t).size() == 12; }));
    ASSERT_EQ(fields.size(), 12u);

    ASSERT_TRUE(Click(FindChildById(main, form1::cb1)));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(HeightTwips(main) - kHeightBoardOpen) <= 15; }, 5s))
        << HeightTwips(main) << " twips";
    EXPECT_EQ(ListViewText(board, 0, 1).value_or("?"), fields[10]);
    EXPECT_EQ(ListViewText(board, 0, 2).value_or("?"), fields[11]);
    const std::optional<std::string> opened = WindowPixels(board);
    Shot("row-changed-while-closed", main);
    ASSERT_TRUE(InvalidateRect(board, nullptr, TRUE));
    EXPECT_TRUE(WaitUntil([&] { return !GetUpdateRect(board, nullptr, FALSE); }, 5s)) << "the board is not painted";
    const std::optional<std::string> repainted = WindowPixels(board);
    ASSERT_TRUE(opened && repainted);
    EXPECT_TRUE(*opened == *repainted) << "the opened board does not show the rows as they are";
}

}  // namespace
}  // namespace e2e
