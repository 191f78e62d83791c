// The main window's clock: the date and time in the user's formats, as the tick took it. Label6
// shows it; the board's records and the running session's end are stamped with it, and the
// report and the plan's tip take their now from it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Event.h"

namespace core {

class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Empty before the first tick.
    const std::string& Text() const { return text_; }
    // Changes with every change of the text.
    std::uint64_t Serial() const { return serial_; }
    // Changed follows, unless it is the text already held (the same second): the 1 ms tick then
    // neither copies nor allocates.
    void Set(const std::string& text) {
        if (text == text_) return;
        text_ = text;
        ++serial_;
        Changed.Raise();
    }

    ui::Event<> Changed;

private:
    std::string text_;
    std::uint64_t serial_ = 0;
};

}  // namespace core
