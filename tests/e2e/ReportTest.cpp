// The usage report on the real program: opened from the Timer menu and by Ctrl+R in both
// languages, the rows of a seeded board in each view, the export through the system's Save dialog
// (a path typed into it) and the file's bytes, a refused export, the scale and keyboard checks,
// and a screenshot of each view at 100 % and 200 %.
#include "Steps.h"

#include <string>
#include <vector>

#include "platform/win32/os/Win32Regional.h"
#include "platform/win32/os/Win32StampReader.h"
#include "report/Board.h"
#include "report/Csv.h"

namespace e2e {
namespace {

using namespace steps;
namespace rep = ids::report;

constexpr char kEnglishCaption[] = "Usage Report";
constexpr char kFrenchCaption[] = "Rapport d'utilisation";

// The clock's text of today (or `daysAgo` before) at a time of day, in the user's formats.
std::string StampAt(int daysAgo, int hour, int minute) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    FILETIME ft{};
    ::SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER t{};
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    t.QuadPart -= static_cast<unsigned long long>(daysAgo) * 86400ULL * 10000000ULL;
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    SYSTEMTIME day{};
    ::FileTimeToSystemTime(&ft, &day);
    day.wHour = static_cast<WORD>(hour);
    day.wMinute = static_cast<WORD>(minute);
    day.wSecond = 0;
    day.wMilliseconds = 0;
    return win32::ClockTextAt(day);
}

// The short date of today, or `daysAgo` before, as the list names a day.
std::string DayName(int daysAgo) {
    const std::string stamp = StampAt(daysAgo, 12, 0);
    win32::Win32StampReader reader;
    const auto at = reader.Read(stamp);
    if (!at) return "?";
    return win32::Win32Regional().FormatDate(report::DateFromDays(report::DayOf(*at)), core::DateForm::Short);
}

// Two sessions today (early, so they lie before any moment of a run) and one yesterday across no
// midnight; a last record that cannot be read.
std::string SeededBoard() {
    const std::vector<std::string> fields = {
        StampAt(1, 20, 0), StampAt(1, 20, 45), "0 H 45 min. 0 s.",
        StampAt(0, 0, 1),  StampAt(0, 0, 11),  "0 H 10 min. 0 s.",
        StampAt(0, 0, 12), StampAt(0, 0, 17),  "0 H 5 min. 0 s.",
        "=cmd|' /C calc'!A0", "not a stamp", "0 H 1 min. 0 s.",
    };
    std::string hb;
    for (const std::string& field : fields) hb += (hb.empty() ? "" : kSeparator) + field;
    return hb;
}

std::vector<std::string> Row(HWND list, int item) {
    return {ListViewText(list, item, 0).value_or("?"), ListViewText(list, item, 1).value_or("?"),
            ListViewText(list, item, 2).value_or("?")};
}

// Ctrl and a letter on the keyboard, into a window brought to the front.
bool PressCtrl(HWND window, char letter) {
    ::SetForegroundWindow(window);
    if (!WaitUntil([&] { return ::GetForegroundWindow() == window; }, 5s)) return false;
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_CONTROL, static_cast<WORD>(letter), static_cast<WORD>(letter), VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    return ::SendInput(4, keys, sizeof(INPUT)) == 4;
}

// A window of the dialog class owned by `owner` (the Save dialog, or a question it asks).
HWND OwnedDialog(HWND owner, HWND besides = nullptr) {
    HWND found = nullptr;
    for (HWND w = ::FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w != nullptr;
         w = ::FindWindowExW(nullptr, w, L"#32770", nullptr))
        if (w != besides && ::GetWindow(w, GW_OWNER) == owner && ::IsWindowVisible(w)) found = w;
    return found;
}

class Report : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        board_ = SeededBoard();
        ASSERT_TRUE(WriteSetting(core::setting::kHbText, board_));
        wchar_t temp[MAX_PATH] = {};
        ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
        folder_ = std::wstring(temp) + L"qovix-report-window-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder_.c_str(), nullptr);
    }
    void TearDown() override {
        for (const wchar_t* name : {L"usage.csv", L"kept.csv"}) {
            const std::wstring path = folder_ + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(path.c_str());
        }
        ::RemoveDirectoryW(folder_.c_str());
        ProgramTest::TearDown();
    }
    // Qovix started in a language ("1" French, "2" English), the report opened from its menu.
    HWND OpenReport(const char* language, HWND* mainOut = nullptr) {
        if (!WriteSetting(core::setting::kLanguage, language)) return nullptr;
        HWND main = StartQovix();
        if (mainOut) *mainOut = main;
        if (main == nullptr || !PostCommand(main, menu::usageReport)) return nullptr;
        HWND form = Program().WaitWindow(language == std::string("1") ? kFrenchCaption : kEnglishCaption, 10s);
        if (form == nullptr) ADD_FAILURE() << "no report window";
        return form;
    }
    // Types `path` into the Save dialog that Export opened, and saves.
    void SaveAs(HWND form, const std::string& path) {
        ASSERT_TRUE(PostClick(FindChildById(form, rep::cmdExport)));
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (dialog = OwnedDialog(form)) != nullptr; }, 10s)) << "no Save dialog";
        Shot("save-dialog", dialog);
        HWND name = FindChildById(dialog, 1152);  // the file name's box
        if (name == nullptr) name = FindChildByClass(dialog, "Edit");
        ASSERT_NE(name, nullptr) << "no file name box in the Save dialog";
        ASSERT_TRUE(SetText(name, path));
        ASSERT_TRUE(PostClick(FindChildById(dialog, IDOK)));
        // A file that is there already: the dialog asks before replacing it.
        WaitUntil([&] {
            if (!::IsWindow(dialog) || !::IsWindowVisible(dialog)) return true;
            HWND question = OwnedDialog(dialog);
            if (question != nullptr && FindChildById(question, IDYES) != nullptr) PostClick(FindChildById(question, IDYES));
            return false;
        }, 10s);
        EXPECT_FALSE(::IsWindow(dialog) && ::IsWindowVisible(dialog)) << "the Save dialog stayed";
    }
    // The file the export writes of the seeded board, off-line: the bytes of the report's own CSV.
    std::string ExpectedCsv() const {
        win32::Win32StampReader reader;
        report::StampCache cache(reader);
        return report::CsvText(report::ReadBoard(board_, cache, std::nullopt));
    }
    std::string Path(const char* name) const { return Utf8(folder_) + "\\" + name; }

    std::string board_;
    std::wstring folder_;
};

TEST_F(Report, TheMenuAndCtrlROpenOneWindowInEitherLanguage) {
    for (const char* language : {"2", "1"}) {
        const bool french = language == std::string("1");
        SCOPED_TRACE(french ? "French" : "English");
        HWND main = nullptr;
        HWND form = OpenReport(language, &main);
        ASSERT_NE(form, nullptr);
        HWND list = FindChildById(form, rep::lvPeriods);
        EXPECT_EQ(ListViewColumnTitle(list, 0), french ? "Période" : "Period");
        EXPECT_EQ(ListViewColumnTitle(list, 1), french ? "Temps en ligne" : "On-line time");
        EXPECT_EQ(ListViewColumnTitle(list, 2), "Sessions");
        EXPECT_EQ(Text(FindChildById(form, rep::cmdExport)), french ? "&Exporter..." : "&Export...");
        EXPECT_EQ(WaitText(form, rep::lblUnread, french ? "1 enregistrement n'a pas pu être lu" : "1 record could not be read"),
                  french ? "1 enregistrement n'a pas pu être lu" : "1 record could not be read");
        // Esc closes; Ctrl+R in the main window opens it again, and again only brings it forward.
        ASSERT_TRUE(PressKey(FindChildById(form, rep::cmdClose), VK_ESCAPE));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(form) || !Visible(form); }, 5s)) << "Esc did not close";
        ASSERT_TRUE(PressCtrl(main, 'R'));
        form = Program().WaitWindow(french ? kFrenchCaption : kEnglishCaption, 10s);
        ASSERT_NE(form, nullptr) << "Ctrl+R did not open the report";
        ASSERT_TRUE(PressCtrl(main, 'R'));
        EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == form; }, 5s)) << "not brought forward";
        int windows = 0;
        for (HWND w = ::FindWindowW(nullptr, nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT))
            if (::IsWindowVisible(w) && Text(w) == (french ? kFrenchCaption : kEnglishCaption)) ++windows;
        EXPECT_EQ(windows, 1);
        // The language changed while it is open changes its texts.
        ASSERT_TRUE(PostCommand(main, french ? menu::English : menu::French));
        EXPECT_TRUE(WaitUntil([&] { return Text(form) == (french ? kEnglishCaption : kFrenchCaption); }, 5s));
        EXPECT_EQ(WaitText(form, rep::cmdClose, french ? "&Close" : "&Fermer"), french ? "&Close" : "&Fermer");
        TearDown();
        SetUp();
    }
}

// Each view's rows and total, with a screenshot of each at 100 % and 200 %.
TEST_F(Report, EachViewShowsTheSeededBoardsRows) {
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(SetDisplayDpi(dpi)) << LastError();
        HWND form = OpenReport("2");
        ASSERT_NE(form, nullptr);
        HWND list = FindChildById(form, rep::lvPeriods);
        struct Case {
            int option;
            const char* name;
            int rows;
            std::vector<std::string> newest;
        };
        const Case cases[] = {
            {rep::optDay, "day", 31, {DayName(0), "0 H 15 min. 0 s.", "2"}},
            {rep::optWeek, "week", 26, {"", "", ""}},
            {rep::optMonth, "month", 12, {"", "", ""}},
            {rep::optYear, "year", 1, {"", "", ""}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(Click(FindChildById(form, c.option)));
            ASSERT_TRUE(WaitUntil([&] { return ListViewCount(list) == c.rows; }, 5s)) << ListViewCount(list) << " rows";
            if (!c.newest[0].empty()) {
                EXPECT_EQ(Row(list, 0), c.newest);
                EXPECT_EQ(Row(list, 1), (std::vector<std::string>{DayName(1), "0 H 45 min. 0 s.", "1"}));
                EXPECT_EQ(Row(list, 2), (std::vector<std::string>{DayName(2), "0 H 0 min. 0 s.", "0"}));
            } else {
                // The newest period holds today, and yesterday unless it began a new week, month
                // or year: 1 H or 15 min.
                const std::vector<std::string> newest = Row(list, 0);
                EXPECT_TRUE(newest[1] == "1 H 0 min. 0 s." || newest[1] == "0 H 15 min. 0 s.") << newest[1];
                EXPECT_TRUE(newest[2] == "3" || newest[2] == "2") << newest[2];
            }
            EXPECT_NE(Text(FindChildById(form, rep::lblTotal)).find("1 H 0 min. 0 s."), std::string::npos);
            Shot(std::string(c.name) + "-" + std::to_string(dpi), form);
        }
        TearDown();
        SetUp();
    }
    EXPECT_TRUE(SetDisplayDpi(96)) << LastError();
}

TEST_F(Report, ExportWritesTheBoardThroughTheSaveDialog) {
    HWND form = OpenReport("2");
    ASSERT_NE(form, nullptr);
    const std::string path = Path("usage.csv");
    SaveAs(form, path);
    std::optional<std::string> bytes;
    ASSERT_TRUE(WaitUntil([&] { return (bytes = ReadWholeFile(Wide(path))).has_value(); }, 10s)) << "no file written";
    EXPECT_EQ(*bytes, ExpectedCsv());
    // The edited record's text is disarmed for a spreadsheet.
    EXPECT_NE(bytes->find("\r\n'=cmd|' /C calc'!A0,not a stamp,60,0 H 1 min. 0 s.\r\n"), std::string::npos) << *bytes;
    EXPECT_TRUE(::IsWindow(form) && Visible(form));
}

TEST_F(Report, AnExportThatCannotBeWrittenSaysWhyAndLeavesTheFile) {
    const std::string path = Path("kept.csv");
    ASSERT_TRUE(WriteWholeFile(Wide(path), "kept\r\n"));
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    HWND form = OpenReport("1");
    ASSERT_NE(form, nullptr);
    SaveAs(form, path);
    HWND box = Program().WaitMessageBox(kAppTitle, 10s);
    ASSERT_NE(box, nullptr) << "no message";
    const std::string text = MessageBoxText(box);
    EXPECT_NE(text.find("Le fichier n'a pas pu être écrit"), std::string::npos) << text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    Shot("refused", box);
    EXPECT_TRUE(AnswerMessageBox(box, IDOK));
    EXPECT_EQ(ReadWholeFile(Wide(path)), "kept\r\n");
    EXPECT_TRUE(::IsWindow(form) && Visible(form));
}

}  // namespace
}  // namespace e2e
