#include "core/Internet.h"

namespace core {

namespace {

// Bits to bytes per second, to the nearest whole number with a half going to the even one.
std::uint32_t BitsToBytesRounded(std::uint32_t bps) {
    std::uint32_t bytes = bps / 8;
    const std::uint32_t rest = bps % 8;
    if (rest > 4 || (rest == 4 && (bytes & 1) != 0)) ++bytes;
    return bytes;
}

// Until an enumeration has succeeded the statistics record has no size and the system would
// refuse the request, so it is not made at all.
bool Statistics(InternetOs& os, bool ready, std::uintptr_t handle, InternetOs::RasStats& stats) {
    return ready && os.ConnectionStatistics(handle, stats);
}

std::uint32_t DynDataOr0(InternetOs& os, const char* valueName) { return os.DynData(valueName).value_or(0); }

}  // namespace

bool Internet::IsConnected() { return os_.ConnectedState(); }

bool Internet::FindRasConnection() {
    std::uintptr_t first = hrasconn_;  // kept when no dial-up connection exists
    if (!os_.EnumConnections(first)) return false;
    hrasconn_ = first;
    statsReady_ = true;
    return true;
}

std::uint32_t Internet::GetConnectDuration() {
    InternetOs::RasStats stats;
    return Statistics(os_, statsReady_, hrasconn_, stats) ? stats.connectDuration : 0;
}

std::uint32_t Internet::GetBytesSent() {
    InternetOs::RasStats stats;
    if (Statistics(os_, statsReady_, hrasconn_, stats)) return stats.bytesXmited;
    return DynDataOr0(os_, "Dial-Up Adapter\\BytesXmit");
}

std::uint32_t Internet::GetBytesReceived() {
    InternetOs::RasStats stats;
    if (Statistics(os_, statsReady_, hrasconn_, stats)) return stats.bytesRcved;
    return DynDataOr0(os_, "Dial-Up Adapter\\BytesRecvd");
}

std::optional<Internet::Identity> Internet::Connection() {
    InternetOs::RasStats stats;
    if (!Statistics(os_, statsReady_, hrasconn_, stats)) return std::nullopt;
    return Identity{hrasconn_, static_cast<std::int64_t>(os_.TickCount()) - stats.connectDuration};
}

// The fallback already holds bytes per second and is returned as it is.
std::uint32_t Internet::GetConnectSpeed() {
    InternetOs::RasStats stats;
    if (Statistics(os_, statsReady_, hrasconn_, stats)) return BitsToBytesRounded(stats.bps);
    return DynDataOr0(os_, "Dial-Up Adapter\\ConnectSpeed");
}

}  // namespace core
