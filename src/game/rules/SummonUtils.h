#pragma once
// Hero summons: weighted picks from a draw group. A hero not yet owned joins the roster; one
// already owned turns into Constant.herodecompose of its pieces.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/GetThingItem.h"
#include "game/rules/RandGroupItem.h"

class SummonUtils {
public:
    // One entry picked by weight from the engine's random generator, or none.
    static std::optional<RandItem> GetRandDrop(const RandGroupItem& groupItem);
    // The entry that the draw `r` (0 <= r < totalWeight) lands on: the first whose running sum
    // of weights exceeds r; none when no sum does.
    static std::optional<RandItem> PickDrop(const RandGroupItem& groupItem, std::int32_t r);
    static bool IsExistHeroId(std::int32_t heroId);
    // `times` draws, granted at once; one line per draw that found an entry, in draw order.
    // consumeDiamond is the price the caller charged; it is not used here.
    static std::vector<GetThingItem> RecruitHero(const RandGroupItem& groupItem, std::int32_t consumeDiamond,
                                                 std::int32_t times);
};
