// The HB editor on the real program: a board of 100,000 sessions opens, takes a keystroke and
// goes back to the store byte for byte while the program keeps answering; a total edited during
// a session holds and goes on; Esc cancels.
#include "Steps.h"

#include <cstdio>
#include <string>

namespace e2e {
namespace {

using namespace steps;
namespace form5 = ids::form5;

constexpr char kEditorCaption[] = "HB";
constexpr char kApply[] = "Do you want to apply your changes?\r\n\r\nIt is highly recommended that you keep this text unchanged";
constexpr char kSure[] = "Are you sure that you want to change the HB Text?";

class HbEditor : public ProgramTest {
protected:
    // Options > Open HB text; the editor once it shows.
    HWND OpenEditor(HWND main, Millis limit = 10s) {
        if (!PostCommand(main, menu::openText)) return nullptr;
        return Program().WaitWindow(kEditorCaption, limit);
    }
};

// Oldest first, one finished session a minute apart, as the program records them.
std::string Board(int sessions) {
    std::string text;
    text.reserve(static_cast<std::size_t>(sessions) * 64);
    char record[96];
    for (int i = 0; i < sessions; ++i) {
        const int day = i / 720 % 28 + 1, month = i / 720 / 28 % 12 + 1, hour = i / 30 % 24, minute = i % 30 * 2;
        std::snprintf(record, sizeof record, "%s%02d/%02d/2004 %02d:%02d:00 // %02d/%02d/2004 %02d:%02d:00 // 0 H 1 min. 0 s.",
                      i > 0 ? kSeparator : "", day, month, hour, minute, day, month, hour, minute + 1);
        text += record;
    }
    return text;
}

// Yes to both questions of a write-back, checking each.
void AnswerYesTwice(const Process& program) {
    for (const char* question : {kApply, kSure}) {
        HWND box = program.WaitMessageBox(kAppTitle, 10s);
        ASSERT_NE(box, nullptr) << "no question \"" << question << "\"";
        EXPECT_EQ(MessageBoxText(box), question);
        ASSERT_TRUE(AnswerMessageBox(box, kIdYes, 30s));
    }
}

// A window that answers a message within the driver's bound is not frozen.
bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
}

// The board the classic editor froze on, a hundred times longer, with words a user may have added
// (accented, beyond the BMP, on lines of their own): it opens whole, a keystroke reaches it, and
// Apply writes back exactly the text plus that keystroke, while the program answers throughout.
TEST_F(HbEditor, AHundredThousandSessionBoardOpensTakesAKeyAndGoesBackByteForByte) {
    const std::string hb = "Début été \xF0\x9F\x98\x80\r\nnotes à garder\r\n" + Board(100000);
    ASSERT_TRUE(WriteSetting(setting::kBoardFlag, "0")) << "the board disabled: the start does not rebuild it";
    ASSERT_TRUE(WriteSetting(setting::kHbText, hb));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);

    HWND editor = OpenEditor(main, 30s);
    ASSERT_NE(editor, nullptr) << "no HB editor";
    HWND text = FindChildById(editor, form5::Text1);
    ASSERT_NE(text, nullptr);
    const std::wstring wide = Wide(hb);
    bool answered = true;
    EXPECT_TRUE(WaitUntil(
        [&] {
            answered = answered && Answers(main);
            DWORD_PTR length = 0;
            return SendMessageTimeoutW(text, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length) != 0 &&
                   length == wide.size();
        },
        60s))
        << "the text did not arrive";
    EXPECT_TRUE(answered) << "the program stopped answering while the editor opened";
    const std::string shown = Text(text);
    std::size_t differs = 0;
    while (differs < shown.size() && differs < hb.size() && shown[differs] == hb[differs]) ++differs;
    EXPECT_TRUE(shown == hb) << "the box does not show the HB text as stored: " << shown.size() << " bytes for "
                             << hb.size() << ", from byte " << differs << ": \""
                             << shown.substr(differs > 20 ? differs - 20 : 0, 60) << "\"";
    EXPECT_FALSE(Shot("editor-long-board", editor).empty()) << LastError();

    // A key at the very end, then Apply and Yes twice.
    ASSERT_TRUE(SendMessageTimeoutW(text, EM_SETSEL, wide.size(), wide.size(), SMTO_NORMAL, 5000, nullptr));
    ASSERT_TRUE(TypeText(text, "x"));
    ASSERT_TRUE(Answers(main));
    ASSERT_TRUE(PostClick(FindChildById(editor, form5::Command3)));
    AnswerYesTwice(Program());
    const std::string stored = WaitHbText([&](const std::string& t) { return t.size() == hb.size() + 1; }, 30s);
    EXPECT_TRUE(stored == hb + "x") << "the stored text differs from the edited one (" << stored.size() << " bytes)";
    EXPECT_TRUE(Answers(main));
}

// The text takes keys as a multi-line edit box does: a typed character replaces the selection,
// Enter gives a line break (CR LF, stored as such), Backspace takes a line break whole, Ctrl+Z
// takes back the last edit.
TEST_F(HbEditor, TheTextTakesKeysAsAnEditBoxDoes) {
    ASSERT_TRUE(WriteSetting(setting::kHbText, "abc // def // ghi"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND editor = OpenEditor(main);
    ASSERT_NE(editor, nullptr) << "no HB editor";
    HWND text = FindChildById(editor, form5::Text1);
    ASSERT_EQ(WaitText(editor, form5::Text1, "abc // def // ghi"), "abc // def // ghi");
    ASSERT_TRUE(SendMessageTimeoutW(text, EM_SETSEL, 1, 2, SMTO_NORMAL, 5000, nullptr));
    ASSERT_TRUE(TypeText(text, "X\r"));
    EXPECT_EQ(Text(text), "aX\r\nc // def // ghi");
    ASSERT_TRUE(TypeText(text, "\b"));
    EXPECT_EQ(Text(text), "aXc // def // ghi");
    ASSERT_TRUE(TypeText(text, "\x1a"));  // Ctrl+Z
    EXPECT_EQ(Text(text), "aX\r\nc // def // ghi");
    ASSERT_TRUE(PostClick(FindChildById(editor, form5::Command1)));
    AnswerYesTwice(Program());
    EXPECT_EQ(WaitHbText([](const std::string& t) { return t != "abc // def // ghi"; }), "aX\r\nc // def // ghi");
}

// On-line, the user sets the total to 0:40:00 during a session that has lasted ten minutes: the
// total holds instead of coming back from the base of the session's start, and goes on from it.
TEST_F(HbEditor, ATotalEditedDuringASessionHoldsAndGoesOn) {
    ASSERT_TRUE(WriteSetting(setting::kTotalHours, "1"));
    ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "0"));
    ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "0"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(SetLine(DialUp(600000, 1000, 2000, 28800))) << LastError();
    ASSERT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "1:10:0"), "1:10:0") << "not counting";

    HWND editor = OpenEditor(main);
    ASSERT_NE(editor, nullptr) << "no HB editor";
    for (const auto& [id, value] : {std::pair<int, const char*>{form5::Text2, "0"}, {form5::Text3, "40"}, {form5::Text4, "0"}}) {
        HWND box = FindChildById(editor, id);
        ASSERT_TRUE(SetText(box, ""));
        ASSERT_TRUE(TypeText(box, value));
    }
    ASSERT_TRUE(PostClick(FindChildById(editor, form5::Command1)));
    AnswerYesTwice(Program());
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor) || !Visible(editor); }, 5s)) << "OK left the editor open";
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "0:40:0"), "0:40:0");
    ASSERT_TRUE(Program().WaitIdle(5s));
    EXPECT_EQ(Hms(main, form1::Label3, form1::Label2, form1::Label1), "0:40:0") << "the next ticks brought back the old total";

    ASSERT_TRUE(SetLine(DialUp(605000, 1000, 2000, 28800))) << LastError();
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "0:40:5"), "0:40:5");
    EXPECT_EQ(ReadSetting(setting::kTotalMinutes).value_or("?"), "40");
}

// Esc presses Cancel wherever the focus is: the window closes, nothing is asked or written.
TEST_F(HbEditor, EscCancelsFromTheTextTheBoxesAndTheButtons) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    for (int id : {form5::Text1, form5::Text2, form5::Command3}) {
        SCOPED_TRACE("Esc in control " + std::to_string(id));
        HWND editor = OpenEditor(main);
        ASSERT_NE(editor, nullptr) << "no HB editor";
        ASSERT_TRUE(TypeText(FindChildById(editor, form5::Text4), "7"));
        HWND target = FindChildById(editor, id);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(PressKey(target, VK_ESCAPE));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor) || !Visible(editor); }, 5s)) << "Esc left the editor open";
        ASSERT_TRUE(Program().WaitIdle(5s));
        EXPECT_EQ(Program().WaitMessageBox(kAppTitle, 0ms), nullptr) << "Esc asked a question";
        EXPECT_EQ(Hms(main, form1::Label3, form1::Label2, form1::Label1), "0:0:0");
        if (IsWindow(editor) && Visible(editor)) {
            ASSERT_TRUE(Click(FindChildById(editor, form5::Command2)));
        }
    }
}

}  // namespace
}  // namespace e2e
