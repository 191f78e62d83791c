// The report's export file written by the Windows layer itself, in the driver: whole or not at
// all, the file it replaces untouched by a failure, nothing left beside it, and the system's
// reason in words.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Driver.h"
#include "platform/win32/os/Win32ReportOs.h"

namespace {

// A folder of its own under the driver's temporary folder, emptied and removed afterwards.
class ReportFile : public ::testing::Test {
protected:
    // The process id in the name keeps two runs at once out of each other's folder. GetTempPathW
    // ends its answer with a backslash, so the name is appended directly.
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
        folder_ = std::wstring(temp) + L"qovix-report-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder_.c_str(), nullptr);
    }
    void TearDown() override {
        // Names() has closed its search before the first delete, so the open search handle cannot
        // hold the folder. The read-only mark one test sets must be cleared, as DeleteFileW
        // refuses such a file, and RemoveDirectoryW takes only an empty folder.
        for (const std::wstring& name : Names()) {
            const std::wstring path = folder_ + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(path.c_str());
        }
        ::RemoveDirectoryW(folder_.c_str());
    }
    // The files in the folder.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found{};
        HANDLE find = ::FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        // FindFirstFileW has already filled in the first entry, so the body runs before the next
        // one is asked for.
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
        return names;
    }
    std::string Path(const std::string& name) const { return e2e::Utf8(folder_) + "\\" + name; }

    std::wstring folder_;
    win32::Win32ReportOs os_;
};

TEST_F(ReportFile, AFileIsWrittenWholeAndReplacedWhole) {
    const std::string path = Path("Quorvel-history.csv");
    // The literal is split after the byte order mark because the "be" of "begin" are hex digits
    // and would be read as part of \xBF.
    const std::string first = "\xEF\xBB\xBF" "begin,end,seconds,length\r\n";
    EXPECT_EQ(os_.WriteFileWhole(path, first), "");
    EXPECT_EQ(e2e::ReadWholeFile(e2e::Wide(path)), first);
    // The second text starts with the first, so appending instead of replacing would show as the
    // header twice.
    const std::string second = first + "2026-12-12T23:30:00,2026-12-13T00:30:00,3600,1 H 0 min. 0 s.\r\n";
    EXPECT_EQ(os_.WriteFileWhole(path, second), "");
    EXPECT_EQ(e2e::ReadWholeFile(e2e::Wide(path)), second);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Quorvel-history.csv"}) << "a temporary file was left beside it";
    // A name in other scripts, and an empty file.
    const std::string other = Path("Historique \xC3\xA9t\xC3\xA9.csv");
    EXPECT_EQ(os_.WriteFileWhole(other, ""), "");
    // The read gives an optional, so a file that was never created differs from an empty one and
    // fails here.
    EXPECT_EQ(e2e::ReadWholeFile(e2e::Wide(other)), "");
}

TEST_F(ReportFile, AFailureLeavesTheFileAsItWasAndSaysWhy) {
    const std::string kept = "what was there\r\n";
    const std::string readOnly = Path("kept.csv");
    ASSERT_TRUE(e2e::WriteWholeFile(e2e::Wide(readOnly), kept));
    ASSERT_TRUE(::SetFileAttributesW(e2e::Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a read-only file", readOnly},
        {"a folder that does not exist", Path("no such folder\\history.csv")},
        {"a path too long", Path(std::string(300, 'x') + ".csv")},
        {"a folder in the file's place", e2e::Utf8(folder_)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty answer means success, so each case must give some text, and on one line:
        // Windows' own message texts usually end in a line break.
        const std::string reason = os_.WriteFileWhole(c.path, "new bytes");
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        std::printf("[ export   ] %s: \"%s\"\n", c.what, reason.c_str());
    }
    // Checked once after the loop, so the file must have survived all four attempts.
    EXPECT_EQ(e2e::ReadWholeFile(e2e::Wide(readOnly)), kept);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"kept.csv"}) << "a temporary file was left behind";
}

}  // namespace
