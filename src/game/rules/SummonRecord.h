#pragma once
// One draw of the summon history: when, which kind, how many picks, the diamonds paid and what
// came out, in draw order.
#include <cstdint>
#include <vector>

#include "game/rules/GetThingItem.h"
#include "game/rules/SummonType.h"

struct SummonRecord {
    std::int64_t time = 0;  // seconds on the GameUtils::NowUtc time line
    SummonType summonType = SummonType::NorMal;
    std::int32_t times = 1;    // 1 or 10
    std::int32_t diamond = 0;  // 0 for the free draw
    std::vector<GetThingItem> things;

    bool operator==(const SummonRecord&) const = default;
};
