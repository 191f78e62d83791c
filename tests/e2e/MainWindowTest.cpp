// The main window as a user first sees it: caption, size and frame; every control with the text
// it shows after the start; the strip beyond the visible width; and the menu bar, read from inside
// the program by the menu probe (fakes/menuprobe).
#include "Fixture.h"
#include "Ids.h"
#include "core/Form1.h"
#include "platform/win32/Win32Dpi.h"
#include "fakes/menuprobe/MenuProbe.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {
namespace {

namespace form1 = ids::form1;
namespace menu = ids::menu;

// A field of the main window by its name.
HWND Control(HWND main, std::string_view field) { return FindChildById(main, form1::IdOf(field)); }

// A child's rectangle in its parent's client area.
RECT InClient(HWND child, HWND parent) {
    RECT r = Rect(child);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int ClientWidth(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.right - r.left;
}

// The clock's text: the regional short date and the time, joined by one blank.
std::string ClockNow() {
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 128, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, time, 128);
    return Utf8(std::wstring(date) + L" " + time);
}

constexpr const char* kOffline = "You are not connected to the Internet";

// ---- the menu probe -------------------------------------------------------------------------------

struct MenuRow {
    int level = 0;
    std::string kind;  // "popup", "item", "separator"
    int id = 0;
    bool checked = false;
    bool grayed = false;
    std::string caption;
    bool operator==(const MenuRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuRow& row) {
    std::string shown;
    for (char c : row.caption) shown += c == '\t' ? std::string("\\t") : std::string(1, c);
    return out << row.level << ' ' << row.kind << ' ' << row.id << (row.checked ? " checked" : "")
               << (row.grayed ? " grayed" : "") << " \"" << shown << '"';
}

MenuRow Menu(const std::string& caption) { return {0, "popup", -1, false, false, caption}; }
MenuRow Item(const std::string& caption, int id, bool checked = false) {
    return {1, "item", id, checked, false, caption};
}
MenuRow Separator() { return {1, "separator", 0, false, false, ""}; }

// One line of the probe's file; empty when it is not one.
std::optional<MenuRow> ParseRow(std::string_view line) {
    auto field = [&line]() -> std::string_view {
        const auto blank = line.find(' ');
        const std::string_view f = line.substr(0, blank);
        line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        return f;
    };
    MenuRow row;
    const std::string_view level = field(), kind = field(), id = field(), checked = field(), grayed = field();
    try {
        row.level = std::stoi(std::string(level));
        row.id = std::stoi(std::string(id));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    row.kind = std::string(kind);
    row.checked = checked == "1";
    row.grayed = grayed == "1";
    row.caption = UnescapeProbe(line);
    return row;
}

struct Menus {
    std::vector<MenuRow> bar;
    std::vector<MenuRow> system;  // the window's system menu
    std::string error;            // empty when the menus were read
};

// The menus of the running program's main window, as the probe loaded into it reads them.
Menus ReadMenus(const Process& program) {
    Menus menus;
    DeleteFileW(menuprobe::kMenuFile);
    menus.error = LoadInto(program, ProbePath());
    if (!menus.error.empty()) return menus;
    std::optional<std::string> text;
    WaitUntil([&] { return (text = ReadWholeFile(menuprobe::kMenuFile)).has_value(); }, 10s);
    if (!text) return {{}, {}, "the probe wrote nothing within 10 s"};
    std::vector<MenuRow>* rows = &menus.bar;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const auto eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (line == "end") return menus;
        if (line == "system") {
            rows = &menus.system;
            continue;
        }
        if (line.starts_with("error ")) return {{}, {}, "the probe: " + std::string(line.substr(6))};
        const auto row = ParseRow(line);
        if (!row) return {{}, {}, "the probe wrote an unreadable line: " + std::string(line)};
        rows->push_back(*row);
    }
    return {{}, {}, "the probe's file ends before its last line"};
}

void ExpectMenuBar(const Menus& menus, const std::vector<MenuRow>& expected) {
    ASSERT_TRUE(menus.error.empty()) << menus.error;
    const std::vector<MenuRow>& bar = menus.bar;
    for (size_t i = 0; i < std::max(bar.size(), expected.size()); ++i) {
        if (i >= bar.size()) {
            ADD_FAILURE() << "missing row " << i << ": " << expected[i];
        } else if (i >= expected.size()) {
            ADD_FAILURE() << "extra row " << i << ": " << bar[i];
        } else {
            EXPECT_EQ(bar[i], expected[i]) << "row " << i;
        }
    }
}

using MainWindow = ProgramTest;

// ---- the window -----------------------------------------------------------------------------------

TEST_F(MainWindow, AFirstStartIsCaptionedQuorvel4AtTheVisibleWidthAndTheBoardlessHeight) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Text(main), "Quorvel 4");

    const UINT dpi = win32::WindowDpi(main);
    const RECT r = Rect(main);
    EXPECT_EQ(r.right - r.left, win32::TwipsToPx(core::kVisibleWidth, dpi)) << "at " << dpi << " dpi";
    EXPECT_EQ(r.bottom - r.top, win32::TwipsToPx(core::kHeightBoardDisabled, dpi)) << "at " << dpi << " dpi";

    // A fixed single border with no maximise button.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_EQ(style & WS_THICKFRAME, 0u) << "the border must not be sizable";
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u) << "no maximise button";
    EXPECT_GT(ClientWidth(main), 0);
    EXPECT_LE(ClientWidth(main), r.right - r.left);
}

struct Shown {
    const char* field;
    const char* className;
    bool visible;
    std::optional<std::string> text;  // none: not checked here
    bool enabled = true;
};

TEST_F(MainWindow, EveryControlShowsItsEnglishTextAfterTheStartAndTheFieldsStayHidden) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);

    // The first ticks set the status and the clock.
    HWND status = Control(main, "Label4");
    HWND clock = Control(main, "Label6");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Text(status) == kOffline; }, 5s)) << Text(status);
    EXPECT_TRUE(WaitUntil([&] { return Text(clock) == ClockNow(); }, 5s))
        << "the clock shows \"" << Text(clock) << "\", the system's short date and time are \"" << ClockNow() << '"';
    EXPECT_FALSE(Shot("main", main).empty()) << LastError();

    const std::vector<Shown> table = {
        // The visible controls.
        {"Command4", "Button", true, "&Exit"},
        {"Command2", "Button", true, "&Close"},
        {"cb1", "Button", true, "Show History Board >>"},
        {"lv", "SysListView32", true, std::nullopt},
        {"Frame1", "Button", true, " Connexion Settings                 "},
        {"Label14", "Static", true, "Bytes Sent"},
        {"Txt2", "Static", true, ""},
        {"Label15", "Static", true, "Bytes Received"},
        {"Txt1", "Static", true, ""},
        {"Label11", "Static", true, "Upload Speed"},
        {"Txt6", "Static", true, "0,0 Kb/s"},
        {"Label10", "Static", true, "Download Speed"},
        {"Txt7", "Static", true, "0,0 Kb/s"},
        {"Label13", "Static", true, "Connexion Speed"},
        {"Txt3", "Static", true, ""},
        {"Label12", "Static", true, "Connected From"},
        {"Label9", "Static", true, "0"},
        {"Label17", "Static", true, "  :      :"},
        {"Label8", "Static", true, "0"},
        {"Label7", "Static", true, "0"},
        {"Label6", "Static", true, std::nullopt},  // the clock, above
        {"Label4", "Static", true, kOffline},
        {"Label5", "Static", true, "Total Connexion Time:"},
        {"Label3", "Static", true, "0"},
        {"H", "Static", true, "hours"},
        {"Label2", "Static", true, "0"},
        {"M", "Static", true, "minutes"},
        {"Label1", "Static", true, "0"},
        {"S", "Static", true, "seconds"},
        // The hidden fields, with the values the start gives them.
        {"Text4", "Edit", false, "0"},
        {"Text3", "Edit", false, "0"},
        {"Text2", "Edit", false, "0"},
        {"cmdAdd1", "Button", false, "cmdAdd1"},
        {"cmdTimer3", "Button", false, "cmdTimer3"},
        {"cmdAlarm", "Button", false, "cmdAlarm", false},
        {"Text1", "QovixTextView", false, ""},  // the HB text: the long-text box
        {"Command1", "Button", false, "Send to Tray"},
        {"Txt4", "Static", false, "0"},
        {"Txt5", "Static", false, ""},
        {"Label16", "Static", false, "Stop the Alarm"},
        {"Label21", "Static", false, std::nullopt},
        {"Label22", "Static", false, std::nullopt},
        {"Label23", "Static", false, std::nullopt},
        {"Label18", "Static", false, "999"},
        {"Label19", "Static", false, "999"},
        {"Label20", "Static", false, "999"},
        {"lbl", "Static", false, "0"},
    };
    const int visibleWidth = ClientWidth(main);
    for (const Shown& row : table) {
        SCOPED_TRACE(row.field);
        HWND control = Control(main, row.field);
        ASSERT_NE(control, nullptr) << "no child window with id " << form1::IdOf(row.field);
        EXPECT_EQ(CompareStringOrdinal(Wide(ClassName(control)).c_str(), -1, Wide(row.className).c_str(), -1, TRUE),
                  CSTR_EQUAL)
            << ClassName(control);
        EXPECT_EQ(Visible(control), row.visible);
        EXPECT_EQ(Enabled(control), row.enabled);
        if (row.text) {
            EXPECT_EQ(Text(control), *row.text);
        }
        // What the user is meant to see lies within the visible width.
        if (row.visible) {
            EXPECT_LE(InClient(control, main).right, visibleWidth);
        }
    }
}

TEST_F(MainWindow, TheSecButtonAndTheMediaControlLieBeyondTheVisibleWidth) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const int visibleWidth = ClientWidth(main);

    HWND sec = Control(main, "Command3");
    ASSERT_NE(sec, nullptr);
    EXPECT_EQ(Text(sec), "sec");
    EXPECT_TRUE(Visible(sec));
    EXPECT_TRUE(Enabled(sec));
    EXPECT_GE(InClient(sec, main).left, visibleWidth);

    HWND media = Control(main, "MMControl1");
    ASSERT_NE(media, nullptr) << "the media control has a window";
    EXPECT_GE(InClient(media, main).left, visibleWidth);
}

TEST_F(MainWindow, TheCloseBoxIsTakenAwaySoItCannotCloseTheWindow) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    const Menus menus = ReadMenus(Program());
    ASSERT_TRUE(menus.error.empty()) << menus.error;
    EXPECT_FALSE(menus.system.empty()) << "no system menu";
    for (const MenuRow& row : menus.system)
        EXPECT_NE(row.id, SC_CLOSE) << "the start left Close in the system menu: " << row;

    // The close box then does nothing. The click of "sec" posted behind it tells when it has been
    // handled.
    HWND sec = Control(main, "Command3");
    HWND seconds = Control(main, "Label1");
    ASSERT_TRUE(PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0));
    ASSERT_TRUE(PostClick(sec));
    EXPECT_TRUE(WaitUntil([&] { return Text(seconds) == "1"; }, 5s)) << "the click behind the close box was lost";
    EXPECT_TRUE(IsWindow(main) && Visible(main)) << "the close box closed the main window";
}

// ---- the menus ------------------------------------------------------------------------------------

// The menu bar's captions as the user reads them, by item: English, then French.
struct MenuText {
    const char* item;
    const char* english;
    const char* french;
};
constexpr MenuText kMenuTexts[] = {
    {"File", "File", "Fichier"},
    {"hideME", "Close", "Fermer"},
    {"exitME", "Exit", "Quitter"},
    {"Timer", "Timer", "Temps"},
    {"resetTimer", "Reset the Timer", "Réinitialiser le temps"},
    {"resetHB", "Reset the History Board", "Réinitialiser le Tableau des Historiques"},
    // State: a first start offers to enable the board.
    {"endisHB", "Enable History Board", "Activer le Tableau des Historiques"},
    {"timeswork", "Times Work", "Times Work"},
    {"calc", "Calculator", "Calculatrice"},
    {"usageReport", "Usage Report", "Rapport d'utilisation"},
    {"options", "Options", "Options"},
    {"createAlarm", "Alarm Options", "Options de l'alarme"},
    {"openText", "&Open HB Text", "&Ouvrir le Text HB"},
    {"countEvery", "Count Every Connection", "Compter toutes les connexions"},
    {"plan", "Plan...", "Forfait..."},
    {"Language", "&Language", "&Langue"},
    {"English", "English", "English"},
    {"French", "Français", "Français"},
    {"Italian", "Italiano", "Italiano"},
    {"Spanish", "Espanol", "Espanol"},
    {"Help", "&Help", "&Aide"},
    {"About", "About", "A Propos"},
};

// The menu bar in `lang`: each shown top menu of the main window with its items, in the program's
// order and with its ids and shortcuts, each item with its caption above in that language and the
// language's own check mark, separators as they are.
std::vector<MenuRow> ExpectedMenuBar(core::Language lang) {
    const core::Form1& form = ids::Forms().form1;
    auto caption = [&](const ui::Menu& m) -> std::string {
        for (const MenuText& t : kMenuTexts)
            if (m.Name() == t.item) return lang == core::kFrench ? t.french : t.english;
        ADD_FAILURE() << "no caption for " << m.Name();
        return m.Caption();
    };
    std::vector<MenuRow> rows;
    for (const ui::Menu* top : form.MenuBar()) {
        if (!top->Visible()) continue;  // the notification-area menu TM is not in the bar
        rows.push_back(Menu(caption(*top)));
        for (const ui::Menu* item : top->Items()) {
            if (item->IsSeparator()) {
                rows.push_back(Separator());
                continue;
            }
            std::string text = caption(*item);
            if (!item->Shortcut().empty()) text += "\t" + item->Shortcut();
            const bool checked = item == (lang == core::kFrench ? &form.French : &form.English);
            rows.push_back(Item(text, form.MenuId(*item), checked));
        }
    }
    return rows;
}

TEST_F(MainWindow, TheMenuBarShowsTheEnglishCaptionsWithTheirShortcuts) {
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ExpectMenuBar(ReadMenus(Program()), ExpectedMenuBar(core::kEnglish));
}

TEST_F(MainWindow, AFrenchStartShowsTheFrenchMenusWithFrancaisChecked) {
    ASSERT_TRUE(WriteSetting(setting::kLanguage, "1"));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ExpectMenuBar(ReadMenus(Program()), ExpectedMenuBar(core::kFrench));
}

// Count Every Connection: a click checks it and stores the choice; both survive a restart, and a
// second click takes them back.
TEST_F(MainWindow, CountEveryConnectionIsCheckedAndStoredAcrossARestart) {
    auto checked = [this]() -> std::optional<bool> {
        const Menus menus = ReadMenus(Program());
        for (const MenuRow& row : menus.bar)
            if (row.id == static_cast<int>(menu::countEvery)) return row.checked;
        ADD_FAILURE() << "no item " << menu::countEvery << ": " << menus.error;
        return std::nullopt;
    };
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::countEvery));
    EXPECT_TRUE(WaitUntil([] { return ReadSetting(setting::kCountEvery) == "1"; }, 5s));
    EXPECT_EQ(checked(), true);
    ASSERT_TRUE(Program().Kill());

    main = StartQovix();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(checked(), true) << "after the restart";
    ASSERT_TRUE(PostCommand(main, menu::countEvery));
    EXPECT_TRUE(WaitUntil([] { return ReadSetting(setting::kCountEvery) == "0"; }, 5s));
    EXPECT_EQ(checked(), false);
}

}  // namespace
}  // namespace e2e
