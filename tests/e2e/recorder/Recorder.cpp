// A program that only records that it was started: it appends its own path and its command line,
// as one UTF-8 line "<path>|<command line>", to C:\qovix-started.log and ends. The tests put it
// where the outside tools are looked for (the calculator, System Information) and behind the
// browser's "open" command, then read the log.
#include <windows.h>

#include <string>

#include "ScopedHandle.h"

namespace {

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string line = Utf8(self) + "|" + Utf8(GetCommandLineW()) + "\r\n";
    // Appends whole lines, so that a reader never sees half of one.
    const qovix_e2e::FileHandle log(CreateFileW(L"C:\\qovix-started.log", FILE_APPEND_DATA,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return 1;
    DWORD written = 0;
    return WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ? 0 : 1;
}
