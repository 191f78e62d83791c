#include "platform/win32/os/Win32Settings.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

// A REG_SZ value as text, up to its first NUL; nullopt when absent or not a string.
std::optional<std::wstring> QueryString(HKEY key, const std::wstring& name) {
    DWORD type = 0;
    DWORD bytes = 0;
    LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes);
    // Another program may rewrite the value between the two calls: ask again with the new size.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (status == ERROR_MORE_DATA) {
            bytes = size;
            status = ERROR_SUCCESS;
            continue;
        }
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
        // The stored bytes need not end with a NUL, nor be a whole number of characters.
        std::wstring text(buffer.data(), std::min<std::size_t>(size / sizeof(wchar_t), buffer.size()));
        if (const auto nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
        return text;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Win32Registry::ReadString(const std::string& path, const std::string& name) {
    unique_hkey hkey;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, Utf8ToWide(path).c_str(), 0, KEY_QUERY_VALUE, &hkey) != ERROR_SUCCESS)
        return std::nullopt;
    const auto text = QueryString(hkey.get(), Utf8ToWide(name));
    if (!text) return std::nullopt;
    return WideToUtf8(*text);
}

void Win32Registry::WriteString(const std::string& path, const std::string& name, const std::string& value) {
    const std::wstring data = Utf8ToWide(value);
    const std::size_t bytes = (data.size() + 1) * sizeof(wchar_t);  // with its NUL
    if (bytes > MAXDWORD) return;
    const std::wstring valueName = Utf8ToWide(name);
    const std::lock_guard lock(mutex_);
    // A key kept open since another program deleted it refuses the write: it is created again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        unique_hkey& hkey = writeKeys_[path];
        if (!hkey && ::RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_SET_VALUE, nullptr, &hkey, nullptr) != ERROR_SUCCESS) {
            writeKeys_.erase(path);
            return;
        }
        if (::RegSetValueExW(hkey.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>(bytes)) == ERROR_SUCCESS)
            return;
        writeKeys_.erase(path);
    }
}

}  // namespace win32
