// rasapi32.dll for the end-to-end tests: a simulated dial-up line whose connections and figures
// come from the line control file. It checks its callers as the system's RAS does: record sizes,
// buffer sizes and handles.
#include "LineControl.h"

#include <windows.h>

#include <ras.h>
#include <raserror.h>

#include <cstring>
#include <cwchar>

namespace {

// The sizes of the wide connection record that 64-bit RAS accepts, one per revision of the
// record (4-byte packing); any other size is refused. The mingw-w64 header has the fifth.
constexpr DWORD kRasConnSizes[] = {820, 1344, 1360, 1372, 1388};
static_assert(sizeof(RASCONNW) == 1372, "RASCONNW must have the 64-bit system layout");
static_assert(sizeof(RAS_STATS) == 60, "RAS_STATS must have the system layout");

bool AcceptedSize(DWORD size) {
    for (DWORD accepted : kRasConnSizes)
        if (size == accepted) return true;
    return false;
}

template <size_t N>
void CopyText(WCHAR (&field)[N], const wchar_t* text) {
    std::wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

// Fills entry `index` of the caller's array, whose stride is the record size the caller gave:
// a caller with an older, shorter record gets only the fields it has.
void FillEntry(const qovix_line::Line& line, DWORD index, DWORD recordSize, BYTE* out) {
    RASCONNW entry{};
    entry.dwSize = recordSize;
    entry.hrasconn = reinterpret_cast<HRASCONN>(qovix_line::ConnectionHandle(line, index));
    wchar_t name[RAS_MaxEntryName + 1];
    std::swprintf(name, RAS_MaxEntryName + 1, L"Qovix Line %lu", static_cast<unsigned long>(index + 1));
    CopyText(entry.szEntryName, name);
    CopyText(entry.szDeviceType, L"modem");
    CopyText(entry.szDeviceName, L"Qovix Test Modem");
    entry.dwSubEntry = 1;
    BYTE* at = out + static_cast<size_t>(index) * recordSize;
    const size_t known = recordSize < sizeof entry ? recordSize : sizeof entry;
    std::memcpy(at, &entry, known);
    if (recordSize > known) std::memset(at + known, 0, recordSize - known);
}

bool IsCurrentConnection(const qovix_line::Line& line, HRASCONN handle) {
    const DWORD count = qovix_line::DialUpConnections(line);
    for (DWORD i = 0; i < count; ++i)
        if (reinterpret_cast<std::uintptr_t>(handle) == qovix_line::ConnectionHandle(line, i)) return true;
    return false;
}

}  // namespace

extern "C" DWORD WINAPI RasEnumConnectionsW(LPRASCONNW connections, LPDWORD bufferSize, LPDWORD count) {
    if (bufferSize == nullptr || count == nullptr) return ERROR_INVALID_PARAMETER;
    // Without a buffer the caller asks for the size it needs, with the current record size.
    DWORD recordSize = sizeof(RASCONNW);
    if (connections != nullptr) {
        recordSize = connections->dwSize;
        if (!AcceptedSize(recordSize)) return ERROR_INVALID_SIZE;
    }
    const qovix_line::Line line = qovix_line::Read();
    const DWORD found = qovix_line::DialUpConnections(line);
    const DWORD needed = found * recordSize;
    const DWORD capacity = connections != nullptr ? *bufferSize : 0;
    *count = found;
    if (found > 0 && capacity < needed) {
        *bufferSize = needed;
        return ERROR_BUFFER_TOO_SMALL;
    }
    for (DWORD i = 0; i < found; ++i) FillEntry(line, i, recordSize, reinterpret_cast<BYTE*>(connections));
    *bufferSize = needed;
    return ERROR_SUCCESS;
}

extern "C" DWORD WINAPI RasGetConnectionStatistics(HRASCONN connection, RAS_STATS* statistics) {
    if (statistics == nullptr) return ERROR_INVALID_PARAMETER;
    if (statistics->dwSize != sizeof(RAS_STATS)) return ERROR_INVALID_SIZE;
    const qovix_line::Line line = qovix_line::Read();
    if (!IsCurrentConnection(line, connection)) return ERROR_INVALID_HANDLE;
    RAS_STATS figures{};
    figures.dwSize = sizeof(RAS_STATS);
    figures.dwBytesXmited = line.sent;
    figures.dwBytesRcved = line.received;
    figures.dwBps = line.bps;
    figures.dwConnectDuration = qovix_line::DurationNow(line);
    *statistics = figures;
    return ERROR_SUCCESS;
}
