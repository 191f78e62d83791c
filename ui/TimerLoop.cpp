/*
 * Keeps a due time for each watched timer, and Advance repeatedly fires the earliest one until
 * none falls within the span.
 */
#include "ui/TimerLoop.h"

#include <algorithm>

#include "ui/Form.h"

namespace ui {

struct TimerLoop::Watched : ControlPeer {
    Watched(TimerLoop& l, Timer& t) : loop(l), timer(t) { Restart(); }
    void Changed(Prop what) override {
        if (what == Prop::Enabled || what == Prop::Interval) Restart();
    }
    void Restart() { due = loop.now_ + std::max(1, timer.Interval()); }
    bool Armed() const { return timer.Enabled() && timer.Interval() > 0; }

    TimerLoop& loop;
    Timer& timer;
    std::int64_t due = 0;
};

TimerLoop::TimerLoop() = default;

TimerLoop::~TimerLoop() {
    for (auto& w : timers_)
        if (w->timer.peer == w.get()) w->timer.peer = nullptr;
}

void TimerLoop::Watch(Timer& timer) {
    // Held by pointer, so the address given to timer.peer stays valid when the vector grows.
    timers_.push_back(std::make_unique<Watched>(*this, timer));
    timer.peer = timers_.back().get();
}

void TimerLoop::WatchAll(Form& form) {
    for (Control* c : form.Controls())
        if (c->GetKind() == Kind::Timer) Watch(static_cast<Timer&>(*c));
}

void TimerLoop::Advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    for (;;) {
        Watched* next = nullptr;
        for (auto& w : timers_)
            if (w->Armed() && w->due <= end && (!next || w->due < next->due)) next = w.get();
        if (!next) break;
        now_ = std::max(now_, next->due);
        // Set before the handler runs, so a restart made by the handler stands. With interval 400,
        // Advance(1000) from 0 fires at 400 and 800, leaving 1200 due.
        next->due = now_ + std::max(1, next->timer.Interval());
        next->timer.RaiseTimer();
    }
    now_ = end;
}

}  // namespace ui
