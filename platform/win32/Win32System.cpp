#include "platform/win32/Win32System.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    return ::CompareStringOrdinal(Utf8ToWide(a).c_str(), -1, Utf8ToWide(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

const KNOWNFOLDERID* FolderId(const std::string& name) {
    if (EqualsIgnoringCase(name, "Startup")) return &FOLDERID_Startup;
    if (EqualsIgnoringCase(name, "Desktop")) return &FOLDERID_Desktop;
    return nullptr;
}

// A search with the normal attributes finds neither hidden nor system files nor folders.
bool IsNormalFile(const WIN32_FIND_DATAW& entry) {
    constexpr DWORD kExcluded =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
    return (entry.dwFileAttributes & kExcluded) == 0;
}

}  // namespace

std::string Win32System::SpecialFolder(const std::string& name) {
    const KNOWNFOLDERID* id = FolderId(name);
    if (id == nullptr) return {};
    unique_cotaskmem_string path;  // freed whether the call succeeds or not
    if (FAILED(::SHGetKnownFolderPath(*id, KF_FLAG_DEFAULT, nullptr, &path)) || !path) return {};
    std::wstring folder(path.get());
    // No trailing separator, but a drive's root keeps its own ("C:\").
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/') &&
           !(folder.size() == 3 && folder[1] == L':'))
        folder.pop_back();
    return WideToUtf8(folder);
}

bool Win32System::FileExists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    WIN32_FIND_DATAW entry{};
    unique_hfind find(::FindFirstFileW(Utf8ToWide(path).c_str(), &entry));
    if (!find) return false;
    do {
        if (IsNormalFile(entry)) return true;
    } while (::FindNextFileW(find.get(), &entry));
    return false;
}

bool Win32System::StartProgram(const std::string& path) {
    // A quote cannot be part of a Windows file name; one here could only break the quoting.
    if (path.empty() || path.find('"') != std::string::npos || path.find('\0') != std::string::npos) return false;
    const std::wstring application = Utf8ToWide(path);
    // The program's own name, quoted, as its first argument; nothing follows it.
    std::wstring commandLine = L"\"" + application + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info))
        return false;
    unique_handle process(info.hProcess);
    unique_handle thread(info.hThread);
    // Lets the new program's window come to the front, as a program started by the user's click.
    ::AllowSetForegroundWindow(info.dwProcessId);
    return true;
}

}  // namespace win32
