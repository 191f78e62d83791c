// The line's state: whether the computer is on-line, as the 1 ms tick's probe last answered.
// Label4 shows it; the monitor hears its changes (a session opens on-line and ends off-line).
#pragma once

#include <optional>

#include "ui/Event.h"

namespace core {

class Line {
public:
    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // None until the first probe.
    std::optional<bool> Online() const { return online_; }
    // Changed follows a change only: the tick sets it every millisecond, and the same answer
    // costs a comparison.
    void Set(bool online) {
        if (online_ == online) return;
        online_ = online;
        Changed.Raise();
    }

    ui::Event<> Changed;

private:
    std::optional<bool> online_;
};

}  // namespace core
