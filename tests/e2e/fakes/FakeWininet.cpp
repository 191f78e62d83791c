// wininet.dll for the end-to-end tests: whether the computer is on-line comes from the line
// control file, not from the network.
#include "LineControl.h"

#include <windows.h>

#include <cwchar>

namespace {
// The flag values of the connection-state call; wininet.h is not included because it declares
// the function as imported.
constexpr DWORD kConnectionModem = 0x01;
constexpr DWORD kConnectionLan = 0x02;
constexpr DWORD kRasInstalled = 0x10;
constexpr DWORD kConnectionConfigured = 0x40;

void CopyName(const wchar_t* name, LPWSTR out, DWORD outLength) {
    if (out == nullptr || outLength == 0) return;
    const size_t length = std::wcslen(name);
    const size_t copied = length < outLength - 1 ? length : outLength - 1;
    std::wmemcpy(out, name, copied);
    out[copied] = L'\0';
}
}  // namespace

extern "C" BOOL WINAPI InternetGetConnectedStateExW(LPDWORD flags, LPWSTR connectionName, DWORD nameLength,
                                                    DWORD reserved) {
    if (reserved != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const qovix_line::Line line = qovix_line::Read();
    DWORD state = kRasInstalled;
    const wchar_t* name = L"";
    if (line.online) {
        state |= kConnectionConfigured | (line.dialup ? kConnectionModem : kConnectionLan);
        name = line.dialup ? L"Qovix Test Line" : L"LAN Connection";
    }
    if (flags != nullptr) *flags = state;
    CopyName(name, connectionName, nameLength);
    if (!line.online) {
        SetLastError(ERROR_NOT_CONNECTED);
        return FALSE;
    }
    return TRUE;
}
