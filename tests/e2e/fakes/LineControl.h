// The simulated line that the test DLLs answer from. The tests write it as key=value lines to
// C:\qovix-line.txt; the DLLs read it again on every call, so a test changes the line while the
// program runs. A missing file is a computer that is off-line with no dial-up connection.
#pragma once

#include <windows.h>

#include "ScopedHandle.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace qovix_line {

inline constexpr wchar_t kControlFile[] = L"C:\\qovix-line.txt";
inline constexpr wchar_t kControlFileTemp[] = L"C:\\qovix-line.txt.new";
// Enough for every key with its largest value, and a bound on what a damaged file can cost.
inline constexpr DWORD kMaxFileBytes = 4096;
inline constexpr std::uint32_t kMaxConnections = 64;

struct Line {
    bool online = false;           // what InternetGetConnectedStateExW answers
    bool dialup = false;           // whether RAS lists connections at all
    std::uint32_t durationMs = 0;  // RAS_STATS.dwConnectDuration
    std::uint32_t sent = 0;        // dwBytesXmited
    std::uint32_t received = 0;    // dwBytesRcved
    std::uint32_t bps = 0;         // dwBps, bits per second
    std::uint32_t connections = 1; // how many RAS lists while dialup=1
    std::uint32_t session = 1;     // a new number gives the connections new handles
    // When not 0: the tick count (GetTickCount64) at which the connection was made; its connect
    // duration then runs with the clock, as a real connection's does, and durationMs is unused.
    std::uint64_t connectedAt = 0;
    // With connectedAt: how long the connection had lasted already then (a connection older than
    // the system's tick count, whose 32-bit duration may pass 2^32 ms and wrap), and how far the
    // reported duration runs behind the clock.
    std::uint64_t lastedMs = 0;
    std::uint32_t lagMs = 0;
};

// The connect duration at this moment: 32 bits of milliseconds, which wrap after 49.7 days.
inline std::uint32_t DurationNow(const Line& line) {
    if (line.connectedAt == 0) return line.durationMs;
    const ULONGLONG now = GetTickCount64();
    const std::uint64_t age = (now > line.connectedAt ? now - line.connectedAt : 0) + line.lastedMs;
    return age > line.lagMs ? static_cast<std::uint32_t>(age - line.lagMs) : 0;
}

// The handle of connection `index` (0-based) of the line: never 0, and different for each session.
inline std::uintptr_t ConnectionHandle(const Line& line, std::uint32_t index) {
    return (static_cast<std::uintptr_t>(line.session) << 16) + index + 1;
}

inline std::uint32_t DialUpConnections(const Line& line) {
    if (!line.dialup) return 0;
    return line.connections < kMaxConnections ? line.connections : kMaxConnections;
}

namespace detail {
inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A value that is not a whole decimal number within the field's bits leaves the field as it was.
template <class Field>
inline void Number(std::string_view text, Field& field) {
    Field value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) field = value;
}

inline void Flag(std::string_view text, bool& field) {
    if (text == "1") field = true;
    if (text == "0") field = false;
}
}  // namespace detail

// Unknown keys and lines without '=' are ignored.
inline Line Parse(std::string_view text) {
    Line line;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        const std::string_view row = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        const auto eq = row.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = detail::Trim(row.substr(0, eq));
        const std::string_view value = detail::Trim(row.substr(eq + 1));
        if (key == "online") detail::Flag(value, line.online);
        else if (key == "dialup") detail::Flag(value, line.dialup);
        else if (key == "duration_ms") detail::Number(value, line.durationMs);
        else if (key == "sent") detail::Number(value, line.sent);
        else if (key == "received") detail::Number(value, line.received);
        else if (key == "bps") detail::Number(value, line.bps);
        else if (key == "connections") detail::Number(value, line.connections);
        else if (key == "session") detail::Number(value, line.session);
        else if (key == "connected_at") detail::Number(value, line.connectedAt);
        else if (key == "lasted_ms") detail::Number(value, line.lastedMs);
        else if (key == "lag_ms") detail::Number(value, line.lagMs);
    }
    return line;
}

inline std::string Format(const Line& line) {
    std::string out;
    out += "online=" + std::string(line.online ? "1" : "0") + "\n";
    out += "dialup=" + std::string(line.dialup ? "1" : "0") + "\n";
    out += "duration_ms=" + std::to_string(line.durationMs) + "\n";
    out += "sent=" + std::to_string(line.sent) + "\n";
    out += "received=" + std::to_string(line.received) + "\n";
    out += "bps=" + std::to_string(line.bps) + "\n";
    out += "connections=" + std::to_string(line.connections) + "\n";
    out += "session=" + std::to_string(line.session) + "\n";
    out += "connected_at=" + std::to_string(line.connectedAt) + "\n";
    out += "lasted_ms=" + std::to_string(line.lastedMs) + "\n";
    out += "lag_ms=" + std::to_string(line.lagMs) + "\n";
    return out;
}

// The line in force now: what the control file says, or off-line when it cannot be read.
inline Line Read() {
    const qovix_e2e::FileHandle file(CreateFileW(kControlFile, GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Line{};
    char buffer[kMaxFileBytes];
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return Line{};
    return Parse(std::string_view(buffer, got));
}

// Written beside and renamed into place, so that a reader sees the old line or the new one whole.
inline bool Write(const Line& line) {
    const std::string text = Format(line);
    {
        const qovix_e2e::FileHandle file(
            CreateFileW(kControlFileTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD put = 0;
        if (!WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &put, nullptr) || put != text.size())
            return false;
    }
    // The program reads the file a thousand times a second; while a read holds it open, Wine
    // refuses to replace it. Such a refusal passes within moments: try again, for two seconds.
    const ULONGLONG until = GetTickCount64() + 2000;
    for (;;) {
        if (MoveFileExW(kControlFileTemp, kControlFile, MOVEFILE_REPLACE_EXISTING)) return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || GetTickCount64() > until) return false;
        Sleep(1);
    }
}

}  // namespace qovix_line
