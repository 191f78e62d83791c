// A virtual timer loop: fires the timers of forms as virtual time advances, deterministically.
// It attaches itself as the peer of each timer it watches, so enabling a timer or changing its
// interval restarts its count as a real timer would.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/Controls.h"

namespace ui {

class TimerLoop {
public:
    TimerLoop();
    ~TimerLoop();
    TimerLoop(const TimerLoop&) = delete;
    TimerLoop& operator=(const TimerLoop&) = delete;

    void Watch(Timer& timer);
    void WatchAll(Form& form);  // every timer of the form

    std::int64_t Now() const { return now_; }
    // Advances virtual time by ms, firing every due tick in time order (ties in watch order).
    // A timer fires at most once per millisecond, as an interval-1 timer does.
    void Advance(std::int64_t ms);

private:
    struct Watched;
    std::vector<std::unique_ptr<Watched>> timers_;
    std::int64_t now_ = 0;
};

}  // namespace ui
