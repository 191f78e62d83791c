// The tools on the real program: the HB editor, the About box with its link and System
// Information, and the calculator item. The outside programs are a recording program of ours,
// put where each is looked for.
#include "Steps.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

using namespace steps;

namespace form5 = ids::form5;
namespace about = ids::about;

constexpr char kEditorCaption[] = "HB";
constexpr char kAboutEnglish[] = "About Vexlon Quorvel";
constexpr char kAboutFrench[] = "A propos de Vexlon Quorvel";
// Two tests copy this program to kAtTheRoot and kCalculator; two others leave it in place and name
// it in the registry. RecordedStarts gives back what it noted, an entry that begins with the path
// it was started from, then "|" and the command line.
constexpr char kRecorder[] = "C:\\windows\\system32\\qovix_e2e_recorder.exe";
// SetUp deletes this file, so each test begins without a calculator until it copies the recorder
// here.
constexpr char kCalculator[] = "C:\\windows\\system32\\calc.exe";
constexpr wchar_t kMsinfoKey[] = L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Tried when kMsinfoKey names nothing. Its MSINFO value stands for a folder, while PATH under
// kMsinfoKey names the program file itself.
constexpr wchar_t kToolsLocationKey[] = L"SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr wchar_t kHttpsOpen[] = L"https\\shell\\open\\command";
// The tool's file name at the root of the drive Qovix runs from.
constexpr char kAtTheRoot[] = "C:\\MSINFO32.EXE";

// Polls because a started program records itself some time after the click or command that caused
// it. More starts than `count` pass too, so a test that wants exactly one must check the size
// afterwards.
bool WaitStarted(std::size_t count) {
    return WaitUntil([&] { return RecordedStarts().size() >= count; }, 10s);
}

// Creates the key when it does not exist; a null `value` writes the key's default value. The size
// is in bytes and counts the terminating zero: "abc" gives (3 + 1) * 2 = 8.
bool SetRegistryText(HKEY root, const wchar_t* key, const wchar_t* value, const std::string& text) {
    const std::wstring data = Wide(text);
    return RegSetKeyValueW(root, key, value, REG_SZ, data.c_str(),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Gives nullopt when the key or value does not exist, when the value is not text, or when it does
// not fit in 1024 characters with its terminating zero. `size` goes in as bytes, not characters.
std::optional<std::string> RegistryText(HKEY root, const wchar_t* key, const wchar_t* value) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) return std::nullopt;
    return Utf8(buffer);
}

// These tests change machine-wide state: files in system32 and at the drive's root, keys under
// HKEY_LOCAL_MACHINE and the shell's https command. The fixture clears or restores all of it, so a
// test that touches another place must add it to both SetUp and TearDown.
class Tools : public ProgramTest {
protected:
    // Results of the deletions are ignored, since normally there is nothing to delete. Old records
    // are cleared so that RecordedStarts()[0] belongs to the running test.
    void SetUp() override {
        ProgramTest::SetUp();
        ClearRecordedStarts();
        DeleteFileW(Wide(kCalculator).c_str());
        DeleteFileW(Wide(kAtTheRoot).c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kMsinfoKey);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kToolsLocationKey);
    }
    // Runs even when an ASSERT ended the test early, so the browser command is put back after a
    // failure as well.
    void TearDown() override {
        ProgramTest::TearDown();
        DeleteFileW(Wide(kCalculator).c_str());
        DeleteFileW(Wide(kAtTheRoot).c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kMsinfoKey);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kToolsLocationKey);
        if (browser_) SetRegistryText(HKEY_CLASSES_ROOT, kHttpsOpen, nullptr, *browser_);
    }
    // Puts the recording program behind the browser's "open" of https addresses.
    void RecordBrowser() {
        // Read before it is overwritten: when the read fails, the function returns with the
        // command untouched, and TearDown has nothing to restore.
        browser_ = RegistryText(HKEY_CLASSES_ROOT, kHttpsOpen, nullptr);
        ASSERT_TRUE(browser_.has_value()) << "no https open command in the prefix";
        // The stored command is the recorder's path in quotes followed by "%1" in quotes. The
        // shell puts the address in place of %1, and the quotes keep it one argument.
        ASSERT_TRUE(SetRegistryText(HKEY_CLASSES_ROOT, kHttpsOpen, nullptr, std::string("\"") + kRecorder + "\" \"%1\""));
    }
    // `caption` must be that of the language in force, or the wait runs out after 5 s. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    HWND OpenAbout(HWND main, bool byF1, const char* caption) {
        if (byF1)
            EXPECT_TRUE(PressKey(main, VK_F1));
        else
            EXPECT_TRUE(PostCommand(main, menu::About));
        return Program().WaitWindow(caption, 5s);
    }
    // Holds the https command found before RecordBrowser replaced it; empty in tests that leave
    // the browser alone, which tells TearDown not to write.
    std::optional<std::string> browser_;
};

// ---- the HB editor -----------------------------------------------------------------------------

TEST_F(Tools, TheEditorWritesTheTotalAndTheTextAndARestartAgrees) {
    const std::string before = "12/12/2026 09:00:00 // 12/12/2026 09:30:00 // 0 H 30 min. 0 s.";
    const std::string after = "12/12/2026 08:00:00 // 12/12/2026 08:45:00 // 0 H 45 min. 0 s.";
    // The stored total is 1234:5:6. The test changes just the seconds, so 1234:5:42 is expected
    // after OK and again after the restart.
    ASSERT_TRUE(WriteSetting(setting::kTotalHours, "1234"));
    ASSERT_TRUE(WriteSetting(setting::kTotalMinutes, "5"));
    ASSERT_TRUE(WriteSetting(setting::kTotalSeconds, "6"));
    ASSERT_TRUE(WriteSetting(setting::kHbText, before));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::openText));
    HWND editor = Program().WaitWindow(kEditorCaption, 5s);
    ASSERT_NE(editor, nullptr) << "no HB editor";
    EXPECT_EQ(TextOf(editor, form5::Text1), before);
    EXPECT_EQ(TextOf(editor, form5::Text2), "1234") << "a total of 1000 hours or more shows whole";

    HWND text = FindChildById(editor, form5::Text1);
    HWND minutes = FindChildById(editor, form5::Text3);
    HWND seconds = FindChildById(editor, form5::Text4);
    ASSERT_TRUE(text && minutes && seconds);
    // Typed over the whole text, as a user does: a multi-line box reports no change for WM_SETTEXT.
    SendMessageW(text, EM_SETSEL, 0, -1);
    ASSERT_TRUE(TypeText(text, after));
    ASSERT_EQ(Text(text), after);
    ASSERT_TRUE(TypeText(minutes, "x"));
    EXPECT_EQ(Text(minutes), "5") << "the key filter drops a letter";
    // Emptied first, so that the typed digits do not join the 6 already there.
    ASSERT_TRUE(SetText(seconds, ""));
    ASSERT_TRUE(TypeText(seconds, "42"));
    EXPECT_FALSE(Shot("editor", editor).empty()) << LastError();

    // Posted, so that the test can go on to answer the questions this click opens. Both have the
    // same title, and their texts show that they come in the expected order.
    ASSERT_TRUE(PostClick(FindChildById(editor, form5::Command1)));
    for (const char* question : {"Do you want to apply your changes?\r\n\r\nIt is highly recommended that you keep "
                                 "this text unchanged",
                                 "Are you sure that you want to change the HB Text?"}) {
        HWND box = Program().WaitMessageBox(kAppTitle, 5s);
        ASSERT_NE(box, nullptr) << "no question \"" << question << "\"";
        EXPECT_EQ(MessageBoxText(box), question);
        ASSERT_TRUE(AnswerMessageBox(box, kIdYes));
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor) || !Visible(editor); }, 5s)) << "OK left the editor open";
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "1234:5:42"), "1234:5:42");
    EXPECT_EQ(ReadSetting(setting::kTotalSeconds), "42");
    EXPECT_EQ(ReadSetting(setting::kTotalHours), "1234");
    EXPECT_EQ(HbText(), after);

    // Killed rather than closed: what the next start shows must have been stored when OK was
    // pressed, not on the way out.
    ASSERT_TRUE(Program().Kill());
    started_.clear();
    main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitHms(main, form1::Label3, form1::Label2, form1::Label1, "1234:5:42"), "1234:5:42");
    ASSERT_TRUE(PostCommand(main, menu::openText));
    editor = Program().WaitWindow(kEditorCaption, 5s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(TextOf(editor, form5::Text1), after);
    EXPECT_EQ(TextOf(editor, form5::Text4), "42");
}

// A field emptied by the user is named; nothing is written and the editor stays open.
TEST_F(Tools, TheEditorRefusesAnEmptyField) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::openText));
    HWND editor = Program().WaitWindow(kEditorCaption, 5s);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(SetText(FindChildById(editor, form5::Text2), ""));
    ASSERT_TRUE(PostClick(FindChildById(editor, form5::Command1)));
    HWND box = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find("The Hours box"), std::string::npos) << MessageBoxText(box);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Visible(editor));
    EXPECT_EQ(Hms(main, form1::Label3, form1::Label2, form1::Label1), "0:0:0");
    // No value at all, rather than "0", shows that the refusal came before the hours were written.
    EXPECT_FALSE(ReadSetting(setting::kTotalHours).has_value());
}

// ---- the About box -----------------------------------------------------------------------------

// F1 and the menu open it in the language of the moment; Enter and Esc close it.
TEST_F(Tools, AboutOpensInBothLanguagesAndClosesWithEnterOrEsc) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    struct Case {
        unsigned language;
        bool byF1;
        UINT closeKey;
        const char* caption;
        const char* shot;
    };
    // Across the four cases each language is opened both ways and closed with both keys, and each
    // key also follows both ways of opening.
    const Case cases[] = {{menu::English, true, VK_RETURN, kAboutEnglish, "about-english"},
                          {menu::English, false, VK_ESCAPE, kAboutEnglish, ""},
                          {menu::French, true, VK_ESCAPE, kAboutFrench, "about-french"},
                          {menu::French, false, VK_RETURN, kAboutFrench, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.byF1 ? " by F1" : " from the menu"));
        // Chosen again in each case, even when already in force, so that no case depends on the
        // one before it.
        ASSERT_TRUE(PostCommand(main, c.language));
        HWND box = OpenAbout(main, c.byF1, c.caption);
        ASSERT_NE(box, nullptr) << "no window \"" << c.caption << "\"";
        EXPECT_EQ(TextOf(box, about::lblTitle), "Vexlon Quorvel");
        EXPECT_EQ(TextOf(box, about::lblVersion), "Version 4.0.54") << "read from the program's version resource";
        EXPECT_EQ(TextOf(box, about::Label2), "https://qovix.example/");
        ASSERT_TRUE(Program().WaitIdle(5s));
        if (*c.shot) {
            EXPECT_FALSE(Shot(c.shot, box).empty()) << LastError();
        }
        HWND ok = FindChildById(box, about::cmdOK);
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(PressKey(ok, c.closeKey));
        // The window must be gone, not just hidden: the next case may wait for the same caption
        // and would otherwise find this box.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5s)) << "the key did not close the box";
    }
    // The editor is English in both languages.
    ASSERT_TRUE(PostCommand(main, menu::openText));
    // French is still in force here from the last case, yet the editor is found by the same
    // caption.
    HWND editor = Program().WaitWindow(kEditorCaption, 5s);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Program().WaitIdle(5s));
    EXPECT_FALSE(Shot("editor-french", editor).empty()) << LastError();
}

// The box's buttons and texts lie inside its window.
TEST_F(Tools, AboutShowsEveryControlInside) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    // The About box stays open while the editor is opened. The pair type is written out so that
    // the braced list has one element type to loop over.
    for (const auto& [id, caption] : {std::pair<unsigned, const char*>{menu::About, kAboutEnglish},
                                      std::pair<unsigned, const char*>{menu::openText, kEditorCaption}}) {
        ASSERT_TRUE(PostCommand(main, id));
        HWND form = Program().WaitWindow(caption, 5s);
        ASSERT_NE(form, nullptr) << caption;
        EXPECT_EQ(ControlsOutsideClient(form), std::vector<std::string>{}) << caption;
    }
}

// The address opens in the browser: the shell's https command, here the recording program.
TEST_F(Tools, TheLinkOpensTheAddressInTheBrowser) {
    RecordBrowser();
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND box = OpenAbout(main, true, kAboutEnglish);
    ASSERT_NE(box, nullptr);
    HWND link = FindChildById(box, about::Label2);
    ASSERT_NE(link, nullptr);
    // The point 4,4 is counted from the link's own corner. The release carries 0 because no button
    // is held any more.
    ASSERT_TRUE(PostMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4)));
    ASSERT_TRUE(PostMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 4)));
    ASSERT_TRUE(WaitStarted(1)) << "the browser was not started";
    EXPECT_NE(RecordedStarts()[0].find("https://qovix.example/"), std::string::npos) << RecordedStarts()[0];
    // Once the program is idle, a message caused by the click would already be up, so the next
    // check needs no waiting time.
    ASSERT_TRUE(Program().WaitIdle(5s));
    EXPECT_EQ(Program().WaitMessageBox(kAppTitle, 0ms), nullptr) << "a message although the browser opened";
    EXPECT_EQ(RecordedStarts().size(), 1u);
}

// ---- System Information and the calculator ----------------------------------------------------

TEST_F(Tools, SystemInformationStartsWhatTheFirstKeyNamesOrSaysItIsUnavailable) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND box = OpenAbout(main, false, kAboutEnglish);
    ASSERT_NE(box, nullptr);
    HWND sysInfo = FindChildById(box, about::cmdSysInfo);
    ASSERT_NE(sysInfo, nullptr);

    ASSERT_TRUE(PostClick(sysInfo));
    HWND message = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(message, nullptr) << "no message without either key";
    EXPECT_EQ(MessageBoxText(message), "System Information Is Unavailable At This Time");
    ASSERT_TRUE(AnswerMessageBox(message, kIdOk));
    EXPECT_TRUE(RecordedStarts().empty());

    // Written while the program runs and its About box is open: the same button must now find the
    // tool, so a value read once at the start would not do.
    ASSERT_TRUE(SetRegistryText(HKEY_LOCAL_MACHINE, kMsinfoKey, L"PATH", kRecorder));
    ASSERT_TRUE(Click(sysInfo));
    ASSERT_TRUE(WaitStarted(1)) << "the tool the first key names was not started";
    // rfind with position 0 tests for a beginning. The record must start with the recorder's path,
    // a bar, and the same path in quotes.
    EXPECT_EQ(RecordedStarts()[0].rfind(std::string(kRecorder) + "|\"" + kRecorder + "\"", 0), 0u) << RecordedStarts()[0];
    ASSERT_TRUE(Program().WaitIdle(5s));
    EXPECT_EQ(Program().WaitMessageBox(kAppTitle, 0ms), nullptr);
}

// The second key holding a number names no folder: Qovix says the tool is unavailable and starts
// nothing, not even a program of that name at the drive's root.
TEST_F(Tools, SystemInformationFromASecondKeyThatIsNotTextIsUnavailable) {
    const DWORD number = 1;
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kToolsLocationKey, L"MSINFO", REG_DWORD, &number, sizeof number),
              ERROR_SUCCESS);
    // Bait: an unreadable folder taken as empty text would leave "\MSINFO32.EXE", which resolves
    // to the drive's root. The recorder there would then start and leave a record.
    ASSERT_TRUE(CopyFileW(Wide(kRecorder).c_str(), Wide(kAtTheRoot).c_str(), FALSE)) << LastError();
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    HWND box = OpenAbout(main, false, kAboutEnglish);
    ASSERT_NE(box, nullptr);

    ASSERT_TRUE(PostClick(FindChildById(box, about::cmdSysInfo)));
    HWND message = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(message, nullptr) << "no message; started: " << (RecordedStarts().empty() ? "nothing" : RecordedStarts()[0]);
    EXPECT_EQ(MessageBoxText(message), "System Information Is Unavailable At This Time");
    ASSERT_TRUE(AnswerMessageBox(message, kIdOk));
    ASSERT_TRUE(Program().WaitIdle(5s));
    // The text after << is evaluated only when the check fails, that is, when there is a first
    // record to show.
    EXPECT_TRUE(RecordedStarts().empty()) << RecordedStarts()[0];
}

TEST_F(Tools, TheCalculatorItemStartsTheCalculatorOrSaysItIsMissing) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::calc));
    HWND message = Program().WaitMessageBox(kAppTitle, 5s);
    ASSERT_NE(message, nullptr) << "no message without a calculator";
    EXPECT_EQ(MessageBoxText(message), "OS Calculator not found");
    ASSERT_TRUE(AnswerMessageBox(message, kIdOk));
    EXPECT_TRUE(RecordedStarts().empty());

    // Copied in while the program runs, so the second command must look for the file again instead
    // of keeping the first answer.
    ASSERT_TRUE(CopyFileW(Wide(kRecorder).c_str(), Wide(kCalculator).c_str(), FALSE)) << LastError();
    ASSERT_TRUE(PostCommand(main, menu::calc));
    ASSERT_TRUE(WaitStarted(1)) << "the calculator was not started";
    // The bar ends the compared part: the path must be exactly the calculator's, while the command
    // line after it is left open.
    EXPECT_EQ(RecordedStarts()[0].rfind(std::string(kCalculator) + "|", 0), 0u) << RecordedStarts()[0];
    ASSERT_TRUE(Program().WaitIdle(5s));
    EXPECT_EQ(Program().WaitMessageBox(kAppTitle, 0ms), nullptr);
}

}  // namespace
}  // namespace e2e
