#pragma once
// The ways a hero is raised: one level for the costs of its level, an evolve that moves its
// evolve gate on for the costs of the present stage, and a wake-up, one more star for its
// pieces, which lifts its level cap. Each is one commit and answers with what it changed or the
// first check that refused it; the query beside each runs the same checks in the same order
// without acting.
//
// Three limits decide what a hero may do next:
//   evolve gate = its evolveLevel: it must evolve there before it levels on;
//   star cap    = the level of its wake-up row at its star count (0 without rows);
//   top level   = the highest level of its wake-up rows.
// heroUpType says which applies: TYPE_LEVEL, TYPE_EVOLVE at the gate, TYPE_FULL at the top.
#include <cstdint>
#include <string>

#include "game/data/HERO_UP_TYPE.h"
#include "game/rules/ActionOutcome.h"

namespace data {
class Hero;
}

class HeroActions {
public:
    // The limits above, read from the tables for the hero as it is now.
    static std::int32_t StarCap(const data::Hero& hero);
    static std::int32_t TopLevel(const data::Hero& hero);
    // The gate after evolving: the first stage of the table, in table order, above the present
    // gate; past the last stage, the top level.
    static std::int32_t NextEvolveLevel(const data::Hero& hero);

    // A hero's values as the panel shows them (HeroUtils, equipment included), read before and
    // after an action so the screen can say what rose.
    struct Values {
        std::int32_t attack = 0;
        std::int32_t hp = 0;
        std::int32_t armor = 0;
        std::int32_t power = 0;
        bool operator==(const Values&) const = default;
    };
    static Values ValuesOf(std::int32_t heroId);

    struct LevelUpChange {
        std::int32_t levelBefore = 0;
        std::int32_t levelAfter = 0;
        data::HERO_UP_TYPE heroUpType{};  // TYPE_EVOLVE at the gate, TYPE_FULL at the top level
        Values before, after;
    };
    // One level for both costs of the HeroLevel row of the present level (the first cost first).
    // Refused, in this order: no hero with row id `heroId` (silent); at the evolve gate (silent:
    // it must evolve first); at the top level (Tips.heroLevelMax); at the star cap
    // (Tips.starUpUpgrade); short of the first cost, then of the second (the shortage tip).
    static Outcome<LevelUpChange> LevelUp(std::int32_t heroId);
    static ActionOutcome CanLevelUp(std::int32_t heroId);

    struct EvolveChange {
        std::int32_t gateBefore = 0;
        std::int32_t gateAfter = 0;
        std::string costId1;
        std::int32_t costNum1 = 0;
        std::string costId2;
        std::int32_t costNum2 = 0;
        Values before, after;
    };
    // The next gate for both costs of the HeroEvolve row of the present gate; heroUpType goes
    // back to TYPE_LEVEL. Refused, in this order: no such hero (silent); a gate at the top level
    // or at the star cap, where the panel offers no evolve (silent: a star first); short of the
    // first cost, then of the second (the shortage tip). Both costs are tested before either is
    // spent.
    static Outcome<EvolveChange> Evolve(std::int32_t heroId);
    static ActionOutcome CanEvolve(std::int32_t heroId);

    struct WakeUpChange {
        std::int32_t starBefore = 0;
        std::int32_t starAfter = 0;
        std::int32_t levelCap = 0;  // the star cap the new star gives
        std::string pieceId;        // the pieces spent
        std::int32_t piecesSpent = 0;
    };
    // One more star for the pieces its wake-up row names; heroUpType is left as it was.
    // Refused, in this order: no such hero (silent); no further wake-up row
    // (Tips.heroStarMax); a negative count in the row (silent: nothing is spent); short of the
    // pieces (the shortage tip).
    static Outcome<WakeUpChange> WakeUp(std::int32_t heroId);
    static ActionOutcome CanWakeUp(std::int32_t heroId);
};
