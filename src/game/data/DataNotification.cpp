/*
 * Keeps callbacks in three maps from type name to list, and serves them all with the same
 * templates for adding, removing and sending. The maps live in one registry that is built on
 * demand and can be dropped. A send runs synchronously, in the order the callbacks were added.
 * Nothing is queued, so a change sent before an observer is added never reaches it.
 */
#include "game/data/DataNotification.h"

#include <algorithm>
#include <memory>

namespace {

// Holds a pointer rather than the registry itself, so that Reset() can destroy it and Inst() build
// another.
std::unique_ptr<DataNotification>& Instance() {
    static std::unique_ptr<DataNotification> instance;
    return instance;
}

template <typename Callback>
void Add(DataNotification::CallbackMap<Callback>& map, const std::vector<std::string>& dataTypes,
         const Callback& action) {
    for (const auto& dataType : dataTypes) map[dataType].push_back(action);
}

// Takes out one occurrence per name: a callback added twice under "Hero" still gets called once
// after the first removal.
template <typename Callback>
void Remove(DataNotification::CallbackMap<Callback>& map, const Callback& action) {
    for (auto it = map.begin(); it != map.end();) {
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), action);
        if (found != list.end()) list.erase(found);
        // erase() hands back the following entry; stepping on from the erased one would use an
        // invalid iterator.
        it = list.empty() ? map.erase(it) : std::next(it);
    }
}

template <typename Callback, typename... Args>
void Send(const DataNotification::CallbackMap<Callback>& map, std::string_view dataType, Args... args) {
    auto it = map.find(dataType);
    if (it == map.end() || it->second.empty()) return;
    // Copies: callbacks may change the map, or reset the registry, while we call them.
    const std::vector<Callback> callbacks = it->second;
    // Owned text, since the callbacks take a std::string and the caller's view might not outlive
    // what they do. From here on only locals are used, because a reset inside a callback destroys
    // `map` and `it`.
    const std::string name(dataType);
    for (const auto& callback : callbacks) callback(name, args...);
}

}  // namespace

DataNotification& DataNotification::Inst() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<DataNotification>();
    return *instance;
}

// References obtained from Inst() dangle after this, and observers have to be added again.
void DataNotification::Reset() { Instance().reset(); }

void DataNotification::AddObservers(const std::vector<std::string>& dataTypes, const DataChangeCallback& action) {
    Add(notifyMap_, dataTypes, action);
}

void DataNotification::AddBeforeChangeObservers(const std::vector<std::string>& dataTypes,
                                                const DataBeforeChangeCallback& action) {
    Add(beforeChangeMap_, dataTypes, action);
}

void DataNotification::AddDeleteNotObservers(const std::vector<std::string>& dataTypes,
                                             const DataDeleteCallback& action) {
    Add(deleteNotMap_, dataTypes, action);
}

void DataNotification::RemoveObserver(const DataChangeCallback& action) { Remove(notifyMap_, action); }

void DataNotification::RemoveBeforeChangeObserver(const DataBeforeChangeCallback& action) {
    Remove(beforeChangeMap_, action);
}

void DataNotification::RemoveDeleteObserver(const DataDeleteCallback& action) { Remove(deleteNotMap_, action); }

void DataNotification::SendDataChange(std::string_view dataType) { Send(notifyMap_, dataType); }

void DataNotification::SendBeforeDataChange(std::string_view dataType, const Params* params) {
    Send(beforeChangeMap_, dataType, params);
}

void DataNotification::SendDataDelete(std::string_view dataType, std::int64_t id) {
    Send(deleteNotMap_, dataType, id);
}
