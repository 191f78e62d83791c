// The HB editor's long text as assistive technology and input methods meet it: a screen reader
// reads it through the accessibility API as it reads an edit box, and follows each key by the
// events it announces; an input method's text goes in once; an emoji, a rare CJK character and
// a letter with its combining mark each are one character for the caret, the keys and the
// clipboard.
#include "Steps.h"

#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {
namespace {

using namespace steps;
namespace form5 = ids::form5;

constexpr char kGrin[] = "\xF0\x9F\x98\x80";          // U+1F600, a surrogate pair
constexpr char kRareCjk[] = "\xF0\xA0\x80\x8B";       // U+2000B, beyond the BMP
constexpr char kAcute[] = "\xCC\x81";                 // U+0301, a combining mark
constexpr char kFamily[] = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man, ZWJ, woman

class HbTextAccess : public ProgramTest {
protected:
    // Options > Open HB text; the editor's long-text box holding `text`, with the keyboard focus
    // given by a click, as a user starts.
    HWND OpenBox(const std::string& text) {
        // The board disabled: the start then leaves the stored text as it is.
        if (!WriteSetting(setting::kBoardFlag, "0") || !WriteSetting(setting::kHbText, text)) return Fail("cannot store the text");
        main_ = StartQovix();
        if (main_ == nullptr || !PostCommand(main_, menu::openText)) return Fail("no program");
        editor_ = Program().WaitWindow("HB", 10s);
        if (editor_ == nullptr) return Fail("no HB editor");
        HWND box = FindChildById(editor_, form5::Text1);
        if (box == nullptr) return Fail("no text box");
        // The editor shows the stored text with the records it adds; the test's own text replaces it.
        if (!SetText(box, text) || Text(box) != text) return Fail("the box does not take the text");
        PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        if (!WaitUntil([&] { return FocusOf(editor_) == box; }, 5s)) return Fail("the click gave the box no focus");
        // What the click and the focus set going is done once a selection posted after them is
        // made: the program handles what is posted to it in order.
        const int length = static_cast<int>(Wide(text).size());
        PostMessageW(box, EM_SETSEL, 0, static_cast<LPARAM>(length));
        if (!WaitUntil([&] { return Selection(box) == std::pair<int, int>{0, length}; }, 5s))
            return Fail("the box did not settle");
        return box;
    }
    HWND Fail(const std::string& why) {
        ADD_FAILURE() << why;
        return nullptr;
    }
    static std::pair<int, int> Selection(HWND box) {
        DWORD start = 0, end = 0;
        SendMessageTimeoutW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end),
                            SMTO_NORMAL, 5000, nullptr);
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    static bool Select(HWND box, int start, int end) {
        return SendMessageTimeoutW(box, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end), SMTO_NORMAL,
                                   5000, nullptr) != 0;
    }
    // A message to the box, handled before this returns.
    static bool Send(HWND box, UINT message, WPARAM w, LPARAM l = 0) {
        return SendMessageTimeoutW(box, message, w, l, SMTO_NORMAL, 5000, nullptr) != 0;
    }
    // A key pressed and released, as the box receives it from the keyboard.
    static bool Key(HWND box, UINT key) {
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        return Send(box, WM_KEYDOWN, key, scan | 1) && Send(box, WM_KEYUP, key, scan | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
    }

    HWND main_ = nullptr;
    HWND editor_ = nullptr;
};

// What a screen reader asks of the focused box: an editable text whose value is the text, with
// the focused state, neither read-only nor protected; the caret object where the caret is drawn;
// and the line at the caret through the edit messages.
TEST_F(HbTextAccess, AScreenReaderReadsTheBoxAsAnEditBox) {
    const std::string text = "12/08/2004 21:03:10 // 12/08/2004 21:40:52\r\nnotes \xC3\xA0 garder";
    HWND box = OpenBox(text);
    ASSERT_NE(box, nullptr) << "no focused HB text";

    const AccessibleReading reading = ReadAccessible(box);
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(reading.value, text);
    EXPECT_EQ(reading.name, "History Board") << "the frame around the box names it";
    EXPECT_EQ(reading.childCount, 0);
    EXPECT_NE(reading.state & STATE_SYSTEM_FOCUSED, 0) << "state " << reading.state;
    EXPECT_EQ(reading.state & (STATE_SYSTEM_READONLY | STATE_SYSTEM_PROTECTED), 0) << "state " << reading.state;

    // The caret after "notes", on the second line.
    const int at = static_cast<int>(Wide("12/08/2004 21:03:10 // 12/08/2004 21:40:52\r\nnotes").size());
    ASSERT_TRUE(Select(box, at, at));
    DWORD_PTR place = 0;
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0, SMTO_NORMAL, 5000, &place));
    POINT expected{static_cast<short>(LOWORD(place)), static_cast<short>(HIWORD(place))};
    ClientToScreen(box, &expected);
    const std::optional<RECT> caret = AccessibleCaret(box);
    ASSERT_TRUE(caret.has_value()) << "no caret object";
    EXPECT_EQ(caret->left, expected.x);
    EXPECT_EQ(caret->top, expected.y);
    EXPECT_GT(caret->bottom, caret->top);

    DWORD_PTR line = 0, start = 0, length = 0;
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0, SMTO_NORMAL, 5000, &line));
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_LINEINDEX, line, 0, SMTO_NORMAL, 5000, &start));
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_LINELENGTH, start, 0, SMTO_NORMAL, 5000, &length));
    wchar_t buffer[64] = {};
    buffer[0] = static_cast<wchar_t>(std::size(buffer));
    DWORD_PTR copied = 0;
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 5000, &copied));
    EXPECT_EQ(line, 1u);
    EXPECT_EQ(start, Wide("12/08/2004 21:03:10 // 12/08/2004 21:40:52\r\n").size());
    EXPECT_EQ(length, 14u);
    EXPECT_EQ(Utf8(std::wstring_view(buffer, copied)), "notes \xC3\xA0 garder");

    // Read-only, as the program may make it: the state says so.
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_SETREADONLY, TRUE, 0, SMTO_NORMAL, 5000, nullptr));
    EXPECT_NE(ReadAccessible(box).state & STATE_SYSTEM_READONLY, 0);
}

// One key announces the new value, the selection and the caret's move, each once; a burst of
// keys queued together, or a long text set at once, is announced once, not per character.
TEST_F(HbTextAccess, AKeyIsAnnouncedOnceAndABurstOfKeysNotPerKey) {
    HWND box = OpenBox("abc");
    ASSERT_NE(box, nullptr) << "no focused HB text";
    WinEventRecorder events(Program().Id());
    ASSERT_TRUE(events.Hooked()) << LastError();
    // The box announces what changed in one go, the caret last, and events arrive in the order
    // raised: once the caret's event of an action is in, so is everything the action raised, and
    // nothing of the next. Answers where the action's events begin among those recorded.
    auto announced = [&](const std::function<bool()>& action) -> std::size_t {
        const std::size_t began = events.Size();
        EXPECT_TRUE(action());
        events.WaitFor([&](const std::vector<WinEvent>&) {
            return events.Count(EVENT_OBJECT_LOCATIONCHANGE, box, OBJID_CARET, began) >= 1;
        }, 5s);
        EXPECT_GE(events.Count(EVENT_OBJECT_LOCATIONCHANGE, box, OBJID_CARET, began), 1) << "the caret's move was not announced";
        return began;
    };
    auto count = [&](DWORD event, LONG object, std::size_t from) { return events.Count(event, box, object, from); };

    // Whatever the opening announced is in before the first count (each step moves the caret).
    announced([&] { return Select(box, 1, 1); });
    announced([&] { return Select(box, 3, 3); });
    const std::size_t typed = announced([&] { return TypeText(box, "x"); });
    EXPECT_EQ(count(EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, typed), 1);
    EXPECT_EQ(count(EVENT_OBJECT_TEXTSELECTIONCHANGED, OBJID_CLIENT, typed), 1);
    EXPECT_EQ(count(EVENT_OBJECT_LOCATIONCHANGE, OBJID_CARET, typed), 1);
    EXPECT_EQ(ReadAccessible(box).value, "abcx");

    // A caret move alone changes no value.
    const std::size_t moved = announced([&] { return Key(box, VK_LEFT); });
    EXPECT_EQ(count(EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, moved), 0);
    EXPECT_EQ(count(EVENT_OBJECT_TEXTSELECTIONCHANGED, OBJID_CLIENT, moved), 1);

    // Keys queued faster than the box takes them: the clients hear of the text a few times, not
    // once a key. A move home after them is announced after the burst's last.
    constexpr int kKeys = 200;
    const std::size_t burst = events.Size();
    for (int i = 0; i < kKeys; ++i) ASSERT_TRUE(PostMessageW(box, WM_CHAR, L'y', 1));
    const std::string all = "abc" + std::string(kKeys, 'y') + "x";
    EXPECT_TRUE(WaitUntil([&] { return Text(box) == all; }, 10s)) << Text(box).size() << " characters";
    announced([&] { return Select(box, 0, 0); });
    EXPECT_GE(count(EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, burst), 1);
    EXPECT_LE(count(EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, burst), kKeys / 10) << "announced per key";

    // A long text set at once: one announcement.
    std::string board;
    for (int i = 0; i < 2000; ++i) board += "12/08/2004 21:03:10 // 12/08/2004 21:40:52 // 0 H 37 min. 42 s. // ";
    announced([&] { return Select(box, 2, 2); });
    const std::size_t set = announced([&] { return SetText(box, board); });
    EXPECT_EQ(count(EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, set), 1);
}

// An input method's result arrives as WM_IME_COMPOSITION (taken from the input context) or as
// WM_IME_CHAR: either way it goes in once, never again as WM_CHAR, halves of a pair joined.
TEST_F(HbTextAccess, AnInputMethodsTextGoesInOnce) {
    HWND box = OpenBox("ab");
    ASSERT_NE(box, nullptr) << "no focused HB text";
    ASSERT_TRUE(Select(box, 1, 1));
    ASSERT_TRUE(Send(box, WM_IME_STARTCOMPOSITION, 0));
    // No input method composed anything: its result is empty and nothing goes in.
    ASSERT_TRUE(Send(box, WM_IME_COMPOSITION, 0, GCS_RESULTSTR));
    ASSERT_TRUE(Send(box, WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_COMPSTR));
    EXPECT_EQ(Text(box), "ab");
    const std::wstring typed = Wide(std::string("\xE6\x97\xA5") + kRareCjk);  // 日, then U+2000B in two halves
    for (wchar_t c : typed) ASSERT_TRUE(Send(box, WM_IME_CHAR, c, 1));
    ASSERT_TRUE(Send(box, WM_IME_ENDCOMPOSITION, 0));
    EXPECT_EQ(Text(box), std::string("a\xE6\x97\xA5") + kRareCjk + "b");
    EXPECT_EQ(Selection(box), (std::pair<int, int>{4, 4}));
    ASSERT_TRUE(TypeText(box, "\b"));
    EXPECT_EQ(Text(box), "a\xE6\x97\xA5" "b") << "Backspace took half a pair";
}

struct CaretCase {
    const char* name;
    UINT key;        // a key pressed, or 0 for the character in `typed`
    wchar_t typed;
    int caretBefore;
    int caretAfter;
    std::string textAfter;
};

// In "a😀é́b" (é as e and a combining acute, the pair two units) every key steps over or takes a
// whole character; Backspace after a mark takes the mark alone, as the system's edit box does.
TEST_F(HbTextAccess, APairAndALetterWithItsMarkAreEachOneCharacter) {
    const std::string text = std::string("a") + kGrin + "e" + kAcute + "b";
    HWND box = OpenBox(text);
    ASSERT_NE(box, nullptr) << "no focused HB text";
    // Units: a 0, pair 1-2, e 3, mark 4, b 5; 6 in all.
    const CaretCase cases[] = {
        {"Left before b", VK_LEFT, 0, 6, 5, text},
        {"Left over e and its mark", VK_LEFT, 0, 5, 3, text},
        {"Left over the pair", VK_LEFT, 0, 3, 1, text},
        {"Right over the pair", VK_RIGHT, 0, 1, 3, text},
        {"Right over e and its mark", VK_RIGHT, 0, 3, 5, text},
        {"Delete takes the pair", VK_DELETE, 0, 1, 1, std::string("ae") + kAcute + "b"},
        {"Delete takes e with its mark", VK_DELETE, 0, 3, 3, std::string("a") + kGrin + "b"},
        {"Backspace takes the pair", 0, L'\b', 3, 1, std::string("ae") + kAcute + "b"},
        {"Backspace takes the mark alone", 0, L'\b', 5, 4, std::string("a") + kGrin + "eb"},
    };
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetText(box, text));
        ASSERT_TRUE(Select(box, c.caretBefore, c.caretBefore));
        if (c.key != 0) ASSERT_TRUE(Key(box, c.key));
        else ASSERT_TRUE(TypeText(box, Utf8(std::wstring(1, c.typed))));
        EXPECT_EQ(Selection(box), (std::pair<int, int>{c.caretAfter, c.caretAfter}));
        EXPECT_EQ(Text(box), c.textAfter);
    }
}

// Typed in two halves, a pair goes in whole; a half without its other half does not go in. A
// pasted pair and ZWJ emoji are one character for the caret and Backspace; a double click on a
// word holding them selects the word whole.
TEST_F(HbTextAccess, TypedAndPastedPairsGoInWholeAndLeaveWhole) {
    HWND box = OpenBox("x");
    ASSERT_NE(box, nullptr) << "no focused HB text";
    ASSERT_TRUE(Select(box, 1, 1));
    const std::wstring grin = Wide(kGrin);
    ASSERT_TRUE(SendMessageTimeoutW(box, WM_CHAR, grin[0], 1, SMTO_NORMAL, 5000, nullptr));
    ASSERT_TRUE(SendMessageTimeoutW(box, WM_CHAR, grin[1], 1, SMTO_NORMAL, 5000, nullptr));
    EXPECT_EQ(Text(box), std::string("x") + kGrin);
    ASSERT_TRUE(SendMessageTimeoutW(box, WM_CHAR, grin[0], 1, SMTO_NORMAL, 5000, nullptr));
    ASSERT_TRUE(TypeText(box, "z"));
    ASSERT_TRUE(SendMessageTimeoutW(box, WM_CHAR, grin[1], 1, SMTO_NORMAL, 5000, nullptr));
    EXPECT_EQ(Text(box), std::string("x") + kGrin + "z") << "a lone half went in";

    ASSERT_TRUE(SetClipboardText(std::string(kFamily) + kGrin));
    ASSERT_TRUE(Send(box, WM_PASTE, 0));
    EXPECT_EQ(Text(box), std::string("x") + kGrin + "z" + kFamily + kGrin);
    EXPECT_EQ(Selection(box), (std::pair<int, int>{11, 11}));
    ASSERT_TRUE(Key(box, VK_LEFT));
    EXPECT_EQ(Selection(box), (std::pair<int, int>{9, 9}));
    ASSERT_TRUE(Key(box, VK_LEFT));
    EXPECT_EQ(Selection(box), (std::pair<int, int>{4, 4})) << "the joined emoji is one character";
    ASSERT_TRUE(TypeText(box, "\b"));
    EXPECT_EQ(Text(box), std::string("x") + kGrin + kFamily + kGrin);

    // A double click on the word selects it whole, and a copy takes the pairs whole.
    ASSERT_TRUE(SetText(box, std::string("one x") + kGrin + "y" + kFamily + " two"));
    DWORD_PTR place = 0;
    ASSERT_TRUE(SendMessageTimeoutW(box, EM_POSFROMCHAR, 5, 0, SMTO_NORMAL, 5000, &place));
    const LPARAM at = MAKELPARAM(LOWORD(place) + 1, HIWORD(place) + 2);
    ASSERT_TRUE(Send(box, WM_LBUTTONDBLCLK, MK_LBUTTON, at));
    ASSERT_TRUE(Send(box, WM_LBUTTONUP, 0, at));
    EXPECT_EQ(Selection(box), (std::pair<int, int>{4, 13}));
    ASSERT_TRUE(Send(box, WM_COPY, 0));
    ASSERT_TRUE(SetText(box, ""));
    ASSERT_TRUE(Send(box, WM_PASTE, 0));
    EXPECT_EQ(Text(box), std::string("x") + kGrin + "y" + kFamily);
}

// What the box shows of an emoji, a rare CJK character and a letter with its mark: one glyph
// each, from a font that has it where the box's own has not (the screenshot is looked at).
TEST_F(HbTextAccess, TheBoxDrawsEachCharacterAsOneGlyph) {
    const std::string text = std::string("Emoji ") + kGrin + " CJK " + kRareCjk + " cafe" + kAcute + " " + kFamily +
                             "\r\n" + kGrin + kGrin + " done";
    HWND box = OpenBox(text);
    ASSERT_NE(box, nullptr) << "no HB text";
    ASSERT_TRUE(Select(box, 0, 0));
    EXPECT_FALSE(Shot("hb-text-emoji-and-marks", editor_).empty()) << LastError();
    EXPECT_EQ(ReadAccessible(box).value, text);
}

}  // namespace
}  // namespace e2e
