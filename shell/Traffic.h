// The once-a-second traffic display: bytes sent and received, the speeds over the last second,
// the line speed, and the connect duration that the monitor turns into the session length.
#pragma once

#include <cstdint>

#include "core/Form1.h"

namespace shell {

// The patterns of the figures.
inline constexpr const char* kCountPattern = "### ### ### ###";
inline constexpr const char* kSpeedPattern = "### ##0.0 Kb/s";
inline constexpr const char* kLinePattern = "### ### ### Kb/s";
inline constexpr const char* kMegabitPattern = "### ### Mbits/s";
inline constexpr const char* kNoSpeed = "0 Kb/s";

class Traffic {
public:
    // Runs Timer4_Timer on each tick of form1.Timer4.
    explicit Traffic(core::Form1& form1);
    Traffic(const Traffic&) = delete;
    Traffic& operator=(const Traffic&) = delete;

    void Timer4_Timer();

    // The figures of the last tick, which the next one measures its speeds against: the bytes
    // received and sent, and the connect duration in milliseconds. Zero before the first tick.
    struct Reading {
        std::int64_t received = 0;
        std::int64_t sent = 0;
        std::int64_t duration = 0;
    };
    const Reading& LastReading() const { return last_; }

private:
    core::Form1& form1_;
    Reading last_;
};

}  // namespace shell
