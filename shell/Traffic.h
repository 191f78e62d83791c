// The once-a-second traffic display: bytes sent and received, the speeds over the last second,
// the line speed, and the connect duration that the monitor turns into the session length.
#pragma once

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

private:
    core::Form1& form1_;
};

}  // namespace shell
