/*
 * Keeps text settings as registry values under the current user's hive, one key per app and
 * section. Reading and writing both get their key path from SectionPath and refuse a value name
 * holding a NUL. Each call opens its own key and no state is kept between calls. Failures are not
 * reported: a read gives back the caller's default, a write leaves without a sign.
 */
#include "platform/win32/Win32Settings.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

// Ends in a backslash because SectionPath appends the app name directly: "Clock" and "Main" give
// Software\VB and VBA Program Settings\Clock\Main.
constexpr wchar_t kRoot[] = L"Software\\VB and VBA Program Settings\\";

bool IsSingleKeyName(const std::string& name) {
    return !name.empty() && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// A REG_SZ value as text, up to its first NUL; nullopt when absent or not a string.
std::optional<std::wstring> QueryString(HKEY key, const std::wstring& name) {
    DWORD type = 0;
    DWORD bytes = 0;
    LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes);
    // Another program may rewrite the value between the two calls: ask again with the new size.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // REG_EXPAND_SZ is accepted too, but its text comes back with names such as %PATH%
        // unexpanded.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
        // The extra character makes room for an odd byte count: 7 bytes give 7 / 2 + 1 = 4
        // characters, 8 bytes. It also keeps the buffer from being empty when the value has no
        // data.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (status == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA the call has put the size now needed in `size`; the status is
            // reset so that the check at the top of the loop lets the next attempt run.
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
    // The value outgrew the buffer on all four attempts; the caller sees it as absent.
    return std::nullopt;
}

}  // namespace

std::optional<std::wstring> RegistrySettings::SectionPath(const std::string& app, const std::string& section) {
    if (!IsSingleKeyName(app) || !IsSingleKeyName(section)) return std::nullopt;
    return kRoot + Utf8ToWide(app) + L"\\" + Utf8ToWide(section);
}

std::string RegistrySettings::ReadSetting(const std::string& app, const std::string& section,
                                          const std::string& key, const std::string& def) {
    const auto path = SectionPath(app, section);
    if (!path || key.find('\0') != std::string::npos) return def;
    unique_hkey hkey;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, KEY_QUERY_VALUE, &hkey) != ERROR_SUCCESS) return def;
    const auto text = QueryString(hkey.get(), Utf8ToWide(key));
    // A stored empty string is returned as it is; the default stands in only for nullopt.
    return text ? WideToUtf8(*text) : def;
}

void RegistrySettings::WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                                    const std::string& value) {
    const auto path = SectionPath(app, section);
    if (!path || key.find('\0') != std::string::npos) return;
    unique_hkey hkey;
    // Creates the missing keys along the path, so the first write for an app needs no preparation.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &hkey, nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring data = Utf8ToWide(value);
    const std::size_t bytes = (data.size() + 1) * sizeof(wchar_t);  // with its NUL
    // The registry takes the size as a DWORD; a larger one would be cut by the cast below.
    if (bytes > MAXDWORD) return;
    ::RegSetValueExW(hkey.get(), Utf8ToWide(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(bytes));
}

}  // namespace win32
