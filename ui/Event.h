// An event several handlers join: a window announces a moment of its own (its start, its quit,
// a jump of a value it holds) and each behaviour that has a step there joins it, without the
// window knowing who they are.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace ui {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // A handler stays joined as long as the event lives: join from something that lives as long.
    void Join(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    // Runs the handlers in the order they joined. One joined while the event runs waits for the
    // next time (a deque keeps the running handler in place meanwhile).
    void Raise(Args... args) const {
        for (std::size_t i = 0, n = handlers_.size(); i < n; ++i) handlers_[i](args...);
    }
    bool Empty() const { return handlers_.empty(); }

private:
    std::deque<Handler> handlers_;
};

}  // namespace ui
