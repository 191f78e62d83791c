// The module Internet: whether the computer is on-line, and the statistics of the dial-up
// connection it last found. Every failure becomes false or 0; nothing is reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {

// The operating system's side, replaced by a scripted line in the unit tests.
class InternetOs {
public:
    struct RasStats {
        std::uint32_t bytesXmited = 0;
        std::uint32_t bytesRcved = 0;
        std::uint32_t bps = 0;
        std::uint32_t connectDuration = 0;  // milliseconds, 32 bits: it wraps after 49.7 days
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
    // the date and time do not move, and that does not wrap.
    virtual std::uint64_t TickCount() = 0;
    // The time the computer has been awake since it started, in 100 ns units
    // (QueryUnbiasedInterruptTime): the user's changes of the date and time do not move it, and
    // it stands still while the computer sleeps.
    virtual std::uint64_t AwakeTime() = 0;
};

class Internet {
public:
    explicit Internet(InternetOs& os) : os_(os) {}

    bool IsConnected();
    // The system's awake time (InternetOs::AwakeTime), in 100 ns units.
    std::uint64_t AwakeTime() { return os_.AwakeTime(); }
    // The system's tick count (InternetOs::TickCount), in milliseconds.
    std::int64_t TickCount() { return Tick(); }
    bool FindRasConnection();
    // Milliseconds since the dial-up connection was made, or 0. The system reports 32 bits, which
    // wrap after 49.7 days; here each wrap of the same connection is counted, so the duration of
    // a connection never goes back.
    std::uint64_t GetConnectDuration();
    // The same, read afresh; nullopt without dial-up statistics.
    std::optional<std::uint64_t> ConnectDuration();
    // The 32-bit statistics are unsigned: counts past 2 GiB stay positive.
    std::uint32_t GetBytesSent();
    std::uint32_t GetBytesReceived();
    std::uint32_t GetConnectSpeed();     // bytes per second

    // What tells one dial-up connection from another: its handle, and the moment it was made on
    // the system's tick count (the tick count less its duration, the earliest such reading, as a
    // reading may lag). `serial` numbers the connections this run has told apart.
    struct Identity {
        std::uintptr_t handle = 0;
        std::int64_t since = 0;  // milliseconds of the tick count
        std::uint64_t serial = 0;
    };
    // The connection now, read afresh; nullopt without dial-up statistics.
    std::optional<Identity> Connection();
    // The connection the last reading of the duration counted, without asking the system.
    std::optional<Identity> Counted() const;
    // Whether the connection now is the one a former run knew by its handle and beginning
    // (`known.serial` unused) and saw last when it had lasted `lengthMs`, stored in whole seconds.
    // When it is, its duration goes on from that beginning, with the wraps made meanwhile counted.
    // `untold`: the former run may have read only durations of 0, which tell no beginning; then
    // one that still reads 0 on the handle is it, and so is one that began before it was seen (a
    // duration that jumps ahead to the hours it has lasted).
    bool Recognise(const Identity& known, std::uint64_t lengthMs, bool untold = false);

    // While one lives, the tick count, the dial-up statistics and the performance data are asked
    // of the system once, and every answer comes from that reading: the traffic's figures of one
    // tick are then of one moment, and the system is asked once a second rather than six times.
    class Reading {
    public:
        explicit Reading(Internet& internet) : internet_(internet) { ++internet_.readers_; }
        ~Reading() {
            if (--internet_.readers_ == 0) internet_.read_ = {};
        }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        Internet& internet_;
    };

private:
    // What a Reading keeps: each part once it has been asked.
    struct Read {
        std::optional<std::int64_t> tick;
        bool statsRead = false;
        std::uintptr_t statsHandle = 0;
        std::optional<InternetOs::RasStats> stats;
        std::vector<std::pair<std::string, std::uint32_t>> dynData;
    };
    std::int64_t Tick();
    bool Statistics(InternetOs::RasStats& stats);
    std::uint32_t DynDataOr0(const char* valueName);

    // One connection as this run counts it: `seen` is the tick count of its last reading. `timed`:
    // a duration above 0 has been read; until then `since` is only the first reading's tick count.
    struct Tracked {
        std::uintptr_t handle = 0;
        std::int64_t since = 0;
        std::int64_t seen = 0;
        std::uint64_t serial = 0;
        bool timed = false;
    };
    InternetOs& os_;
    std::uintptr_t hrasconn_ = 0;
    bool statsReady_ = false;  // the statistics record's size is set by the first enumeration
    std::optional<Tracked> counted_;
    std::uint64_t serials_ = 0;
    int readers_ = 0;
    Read read_;
};

// The rule that tells one reading: the 32-bit duration `raw` read at tick count `tick` on the
// handle of a connection known to have been made at `since` and to have been there at `seen`.
// Answers the duration with its wraps counted when it is that connection, nullopt when it is
// another one. A handle names one connection at a time: one made after `seen` is another. A
// wrap is counted only where the tick count says that 49.7 days have gone by. `acrossStarts`:
// the known connection comes from an earlier run of the program, whose length was stored in whole
// seconds (so it was there up to a second after `seen`), and the system may have started again
// meanwhile, so a connection made before the known one is another too.
std::optional<std::uint64_t> SameConnectionDuration(std::int64_t since, std::int64_t seen, std::uint32_t raw,
                                                    std::int64_t tick, bool acrossStarts);

}  // namespace core
