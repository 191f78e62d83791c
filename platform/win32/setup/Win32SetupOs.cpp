/*
 * Carries out the installer's file, shortcut and launch steps through Win32, taking UTF-8 strings
 * and reporting failure by return value. Strings become UTF-16 only for the system calls, and
 * paths to be copied, deleted or saved, like addresses to be opened, must first pass one check on
 * their form. Deletion alone also hands back a reason, in the system's words. No state is kept
 * between calls, so the methods can be called in any order.
 */
#include "platform/win32/setup/Win32SetupOs.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/Handles.h"
#include "platform/win32/InstanceName.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Files.h"

namespace win32 {

namespace {

// An embedded NUL would end the text early at c_str(): "a.txt", NUL, "b" would act on "a.txt", a
// different file.
bool Usable(const std::string& path) { return !path.empty() && path.find('\0') == std::string::npos; }

// The system's own words for an error, on one line; its number when it has none.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the buffer argument is really the address of the pointer, hence the
    // cast. IGNORE_INSERTS leaves marks such as %1 as they are, since no arguments are passed for
    // them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    unique_hlocal owner(text);
    std::wstring message(text != nullptr ? text : L"", length);
    for (wchar_t& c : message)
        if (c == L'\r' || c == L'\n') c = L' ';
    while (!message.empty() && message.back() == L' ') message.pop_back();
    if (message.empty()) return "error " + std::to_string(error);
    return WideToUtf8(message);
}

}  // namespace

std::string Win32SetupOs::SpecialFolder(setup::Folder folder) {
    return KnownFolderPath(folder == setup::Folder::Startup ? FOLDERID_Startup : FOLDERID_Desktop);
}

bool Win32SetupOs::Exists(const std::string& path) { return NormalFileExists(path); }

bool Win32SetupOs::Copy(const std::string& from, const std::string& to) {
    if (!Usable(from) || !Usable(to)) return false;
    return ::CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), FALSE) != FALSE;
}

bool Win32SetupOs::Remove(const std::string& path, std::string& why) {
    if (!Usable(path)) {
        why = SystemMessage(ERROR_INVALID_NAME);
        return false;
    }
    if (::DeleteFileW(Utf8ToWide(path).c_str())) return true;
    // Read before any other system call can overwrite it.
    const DWORD error = ::GetLastError();
    // Not there is gone.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    why = SystemMessage(error);
    return false;
}

bool Win32SetupOs::QovixRunning() {
    unique_handle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, InstanceMutexName(kQovixInstance).c_str()));
    if (mutex) return true;
    // A mutex we may not open is there all the same.
    return ::GetLastError() == ERROR_ACCESS_DENIED;
}

bool Win32SetupOs::SaveShortcut(const std::string& linkPath, const setup::Shortcut& fields) {
    if (!Usable(linkPath)) return false;
    // Declared ahead of the COM pointers, so it is destroyed after them.
    scoped_com_init com;
    if (!com.ok()) return false;
    com_ptr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                                  link.put_void())))
        return false;
    // The fields in the order the shortcut is described: target, window, icon, text, folder.
    if (FAILED(link->SetPath(Utf8ToWide(fields.target).c_str()))) return false;
    if (FAILED(link->SetShowCmd(fields.windowStyle))) return false;
    if (FAILED(link->SetIconLocation(Utf8ToWide(fields.iconLocation).c_str(), 0))) return false;
    if (FAILED(link->SetDescription(Utf8ToWide(fields.description).c_str()))) return false;
    if (FAILED(link->SetWorkingDirectory(Utf8ToWide(fields.workingDirectory).c_str()))) return false;
    const com_ptr<IPersistFile> file = link.query<IPersistFile>();
    // Nothing is written to disk before this Save, so a field refused above leaves no half-made
    // link.
    return file && SUCCEEDED(file->Save(Utf8ToWide(linkPath).c_str(), TRUE));
}

bool Win32SetupOs::OpenAddress(const std::string& url) {
    if (!Usable(url) || (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)) return false;
    // The shell may hand the address to a COM handler.
    scoped_com_init com;
    // Kept in a variable because info.lpFile points into it until the call returns.
    const std::wstring address = Utf8ToWide(url);
    // ShellExecuteW's "open", without the shell's own error box: the caller says what failed.
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = address.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

}  // namespace win32
