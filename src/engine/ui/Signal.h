#pragma once
// An event's handlers. A handler is either a delegate (object + method, so it can be removed by
// building the same delegate again) or a function, removed by the handle Add returned.
// Handlers may add or remove handlers, or dispose the sender, while the event is being called.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/EventContext.h"

namespace engine::ui {

class Signal {
public:
    using Handle = uint64_t;
    using Fn = std::function<void(EventContext&)>;
    using Fn0 = std::function<void()>;

    Handle Add(Fn fn);
    Handle Add(Fn0 fn);
    // A delegate already present is not added twice.
    Handle Add(Delegate<EventContext&> d);
    Handle Add(Delegate<> d);

    // Replaces every handler by this one.
    template <typename H>
    Handle Set(H&& handler) {
        Clear();
        return Add(std::forward<H>(handler));
    }

    void Remove(Handle h);
    void Remove(const Delegate<EventContext&>& d);
    void Remove(const Delegate<>& d);
    void Clear();

    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }
    bool Has(const Delegate<EventContext&>& d) const;
    bool Has(const Delegate<>& d) const;

    void Call(EventContext& ctx) const;
    void Call() const;

private:
    struct Handler {
        Handle id = 0;
        Fn fn;
        Fn0 fn0;
        Delegate<EventContext&> d1;
        Delegate<> d0;
    };
    Handle Push(Handler h);
    std::vector<Handler> handlers_;
    Handle next_ = 1;
};

}  // namespace engine::ui
