// Stands in for the user's browser: writes the command line it was started with to
// C:\qovix-browser.txt (UTF-8) and ends. The installer's tests make it the https handler.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    const wchar_t* line = GetCommandLineW();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(bytes > 0 ? static_cast<std::size_t>(bytes) : 1u, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), bytes, nullptr, nullptr);
    text.resize(text.size() - 1);
    // Written under another name and moved into place, so a reader never sees half of it.
    HANDLE file = CreateFileW(L"C:\\qovix-browser.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(L"C:\\qovix-browser.tmp", L"C:\\qovix-browser.txt", MOVEFILE_REPLACE_EXISTING)) return 1;
    return 0;
}
