#pragma once
// What a player action did, told to whoever keeps count of it (statistics, daily tasks,
// achievements, the first-minutes guide). An action publishes its event after its changes and
// before its commit closes, so what a listener saves joins the action's own commit; a refused
// commit rolls the listener's records back with the action's. Listeners run in the order they
// were added and must not start actions of their own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

enum class ActionKind {
    BattleStarted,  // a line-up fielded for a battle of any kind
    BattleWon,  // detail: the battle type's number; amount: fallen of the player's side
    BattleLost,
    StageCleared,  // detail: the stage's id
    DungeonCleared,  // detail: the battle type's number
    IdleCollected,  // amount: seconds of absence collected
    NormalSummon,  // amount: cards drawn
    SuperSummon,  // amount: cards drawn
    TopHeroDrawn,  // amount: top-quality heroes among the cards
    HeroLevelUp,
    HeroEvolve,
    HeroWakeUp,
    EquipWorn,
    EquipLevelUp,
    EquipStarUp,
    MarketBought,
    MarketRefreshed,
    DungeonAttemptsBought,
    PackCredited,  // amount: diamonds credited
    CurrencyEarned,  // detail: the thing id (diamonds or gold); amount: what the account played gained
    CurrencySpent,  // detail: the thing id (diamonds or gold); amount: what it paid
};

struct ActionEvent {
    ActionEvent(ActionKind k, std::int64_t a = 1, std::string d = {}) : kind(k), amount(a), detail(std::move(d)) {}
    ActionKind kind;
    std::int64_t amount;
    std::string detail;
};

class ActionEvents {
public:
    using Listener = std::function<void(const ActionEvent&)>;
    // Tells every listener, in order.
    static void Publish(const ActionEvent& event);
    // Adds a listener; the number given back forgets it again.
    static int Listen(Listener listener);
    static void Forget(int id);
    // True while the listener `id` is there (Clear forgets every one).
    static bool Listening(int id);
    // Every listener forgotten (a restart of the game, a test's fresh start).
    static void Clear();
    // The kind's stable name in lowerCamelCase ("battleWon"), as tables and the driver write it.
    static std::string_view Name(ActionKind kind);
};
