// A program that only records that it was started: it appends its own path and its command line,
// as one UTF-8 line "<path>|<command line>", to records::kStartedLog and ends. The tests put it
// where the outside tools are looked for (the calculator, System Information) and behind the
// browser's "open" command of Qovix's and of the installer's prefix, then read the log.
#include <windows.h>

#include <string>

#include "Records.h"
#include "ScopedHandle.h"
#include "platform/win32/Text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string line = win32::WideToUtf8(self) + "|" + win32::WideToUtf8(GetCommandLineW()) + "\r\n";
    // Appends whole lines, so that a reader never sees half of one.
    const qovix_e2e::FileHandle log(CreateFileW(records::kStartedLog, FILE_APPEND_DATA,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return 1;
    DWORD written = 0;
    return WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ? 0 : 1;
}
