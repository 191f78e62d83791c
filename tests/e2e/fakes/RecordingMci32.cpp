// MCI32.OCX for the end-to-end tests: plays nothing, records every command with its file name as
// one UTF-8 line "<file name>\t<command>" in records::kMciLog, and answers as the real control
// does on a machine where the file plays.
#include "Records.h"
#include "ScopedHandle.h"

#include "platform/win32/Text.h"
#include "platform/win32/mci32/Mci32Api.h"

#include <windows.h>

#include <string>

namespace {

constexpr int kUnrecognizedCommand = 261;  // MCIERR_UNRECOGNIZED_COMMAND

void Record(const std::string& line) {
    // Shared for deletion, so a test can clear the log between cases.
    const qovix_e2e::FileHandle log(CreateFileW(records::kMciLog, FILE_APPEND_DATA,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return;
    DWORD put = 0;
    WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
}

}  // namespace

extern "C" unsigned __stdcall Mci32Signature(void) { return QOVIX_MCI32_SIGNATURE; }

extern "C" int __stdcall Mci32Command(const wchar_t* fileName, const wchar_t* command) {
    const std::string name = win32::WideToUtf8(command);
    Record(win32::WideToUtf8(fileName) + "\t" + name + "\n");
    return name == "Open" || name == "Play" || name == "Stop" ? 0 : kUnrecognizedCommand;
}
