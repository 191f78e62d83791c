// The rooms of docs/architecture.md hold: every `#include "room/..."` and every Windows SDK header in
// the tree goes only where the rooms table's "may include" column lets it. Every room has the
// repository root as its include path, so the compiler alone would let a wrong-way include pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QOVIX_SOURCE_DIR;
// "may include" names rooms in backticks; this cell means the row is not checked.
const std::string kAnyRoom = "any room";

struct Room {
    std::set<std::string> mayInclude;  // folders, with `windows.h` for every Windows SDK header
    bool checked = true;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it) {
        std::string name = (*it)[1];
        if (!name.empty() && name.back() == '/') name.pop_back();
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (char c : row.substr(1)) {
        if (c == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    return cells;
}

// The table under "## Rooms": its first column names the folders, its third what they may include.
std::map<std::string, Room> RoomsTable(const std::string& doc) {
    std::map<std::string, Room> rooms;
    std::istringstream lines(doc);
    std::string line;
    bool inRooms = false;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) inRooms = line == "## Rooms";
        if (!inRooms || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() < 3) continue;
        Room room;
        room.checked = cells[2].find(kAnyRoom) == std::string::npos;
        for (const std::string& name : Backticked(cells[2])) room.mayInclude.insert(name);
        for (const std::string& folder : Backticked(cells[0])) rooms[folder] = room;
    }
    return rooms;
}

// The deepest room that holds a path of the tree ("" when none does).
std::string RoomOf(const std::map<std::string, Room>& rooms, const std::string& path) {
    std::string best;
    for (const auto& [folder, room] : rooms)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

struct Include {
    std::string target;  // as written
    bool windows = false;
    int line = 0;
};

// The C library's headers by their C names; the C++ library's have no extension at all.
bool IsStandardHeader(const std::string& name) {
    static const std::set<std::string> kCHeaders = {
        "assert.h", "complex.h", "ctype.h",  "errno.h",  "fenv.h",   "float.h",  "inttypes.h", "iso646.h",
        "limits.h", "locale.h",  "math.h",   "setjmp.h", "signal.h", "stdarg.h", "stdbool.h",  "stddef.h",
        "stdint.h", "stdio.h",   "stdlib.h", "string.h", "tgmath.h", "time.h",   "uchar.h",    "wchar.h",
        "wctype.h"};
    if (name.find('.') == std::string::npos && name.find('/') == std::string::npos) return true;
    return kCHeaders.count(name) != 0;
}

// Any <...> include that is not the standard library is the system's: on this tree, the Windows
// SDK (<windows.h>, <shellapi.h>, <commctrl.h>, ...), which the table calls `windows.h`.
std::vector<Include> IncludesOf(const std::string& source) {
    std::vector<Include> found;
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
    std::istringstream lines(source);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, quoted))
            found.push_back({m[1], false, n});
        else if (std::regex_search(line, m, angled) && !IsStandardHeader(m[1]))
            found.push_back({m[1], true, n});
    }
    return found;
}

// What a file of the given room may not include, one line per wrong include.
std::vector<std::string> WrongIncludes(const std::map<std::string, Room>& rooms, const std::string& file,
                                       const std::string& source) {
    std::vector<std::string> wrong;
    const std::string room = RoomOf(rooms, file);
    if (room.empty() || !rooms.at(room).checked) return wrong;
    const Room& allowed = rooms.at(room);
    for (const Include& include : IncludesOf(source)) {
        std::string reached;
        if (include.windows) {
            reached = "windows.h";
        } else {
            // As the compiler looks: beside the including file first, then from the repository root.
            const fs::path beside = ((kRoot / file).parent_path() / include.target).lexically_normal();
            reached = RoomOf(rooms, fs::exists(beside) ? beside.lexically_relative(kRoot).generic_string()
                                                       : include.target);
            if (reached.empty() || reached == room) continue;
        }
        if (allowed.mayInclude.count(reached) == 0)
            wrong.push_back(file + ":" + std::to_string(include.line) + ": " + room + "/ may not include " +
                            include.target);
    }
    return wrong;
}

std::map<std::string, Room> TheRooms() { return RoomsTable(ReadFile(kRoot / "docs/architecture.md")); }

TEST(Rooms, TheTableNamesEveryRoomOfTheBuild) {
    const auto rooms = TheRooms();
    for (const char* room : {"ui", "core", "shell", "tools", "report", "apps/program", "platform/win32", "apps/qovix",
                             "platform/win32/toolkit", "platform/win32/os", "platform/win32/setup",
                             "platform/win32/mci32", "apps/setup"})
        EXPECT_EQ(rooms.count(room), 1u) << room;
    ASSERT_EQ(rooms.count("ui"), 1u);
    EXPECT_TRUE(rooms.at("ui").mayInclude.empty()) << "ui/ is std only";
}

TEST(Rooms, EveryIncludePointsTheWayTheTableAllows) {
    const auto rooms = TheRooms();
    ASSERT_FALSE(rooms.empty()) << "no rooms table in docs/architecture.md";
    std::vector<std::string> wrong;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const fs::directory_entry& entry = *it;
        const std::string rel = fs::relative(entry.path(), kRoot).generic_string();
        if (rel == "build" || rel == ".git") {
            it.disable_recursion_pending();
            continue;
        }
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".rc") continue;
        ++files;
        for (std::string& line : WrongIncludes(rooms, rel, ReadFile(entry.path()))) wrong.push_back(std::move(line));
    }
    EXPECT_GT(files, 50);
    std::string list;
    for (const std::string& line : wrong) list += line + "\n";
    EXPECT_TRUE(wrong.empty()) << list;
}

// The Windows layer keeps its concerns apart: the shared helpers, the toolkit's backend and
// Qovixsetup's services see none of Qovix's logic, and Qovixsetup's program none of Qovix's
// services, so that Qovixsetup links none of it. The table itself must not allow it.
TEST(Rooms, QovixsetupsWindowsRoomsSeeNoneOfQovixsLogic) {
    const auto rooms = TheRooms();
    const std::set<std::string> qovixOnly = {"core", "shell", "alarm", "tools", "report", "apps/program",
                                             "platform/win32/os"};
    struct Case {
        const char* room;
        std::set<std::string> alsoNot;  // the sibling rooms it stays apart from
    };
    const Case cases[] = {
        {"platform/win32", {"ui", "setup", "platform/win32/toolkit", "platform/win32/setup"}},
        {"platform/win32/toolkit", {"setup", "platform/win32/setup"}},
        {"platform/win32/setup", {"platform/win32/toolkit"}},
        {"platform/win32/mci32", {"ui", "platform/win32", "platform/win32/toolkit"}},
        {"apps/setup", {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(rooms.count(c.room), 1u) << c.room;
        const Room& room = rooms.at(c.room);
        EXPECT_TRUE(room.checked) << c.room;
        for (const std::string& name : room.mayInclude)
            EXPECT_TRUE(qovixOnly.count(name) == 0 && c.alsoNot.count(name) == 0) << c.room << " may include " << name;
    }
}

// The check itself catches what it is for.
TEST(Rooms, AWrongWayIncludeIsFound) {
    const auto rooms = TheRooms();
    struct Case {
        const char* file;
        const char* source;
        bool wrong;
    };
    const Case cases[] = {
        {"core/Monitor.cpp", "#include \"shell/Tray.h\"\n", true},
        {"core/Monitor.cpp", "#include \"tools/Form2.h\"\n", true},
        {"ui/Form.cpp", "#include \"core/Form1.h\"\n", true},
        {"shell/Tray.cpp", "#include \"platform/win32/Handles.h\"\n", true},
        {"report/Figures.cpp", "#include \"shell/Tray.h\"\n", true},
        {"report/Figures.cpp", "#include <windows.h>\n", true},
        {"core/Form1.cpp", "#include \"report/Board.h\"\n", true},
        {"tools/Form2.cpp", "  #  include \"shell/Language.h\"\n", true},
        {"core/Monitor.cpp", "#include \"../shell/Tray.h\"\n", true},
        {"core/Monitor.cpp", "#include <windows.h>\n", true},
        {"core/Monitor.cpp", "#include <Windows.h>\n", true},
        {"shell/Tray.cpp", "#include <shellapi.h>\n", true},
        {"tools/Form5.cpp", "#include <commctrl.h>\n", true},
        {"core/Internet.cpp", "# include <ras.h>\n", true},
        {"ui/Form.cpp", "#include <oleauto.h>\n", true},
        {"core/Monitor.cpp", "#include <cmath>\n#include <stdint.h>\n#include <string_view>\n", false},
        {"platform/win32/os/Win32TrayOs.cpp", "#include <shellapi.h>\n#include <commctrl.h>\n", false},
        {"core/Monitor.cpp", "#include \"ui/Controls.h\"\n#include \"core/Form1.h\"\n#include <string>\n", false},
        {"shell/Tray.cpp", "#include \"core/Form1.h\"\n", false},
        {"report/Board.cpp", "#include \"core/HbText.h\"\n#include \"ui/Utf8.h\"\n", false},
        {"platform/win32/os/Win32StampReader.cpp", "#include \"report/StampReader.h\"\n", false},
        {"platform/win32/os/Win32TrayOs.cpp", "#include <windows.h>\n#include \"shell/Tray.h\"\n", false},
        {"tests/unit/TrayTest.cpp", "#include \"platform/win32/Handles.h\"\n", false},
        // The Windows rooms.
        {"platform/win32/toolkit/Win32Form.cpp", "#include \"core/Form1.h\"\n", true},
        {"platform/win32/toolkit/LabelWindow.cpp", "#include \"report/Figures.h\"\n", true},
        {"platform/win32/toolkit/Win32Backend.cpp", "#include \"platform/win32/os/Win32System.h\"\n", true},
        {"platform/win32/toolkit/Win32App.cpp", "#include \"../setup/Win32SetupOs.h\"\n", true},
        {"platform/win32/setup/Win32SetupOs.cpp", "#include \"core/System.h\"\n", true},
        {"platform/win32/setup/Win32SetupOs.cpp", "#include \"platform/win32/os/Win32System.h\"\n", true},
        {"platform/win32/setup/Win32SetupOs.cpp", "#include \"platform/win32/toolkit/Win32Backend.h\"\n", true},
        {"platform/win32/Text.cpp", "#include \"ui/Form.h\"\n", true},
        {"platform/win32/Win32Files.cpp", "#include \"platform/win32/toolkit/Win32Backend.h\"\n", true},
        {"platform/win32/mci32/Mci32.cpp", "#include \"platform/win32/Text.h\"\n", true},
        {"platform/win32/os/Win32Settings.cpp", "#include \"tools/Form2.h\"\n", true},
        {"platform/win32/os/Win32Settings.cpp", "#include \"platform/win32/toolkit/Win32Form.h\"\n", true},
        {"apps/setup/main.cpp", "#include \"platform/win32/os/Win32System.h\"\n", true},
        {"apps/setup/main.cpp", "#include \"core/Settings.h\"\n", true},
        {"platform/win32/toolkit/Win32Form.cpp",
         "#include <commctrl.h>\n#include \"platform/win32/Handles.h\"\n#include \"ui/Form.h\"\n#include \"Peers.h\"\n", false},
        {"platform/win32/toolkit/Win32Backend.cpp", "#include \"platform/win32/mci32/Mci32Api.h\"\n", false},
        {"platform/win32/setup/Win32SetupOs.cpp",
         "#include <shlobj.h>\n#include \"setup/SetupOs.h\"\n#include \"platform/win32/Win32Files.h\"\n", false},
        {"platform/win32/os/Win32System.cpp", "#include \"core/System.h\"\n#include \"platform/win32/Win32Files.h\"\n", false},
        {"apps/setup/main.cpp",
         "#include \"platform/win32/toolkit/Win32App.h\"\n#include \"platform/win32/setup/Win32SetupOs.h\"\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!WrongIncludes(rooms, c.file, c.source).empty(), c.wrong) << c.file << " <- " << c.source;
}

}  // namespace
