#include "platform/win32/os/Win32System.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Files.h"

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

// The predefined root keys a caller may name; any other value opens nothing.
HKEY RootKey(std::uint32_t root) {
    if (root < 0x80000000u || root > 0x80000006u) return nullptr;
    // The handles are the 32-bit values sign-extended, as the SDK defines them.
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(root))));
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && EqualsIgnoringCase(text.substr(0, n), prefix);
}

}  // namespace

std::string Win32System::SpecialFolder(const std::string& name) {
    const KNOWNFOLDERID* id = FolderId(name);
    return id == nullptr ? std::string() : KnownFolderPath(*id);
}

bool Win32System::FileExists(const std::string& path) { return NormalFileExists(path); }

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

std::optional<core::RegistryValue> Win32System::ReadRegistryValue(std::uint32_t root, const std::string& keyName,
                                                                const std::string& valueName) {
    const HKEY rootKey = RootKey(root);
    if (rootKey == nullptr || keyName.find('\0') != std::string::npos || valueName.find('\0') != std::string::npos)
        return std::nullopt;
    unique_hkey key;
    if (::RegOpenKeyExW(rootKey, Utf8ToWide(keyName).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    // One read into a buffer of the limit's size: a longer value fails with ERROR_MORE_DATA.
    std::vector<BYTE> buffer(core::kRegistryValueLimit);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(buffer.size());
    if (::RegQueryValueExW(key.get(), Utf8ToWide(valueName).c_str(), nullptr, &type, buffer.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    core::RegistryValue value;
    value.type = type;
    if (IsStringType(type)) {
        std::wstring text(size / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), buffer.data(), text.size() * sizeof(wchar_t));
        value.data = WideToUtf8(text);
    } else {
        value.data.assign(reinterpret_cast<const char*>(buffer.data()), size);
    }
    return value;
}

bool Win32System::OpenWebAddress(const std::string& address) {
    // The shell opens whatever it is given: only a web address goes to it.
    if (!StartsWithIgnoringCase(address, "https://") && !StartsWithIgnoringCase(address, "http://")) return false;
    if (address.find_first_of(std::string("\"\0 ", 3)) != std::string::npos) return false;
    // The shell may hand the address to an extension through COM.
    scoped_com_init com;
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", Utf8ToWide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Above 32 is success; anything else is an error code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace win32
