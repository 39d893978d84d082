#pragma once
// Where the player can act now: each answer is built on the queries beside the actions, so a
// red dot shows exactly where a tap would be done rather than refused. Plain reads: nothing is
// changed, nothing is shown.
#include <array>
#include <cstdint>
#include <tuple>

#include "game/rules/BattleType.h"
#include "game/rules/EQUIP_TYPE.h"

class RedDots {
public:
    // The best unworn piece of each slot (index 1 to 4), ranked as the piece list ranks them:
    // quality, then level, then star. Id 0 where the slot has no spare.
    struct Spares {
        using Rank = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
        std::array<std::int32_t, 5> best{};
        std::array<Rank, 5> rank{};
    };
    static Spares ReadSpares();

    static bool LevelUp(std::int32_t heroRowId);
    static bool Evolve(std::int32_t heroRowId);
    static bool WakeUp(std::int32_t heroRowId);
    // An empty slot, or one whose piece a spare betters, with a spare the hero can wear there.
    static bool EquipSlot(std::int32_t heroRowId, EQUIP_TYPE slot, const Spares& spares);
    // The hero's card: any of the above.
    static bool Hero(std::int32_t heroRowId, const Spares& spares);

    // A dungeon with challenges left today (or a refill due, which gives them).
    static bool Dungeon(BattleType type);
    // A refresh of the market that costs nothing.
    static bool FreeRefresh();
    // Idle rewards worth collecting: an hour or more, as the collect button's badge says.
    static bool IdleReady();

    struct Tabs {
        bool adventure = false;
        bool hero = false;
        bool market = false;
        bool lesson = false;
        bool summon = false;
    };
    // A daily task to claim or an activity chest to open.
    static bool Tasks();
    // An achievement reached and not yet claimed (the achievements button).
    static bool Achievements();

    // The bottom tabs: something inside each can be done.
    static Tabs ReadTabs();
    static bool HeroTab();
    static bool LessonTab();
    static bool SummonTab();
};
