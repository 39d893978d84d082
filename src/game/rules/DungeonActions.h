#pragma once
// Buying one more challenge of a daily dungeon for LessonDungeon::kChallengePrice diamonds. The
// challenges are counted per kind of dungeon, whatever level is shown, so the kind is all the
// purchase needs. One commit: the diamonds and the challenge are one save of the User record.
#include <cstdint>

#include "game/rules/ActionOutcome.h"
#include "game/rules/BattleType.h"

class DungeonActions {
public:
    struct Bought {
        std::int32_t surplusNum = 0;  // challenges left in the kind after the purchase
    };
    // Refused, in this order: a stage rather than a dungeon (silently); too few diamonds (the
    // shortage tip).
    static ActionOutcome CanBuyAttempts(BattleType type);
    static Outcome<Bought> BuyAttempts(BattleType type);
};
