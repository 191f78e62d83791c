#include "platform/win32/os/Win32Internet.h"

#include <windows.h>
#include <wininet.h>
#include <ras.h>
#include <raserror.h>

#include <array>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/Text.h"

namespace win32 {

namespace {

// Connections over a line of their own. A VPN runs over another connection, so its figures are
// not the line's; it is taken only when nothing else is there.
bool IsDialUpDevice(const wchar_t* deviceType) {
    static constexpr const wchar_t* kDialUp[] = {
        RASDT_Modem, RASDT_Isdn,  RASDT_X25,  RASDT_Pad,      RASDT_Generic,  RASDT_Serial, RASDT_FrameRelay,
        RASDT_Atm,   RASDT_Sonet, RASDT_SW56, RASDT_Irda, RASDT_Parallel, RASDT_PPPoE,
    };
    for (const wchar_t* type : kDialUp)
        if (::CompareStringOrdinal(deviceType, -1, type, -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}

std::vector<RASCONNW> Entries(std::size_t count) {
    std::vector<RASCONNW> entries(count == 0 ? 1 : count);  // zeroed
    for (RASCONNW& e : entries) e.dwSize = sizeof(RASCONNW);
    return entries;
}

}  // namespace

bool Win32InternetOs::ConnectedState() {
    DWORD flags = 0;
    std::array<wchar_t, 256> name{};
    return ::InternetGetConnectedStateExW(&flags, name.data(), static_cast<DWORD>(name.size()), 0) != FALSE;
}

// One entry first, as most machines have at most one connection; when there are more, RAS names
// the size it needs and the call is made again with room for all of them.
bool Win32InternetOs::EnumConnections(std::uintptr_t& first) {
    std::vector<RASCONNW> entries = Entries(1);
    DWORD result = ERROR_BUFFER_TOO_SMALL;
    DWORD count = 0;
    // Connections may come and go between the calls: a few attempts, then give up.
    for (int attempt = 0; attempt < 4 && result == ERROR_BUFFER_TOO_SMALL; ++attempt) {
        DWORD bytes = static_cast<DWORD>(entries.size() * sizeof(RASCONNW));
        count = 0;
        result = ::RasEnumConnectionsW(entries.data(), &bytes, &count);
        if (result == ERROR_BUFFER_TOO_SMALL) entries = Entries((bytes + sizeof(RASCONNW) - 1) / sizeof(RASCONNW));
    }
    if (result != ERROR_SUCCESS) return false;
    if (count > entries.size()) count = static_cast<DWORD>(entries.size());
    if (count == 0) return true;

    const RASCONNW* chosen = &entries[0];
    for (DWORD i = 0; i < count; ++i) {
        entries[i].szDeviceType[RAS_MaxDeviceType] = L'\0';  // never trust a text to be ended
        if (IsDialUpDevice(entries[i].szDeviceType)) {
            chosen = &entries[i];
            break;
        }
    }
    first = reinterpret_cast<std::uintptr_t>(chosen->hrasconn);
    return true;
}

bool Win32InternetOs::ConnectionStatistics(std::uintptr_t handle, RasStats& stats) {
    RAS_STATS raw{};
    raw.dwSize = sizeof(RAS_STATS);
    if (::RasGetConnectionStatistics(reinterpret_cast<HRASCONN>(handle), &raw) != ERROR_SUCCESS) return false;
    stats.bytesXmited = raw.dwBytesXmited;
    stats.bytesRcved = raw.dwBytesRcved;
    stats.bps = raw.dwBps;
    stats.connectDuration = raw.dwConnectDuration;
    return true;
}

std::optional<std::uint32_t> Win32InternetOs::DynData(const std::string& valueName) {
    if (!dynDataTried_) {
        dynDataTried_ = true;
        // 64-bit Windows has no such key. Wine keeps it without values, and nothing fills it: read
        // as missing, it spares a registry request per figure each second.
        DWORD values = 0;
        if (::RegOpenKeyExW(HKEY_DYN_DATA, L"PerfStats\\StatData", 0, KEY_QUERY_VALUE, &dynData_) != ERROR_SUCCESS ||
            ::RegQueryInfoKeyW(dynData_.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            values == 0)
            dynData_.reset();
    }
    if (!dynData_) return std::nullopt;
    DWORD type = REG_DWORD;
    DWORD data = 0;
    DWORD size = sizeof data;
    const std::wstring name = Utf8ToWide(valueName);
    const LSTATUS status =
        ::RegQueryValueExW(dynData_.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    // A value that is longer, or could not be read, leaves the buffer undefined: count it as 0.
    if (status != ERROR_SUCCESS) return 0u;
    return static_cast<std::uint32_t>(data);
}

std::uint64_t Win32InternetOs::TickCount() { return ::GetTickCount64(); }

std::uint64_t Win32InternetOs::AwakeTime() {
    ULONGLONG time = 0;
    ::QueryUnbiasedInterruptTime(&time);
    return time;
}

}  // namespace win32
