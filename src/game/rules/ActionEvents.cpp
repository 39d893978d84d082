/*
 * Keeps one program-wide list of listeners and hands each published event to them directly, before
 * Publish returns. Listen gives out the number that Forget and Listening look up. Nothing here
 * locks, so all calls must come from one thread.
 */
#include "game/rules/ActionEvents.h"

#include <utility>
#include <vector>

namespace {
struct Entry {
    int id;
    ActionEvents::Listener listener;
};
// Created on first use, so a listener can be added even while other static objects are being set
// up.
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
// Numbers start at 1 and Clear does not reset them, so an id from before a Clear does not match a
// listener added later.
int& NextId() {
    static int next = 1;
    return next;
}
}  // namespace

void ActionEvents::Publish(const ActionEvent& event) {
    // A copy: a listener may forget itself while it is told.
    const std::vector<Entry> now = Listeners();
    // Because the copy is walked, a listener forgotten during this round is still called in it,
    // and one added during it first hears the next event.
    for (const Entry& e : now) e.listener(event);
}

int ActionEvents::Listen(Listener listener) {
    const int id = NextId()++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

// An id that is not in the list changes nothing, so forgetting twice, or after Clear, is harmless.
void ActionEvents::Forget(int id) {
    auto& all = Listeners();
    std::erase_if(all, [id](const Entry& e) { return e.id == id; });
}

bool ActionEvents::Listening(int id) {
    for (const Entry& e : Listeners())
        if (e.id == id) return true;
    return false;
}

void ActionEvents::Clear() { Listeners().clear(); }

std::string_view ActionEvents::Name(ActionKind kind) {
    // There is no default case, so compilers that check enum switches can report a kind without a
    // name; "unknown" is left for values outside the enum.
    switch (kind) {
        case ActionKind::BattleStarted: return "battleStarted";
        case ActionKind::BattleWon: return "battleWon";
        case ActionKind::BattleLost: return "battleLost";
        case ActionKind::StageCleared: return "stageCleared";
        case ActionKind::DungeonCleared: return "dungeonCleared";
        case ActionKind::IdleCollected: return "idleCollected";
        case ActionKind::NormalSummon: return "normalSummon";
        case ActionKind::SuperSummon: return "superSummon";
        case ActionKind::TopHeroDrawn: return "topHeroDrawn";
        case ActionKind::HeroLevelUp: return "heroLevelUp";
        case ActionKind::HeroEvolve: return "heroEvolve";
        case ActionKind::HeroWakeUp: return "heroWakeUp";
        case ActionKind::EquipWorn: return "equipWorn";
        case ActionKind::EquipLevelUp: return "equipLevelUp";
        case ActionKind::EquipStarUp: return "equipStarUp";
        case ActionKind::MarketBought: return "marketBought";
        case ActionKind::MarketRefreshed: return "marketRefreshed";
        case ActionKind::DungeonAttemptsBought: return "dungeonAttemptsBought";
        case ActionKind::PackCredited: return "packCredited";
        case ActionKind::CurrencyEarned: return "currencyEarned";
        case ActionKind::CurrencySpent: return "currencySpent";
    }
    return "unknown";
}
