/*
 * Keeps one table from event type to an ordered list of delegates and calls a type's list on
 * dispatch. The bus is built on first access and destroyed by Reset, so a reference taken from
 * GlobalCenter must not be kept across a Reset. Dispatch reads the table once, before the first
 * callback, and from then on uses only its own copy.
 */
#include "game/base/NotifyCenter.h"

#include <algorithm>

namespace {
std::unique_ptr<NotifyCenter>& Instance() {
    static std::unique_ptr<NotifyCenter> instance;
    return instance;
}
}  // namespace

NotifyCenter& NotifyCenter::GlobalCenter() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<NotifyCenter>();
    return *instance;
}

void NotifyCenter::Reset() { Instance().reset(); }

void NotifyCenter::AddObserver(NotifyType type, const NotifyCallback& callback) {
    auto& list = notifyMap_[type];
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void NotifyCenter::RemoveObserver(const NotifyCallback& callback) {
    for (auto it = notifyMap_.begin(); it != notifyMap_.end();) {
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), callback);
        if (found != list.end()) list.erase(found);
        // Erasing a map entry invalidates its iterator, so the loop goes on from the one erase
        // returns.
        it = list.empty() ? notifyMap_.erase(it) : std::next(it);
    }
}

void NotifyCenter::ClearObservers(NotifyType type) { notifyMap_.erase(type); }

void NotifyCenter::SendNotifiaction(NotifyType type, const Params* params) {
    auto it = notifyMap_.find(type);
    if (it == notifyMap_.end()) return;
    // A copy: observers may change the map, or even reset the bus, while we call them.
    const std::vector<NotifyCallback> callbacks = it->second;
    for (const auto& callback : callbacks) callback(params);
}
