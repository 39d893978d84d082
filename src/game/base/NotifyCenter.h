#pragma once
// The process-wide publish/subscribe bus for scene-level events. Senders and receivers never
// know each other. Observers are delegates compared by (object, method), so a delegate built
// afresh for the same pair removes the registered one.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/base/NotifyType.h"

class Params;

using NotifyCallback = engine::Delegate<const Params*>;

class NotifyCenter {
public:
    // The one bus, made with an empty map on first use.
    static NotifyCenter& GlobalCenter();
    // Drops the bus; the next GlobalCenter() makes a fresh one (a restart of the game).
    static void Reset();

    // Appends the callback to the type's list unless an equal one is already there.
    void AddObserver(NotifyType type, const NotifyCallback& callback);
    // Removes the first equal callback from every type's list; types left empty are dropped.
    void RemoveObserver(const NotifyCallback& callback);
    // Drops the type and its whole list.
    void ClearObservers(NotifyType type);
    // Calls every observer of the type, in registration order, on a copy of the list: a
    // callback that adds or removes observers changes the next dispatch only.
    void SendNotifiaction(NotifyType type, const Params* params = nullptr);
    void SendNotifiaction(NotifyType type, const Params& params) { SendNotifiaction(type, &params); }

    const std::map<NotifyType, std::vector<NotifyCallback>>& notifyMap() const { return notifyMap_; }

private:
    std::map<NotifyType, std::vector<NotifyCallback>> notifyMap_;
};
