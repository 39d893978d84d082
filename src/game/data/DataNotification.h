#pragma once
// The registry through which the save store tells open views that a kind of player record has
// changed. Keyed by the record's type name ("User", "Hero", ...), separate from the scene-level
// bus. Three channels with the same mechanics: written, about to change, deleted; only the first
// has senders. Callbacks are delegates compared by (object, method); duplicates are kept.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"

class Params;

using DataChangeCallback = engine::Delegate<const std::string&>;
using DataBeforeChangeCallback = engine::Delegate<const std::string&, const Params*>;
using DataDeleteCallback = engine::Delegate<const std::string&, std::int64_t>;

class DataNotification {
public:
    template <typename Callback>
    using CallbackMap = std::map<std::string, std::vector<Callback>, std::less<>>;

    // The one registry, made empty on first use.
    static DataNotification& Inst();
    // Drops the registry; the next Inst() makes a fresh one (a restart of the game).
    static void Reset();

    // Appends the callback to the list of every name, in order, with no check for duplicates.
    void AddObservers(const std::vector<std::string>& dataTypes, const DataChangeCallback& action);
    void AddBeforeChangeObservers(const std::vector<std::string>& dataTypes, const DataBeforeChangeCallback& action);
    void AddDeleteNotObservers(const std::vector<std::string>& dataTypes, const DataDeleteCallback& action);

    // Removes the first equal callback from every name's list; names left empty are dropped.
    void RemoveObserver(const DataChangeCallback& action);
    void RemoveBeforeChangeObserver(const DataBeforeChangeCallback& action);
    void RemoveDeleteObserver(const DataDeleteCallback& action);

    // Calls every callback of the name on a copy of its list: a callback that adds or removes
    // callbacks changes the next dispatch only.
    void SendDataChange(std::string_view dataType);
    void SendBeforeDataChange(std::string_view dataType, const Params* params);
    void SendDataDelete(std::string_view dataType, std::int64_t id);

    const CallbackMap<DataChangeCallback>& notifyMap() const { return notifyMap_; }
    const CallbackMap<DataBeforeChangeCallback>& beforeChangeMap() const { return beforeChangeMap_; }
    const CallbackMap<DataDeleteCallback>& deleteNotMap() const { return deleteNotMap_; }

private:
    CallbackMap<DataChangeCallback> notifyMap_;
    CallbackMap<DataBeforeChangeCallback> beforeChangeMap_;
    CallbackMap<DataDeleteCallback> deleteNotMap_;
};
