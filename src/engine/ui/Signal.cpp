/*
 * Keeps an ordered list of callbacks and runs them in the order they were added. Each form of Add
 * fills one slot of a Handler, and Push gives it an id counted from 1, which leaves 0 to mean that
 * nothing was added. Call takes the ids first and looks each one up again before running it, so
 * the list may change between two handlers.
 */
#include "engine/ui/Signal.h"

#include <algorithm>

namespace engine::ui {

Signal::Handle Signal::Push(Handler h) {
    // The counter is not reset by Clear, so an old handle can't match a handler added later.
    h.id = next_++;
    handlers_.push_back(std::move(h));
    return handlers_.back().id;
}

Signal::Handle Signal::Add(Fn fn) {
    if (!fn) return 0;
    Handler h;
    h.fn = std::move(fn);
    return Push(std::move(h));
}

Signal::Handle Signal::Add(Fn0 fn) {
    if (!fn) return 0;
    Handler h;
    h.fn0 = std::move(fn);
    return Push(std::move(h));
}

Signal::Handle Signal::Add(Delegate<EventContext&> d) {
    if (!d) return 0;
    // A repeated delegate returns the existing id, so a single Remove undoes any number of equal
    // Adds.
    for (auto& h : handlers_)
        if (h.d1 && h.d1 == d) return h.id;
    Handler h;
    h.d1 = d;
    return Push(std::move(h));
}

Signal::Handle Signal::Add(Delegate<> d) {
    if (!d) return 0;
    for (auto& h : handlers_)
        if (h.d0 && h.d0 == d) return h.id;
    Handler h;
    h.d0 = d;
    return Push(std::move(h));
}

void Signal::Remove(Handle id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}
void Signal::Remove(const Delegate<EventContext&>& d) {
    std::erase_if(handlers_, [&d](const Handler& h) { return h.d1 && h.d1 == d; });
}
void Signal::Remove(const Delegate<>& d) {
    std::erase_if(handlers_, [&d](const Handler& h) { return h.d0 && h.d0 == d; });
}
void Signal::Clear() { handlers_.clear(); }

bool Signal::Has(const Delegate<EventContext&>& d) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&d](const Handler& h) { return h.d1 && h.d1 == d; });
}
bool Signal::Has(const Delegate<>& d) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&d](const Handler& h) { return h.d0 && h.d0 == d; });
}

void Signal::Call(EventContext& ctx) const {
    if (handlers_.empty()) return;
    // A handler may change the list (or destroy the owner's other handlers), so walk the ids
    // that were present at the start and run each one only if it is still registered.
    Handle ids[8];
    // Up to eight ids fit the stack array; the vector allocates only for longer lists.
    std::vector<Handle> many;
    Handle* list = ids;
    size_t n = handlers_.size();
    if (n > 8) {
        many.resize(n);
        list = many.data();
    }
    for (size_t i = 0; i < n; ++i) list[i] = handlers_[i].id;
    for (size_t i = 0; i < n; ++i) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [id = list[i]](const Handler& h) { return h.id == id; });
        // Removed by an earlier handler during this call. One added during the call isn't in the
        // ids and first runs at the next call.
        if (it == handlers_.end()) continue;
        Handler h = *it;  // the copy keeps the callable alive if it removes itself
        if (h.fn) h.fn(ctx);
        else if (h.fn0) h.fn0();
        else if (h.d1) h.d1(ctx);
        else if (h.d0) h.d0();
    }
}

void Signal::Call() const {
    EventContext ctx;
    Call(ctx);
}

}  // namespace engine::ui
