// The module Internet: whether the computer is on-line, and the statistics of the dial-up
// connection it last found. Every failure becomes false or 0; nothing is reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The operating system's side, replaced by a scripted line in the unit tests.
class InternetOs {
public:
    struct RasStats {
        std::uint32_t bytesXmited = 0;
        std::uint32_t bytesRcved = 0;
        std::uint32_t bps = 0;
        std::uint32_t connectDuration = 0;  // milliseconds
    };
    virtual ~InternetOs() = default;
    // InternetGetConnectedStateEx: nonzero result.
    virtual bool ConnectedState() = 0;
    // RasEnumConnections: false when the call fails; otherwise true, with the handle of the first
    // dial-up connection in `first` (left alone when there is none).
    virtual bool EnumConnections(std::uintptr_t& first) = 0;
    // RasGetConnectionStatistics for the handle; false when the call fails.
    virtual bool ConnectionStatistics(std::uintptr_t handle, RasStats& stats) = 0;
    // The dynamic performance data of older Windows: HKEY_DYN_DATA\PerfStats\StatData, the named
    // 4-byte value; nullopt when the key cannot be opened, 0 when the value could not be read.
    virtual std::optional<std::uint32_t> DynData(const std::string& valueName) = 0;
    // Milliseconds since the system started (GetTickCount64): a clock that the user's changes of
    // the date and time do not move.
    virtual std::uint64_t TickCount() = 0;
};

class Internet {
public:
    explicit Internet(InternetOs& os) : os_(os) {}

    bool IsConnected();
    bool FindRasConnection();
    // The 32-bit statistics are unsigned: counts past 2 GiB and connections longer than 24.8
    // days stay positive.
    std::uint32_t GetConnectDuration();  // milliseconds, or 0
    std::uint32_t GetBytesSent();
    std::uint32_t GetBytesReceived();
    std::uint32_t GetConnectSpeed();     // bytes per second

    // What tells one dial-up connection from another: its handle and the moment it was made, on
    // the system's tick count (the tick count less its connect duration). nullopt without
    // dial-up statistics.
    struct Identity {
        std::uintptr_t handle = 0;
        std::int64_t since = 0;  // milliseconds of the tick count
    };
    std::optional<Identity> Connection();

private:
    InternetOs& os_;
    std::uintptr_t hrasconn_ = 0;
    bool statsReady_ = false;  // the statistics record's size is set by the first enumeration
};

}  // namespace core
