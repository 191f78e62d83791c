// MCI32.OCX for the end-to-end tests: plays nothing, records every command with its file name as
// one UTF-8 line "<file name>\t<command>" in C:\qovix-mci.log, and answers as the real control
// does on a machine where the file plays.
#include "ScopedHandle.h"

#include "platform/win32/mci32/Mci32Api.h"

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kLogFile[] = L"C:\\qovix-mci.log";
constexpr int kUnrecognizedCommand = 261;  // MCIERR_UNRECOGNIZED_COMMAND

std::string Utf8(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return out;
}

void Record(const std::string& line) {
    // Shared for deletion, so a test can clear the log between cases.
    const qovix_e2e::FileHandle log(CreateFileW(kLogFile, FILE_APPEND_DATA,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return;
    DWORD put = 0;
    WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
}

}  // namespace

extern "C" unsigned __stdcall Mci32Signature(void) { return QOVIX_MCI32_SIGNATURE; }

extern "C" int __stdcall Mci32Command(const wchar_t* fileName, const wchar_t* command) {
    const std::string name = Utf8(command);
    Record(Utf8(fileName) + "\t" + name + "\n");
    return name == "Open" || name == "Play" || name == "Stop" ? 0 : kUnrecognizedCommand;
}
