#include "core/Internet.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// The span of the system's 32-bit connect duration: 2^32 ms, 49.7 days.
constexpr std::int64_t kWrapMs = std::int64_t{1} << 32;
// How far the beginning read from two durations of one connection may lie apart, for the wraps
// between them to be counted and, across runs, for it to be taken for the same connection: a
// reported duration may lag behind the tick count by a varying few seconds.
constexpr std::int64_t kLagMs = 10'000;
// A length beyond any connection's, kept so that sums of ticks stay far from overflowing.
constexpr std::uint64_t kLongestMs = std::uint64_t{1} << 53;

// Bits to bytes per second, to the nearest whole number with a half going to the even one.
std::uint32_t BitsToBytesRounded(std::uint32_t bps) {
    std::uint32_t bytes = bps / 8;
    const std::uint32_t rest = bps % 8;
    if (rest > 4 || (rest == 4 && (bytes & 1) != 0)) ++bytes;
    return bytes;
}

}  // namespace

// Read before the statistics, so the connection read was there at this tick count or later.
std::int64_t Internet::Tick() {
    if (readers_ > 0 && read_.tick) return *read_.tick;
    const auto tick = static_cast<std::int64_t>(std::min<std::uint64_t>(os_.TickCount(), kLongestMs));
    if (readers_ > 0) read_.tick = tick;
    return tick;
}

// Until an enumeration has succeeded the statistics record has no size and the system would
// refuse the request, so it is not made at all.
bool Internet::Statistics(InternetOs::RasStats& stats) {
    if (!statsReady_) return false;
    if (readers_ > 0 && read_.statsRead && read_.statsHandle == hrasconn_) {
        if (read_.stats) stats = *read_.stats;
        return read_.stats.has_value();
    }
    const bool ok = os_.ConnectionStatistics(hrasconn_, stats);
    if (readers_ > 0) {
        read_.statsRead = true;
        read_.statsHandle = hrasconn_;
        read_.stats = ok ? std::optional(stats) : std::nullopt;
    }
    return ok;
}

std::uint32_t Internet::DynDataOr0(const char* valueName) {
    if (readers_ > 0)
        for (const auto& [name, value] : read_.dynData)
            if (name == valueName) return value;
    const std::uint32_t value = os_.DynData(valueName).value_or(0);
    if (readers_ > 0) read_.dynData.emplace_back(valueName, value);
    return value;
}

std::optional<std::uint64_t> SameConnectionDuration(std::int64_t since, std::int64_t seen, std::uint32_t raw,
                                                    std::int64_t tick, bool acrossStarts) {
    if (tick < seen) return std::nullopt;  // the tick count went back: the system has started again
    // A former run's length is stored in whole seconds: its last reading came up to a second later.
    const std::int64_t lastThere = acrossStarts ? seen + 999 : seen;
    // The wraps that put the beginning nearest to the known one.
    const double turns = std::round(static_cast<double>(tick - since - raw) / static_cast<double>(kWrapMs));
    const std::int64_t wraps = turns > 0 ? static_cast<std::int64_t>(std::min(turns, 1e6)) : 0;
    const std::int64_t length = raw + wraps * kWrapMs;
    const std::int64_t begun = tick - length;
    if (begun > lastThere) return std::nullopt;  // made after the known one was last there
    if (wraps > 0 && std::llabs(begun - since) > kLagMs) return std::nullopt;
    if (acrossStarts && begun < since - kLagMs) return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

// Off-line, no dial-up connection goes on: the one counted is forgotten, so that a later one on
// the same handle is never taken for it, whatever beginning its duration tells (one that jumps
// ahead tells a beginning before the old one's last reading).
bool Internet::IsConnected() {
    const bool connected = os_.ConnectedState();
    if (!connected) counted_.reset();
    return connected;
}

bool Internet::FindRasConnection() {
    std::uintptr_t first = 0;  // left alone when no dial-up connection exists
    if (!os_.EnumConnections(first)) return false;
    // None: the one counted has ended, and a later one on the same handle is another, whatever
    // beginning its duration tells. The handle is kept.
    if (first == 0)
        counted_.reset();
    else
        hrasconn_ = first;
    statsReady_ = true;
    read_.statsRead = false;  // a reading of another connection's statistics is not this one's
    return true;
}

// The connection read becomes the counted one: a new one, with a new number, when it is not the
// one counted before.
std::optional<std::uint64_t> Internet::ConnectDuration() {
    const std::int64_t tick = Tick();
    InternetOs::RasStats stats;
    if (!Statistics(stats)) return std::nullopt;
    if (counted_ && counted_->handle == hrasconn_) {
        // A connection whose duration has read 0 so far has not begun to tell its length: whatever
        // it reads now on the same handle is its own, later than the clock (a duration that starts
        // late) or well ahead of it (one that jumps to the hours it has lasted).
        if (!counted_->timed) {
            counted_->seen = tick;
            if (stats.connectDuration > 0) {
                counted_->since = tick - stats.connectDuration;
                counted_->timed = true;
            }
            return stats.connectDuration;
        }
        if (const auto length =
                SameConnectionDuration(counted_->since, counted_->seen, stats.connectDuration, tick, false)) {
            counted_->since = std::min(counted_->since, tick - static_cast<std::int64_t>(*length));
            counted_->seen = tick;
            return length;
        }
    }
    counted_ = Tracked{hrasconn_, tick - stats.connectDuration, tick, ++serials_, stats.connectDuration > 0};
    return stats.connectDuration;
}

std::uint64_t Internet::GetConnectDuration() { return ConnectDuration().value_or(0); }

std::uint32_t Internet::GetBytesSent() {
    InternetOs::RasStats stats;
    if (Statistics(stats)) return stats.bytesXmited;
    return DynDataOr0("Dial-Up Adapter\\BytesXmit");
}

std::uint32_t Internet::GetBytesReceived() {
    InternetOs::RasStats stats;
    if (Statistics(stats)) return stats.bytesRcved;
    return DynDataOr0("Dial-Up Adapter\\BytesRecvd");
}

std::optional<Internet::Identity> Internet::Connection() {
    if (!ConnectDuration()) return std::nullopt;
    return Counted();
}

std::optional<Internet::Identity> Internet::Counted() const {
    if (!counted_) return std::nullopt;
    return Identity{counted_->handle, counted_->since, counted_->serial};
}

bool Internet::Recognise(const Identity& known, std::uint64_t lengthMs, bool untold) {
    if (known.handle != hrasconn_) return false;
    const std::int64_t tick = Tick();
    InternetOs::RasStats stats;
    if (!Statistics(stats)) return false;
    const std::int64_t seen = known.since + static_cast<std::int64_t>(std::min(lengthMs, kLongestMs));
    if (untold && tick >= seen && (stats.connectDuration == 0 || tick - stats.connectDuration <= seen + 999)) {
        const bool timed = stats.connectDuration > 0;
        // Counted already in this run, it keeps its number.
        const bool counted = counted_ && counted_->handle == hrasconn_ &&
                             (timed ? counted_->timed && SameConnectionDuration(counted_->since, counted_->seen,
                                                                                stats.connectDuration, tick, false)
                                    : !counted_->timed);
        counted_ = Tracked{hrasconn_, timed ? std::min(known.since, tick - stats.connectDuration) : known.since, tick,
                           counted ? counted_->serial : ++serials_, timed};
        return true;
    }
    const auto length = SameConnectionDuration(known.since, seen, stats.connectDuration, tick, true);
    if (!length) return false;
    // Counted already in this run, it keeps its number.
    const bool counted = counted_ && counted_->handle == hrasconn_ &&
                         SameConnectionDuration(counted_->since, counted_->seen, stats.connectDuration, tick, false) ==
                             length;
    const std::int64_t begun = tick - static_cast<std::int64_t>(*length);
    counted_ = Tracked{hrasconn_, std::min(known.since, begun), tick, counted ? counted_->serial : ++serials_, true};
    return true;
}

// The fallback already holds bytes per second and is returned as it is.
std::uint32_t Internet::GetConnectSpeed() {
    InternetOs::RasStats stats;
    if (Statistics(stats)) return BitsToBytesRounded(stats.bps);
    return DynDataOr0("Dial-Up Adapter\\ConnectSpeed");
}

}  // namespace core
