// EventSignal: a list of handlers for one event of an outside service. Handlers run in
// the order they were subscribed; a handler subscribed while the event is raised runs
// from the next raise on. Nothing is unsubscribed: a handler that must stop guards itself.
// Handlers are called where they are kept (a deque: subscribing never moves the others),
// so raising an event copies none of them.
#pragma once

#include <deque>
#include <functional>

namespace services
{
template <class... Args>
class EventSignal
{
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    size_t HandlerCount() const { return handlers_.size(); }

    void Raise(Args... args) const
    {
        // Index loop over the count at entry: a handler may subscribe another.
        for (size_t i = 0, count = handlers_.size(); i < count; ++i)
            handlers_[i](args...);
    }

private:
    std::deque<Handler> handlers_;
};
} // namespace services
