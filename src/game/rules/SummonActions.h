#pragma once
// The summon itself: a single draw (free once its kind's timer has run out, else paid) or a
// ten-fold draw (always paid), in diamonds at Constant's price of the kind and count. A draw is
// one commit: the timer or the diamonds, every hero and piece granted, the advanced summon's
// guarantee count (User.superSummonMisses, SummonUtils::RecruitHeroWithPity) and the line of the
// draw history are written together or not at all.
#include <cstdint>
#include <vector>

#include "game/rules/ActionOutcome.h"
#include "game/rules/GetThingItem.h"
#include "game/rules/RandGroupItem.h"
#include "game/rules/SummonType.h"

class SummonActions {
public:
    // The two counts a draw can have.
    static constexpr std::int32_t kOne = 1;
    static constexpr std::int32_t kTen = 10;

    // Diamonds a paid draw of `times` costs.
    static std::int32_t Cost(SummonType type, std::int32_t times);
    // True when the single draw of the kind is free now: its timer has run out.
    static bool FreeNow(SummonType type);

    struct Drawn {
        std::vector<GetThingItem> things;  // granted, in draw order (for the cards)
        bool free = false;                 // the free single draw was used
        std::int32_t diamond = 0;          // diamonds paid, 0 for the free draw
    };
    // Refused, in this order: a count other than 1 or 10 (silently); a group that can give
    // nothing (the empty pool tip: no price is taken for nothing); too few diamonds for a paid
    // draw (the shortage tip). `group` is the group the screen publishes its odds from.
    static ActionOutcome CanSummon(SummonType type, std::int32_t times, const RandGroupItem& group);
    static Outcome<Drawn> Summon(SummonType type, std::int32_t times, const RandGroupItem& group);
    // The same on the kind's own group (SummonUtils::BuildGroup).
    static ActionOutcome CanSummon(SummonType type, std::int32_t times);
    static Outcome<Drawn> Summon(SummonType type, std::int32_t times);

    // The tip of a group that can give nothing.
    static std::string EmptyPoolTip();
};
