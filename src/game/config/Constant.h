#pragma once
// Game-wide constants (file "Constant", one object).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Constant : public BaseConfig {
public:
    Constant();
    Constant(const Json* base, const Json* overlay);

    float dungeonFreeTimes = 0.0f;  // unused: dungeons have a fixed two attempts a day
    std::int32_t normalSummonFreeTime = 0;  // seconds between free normal summons
    std::int32_t HighSummonFreeTime = 0;  // seconds between free advanced summons
    std::int32_t oneNormalSummonCost = 0;  // diamonds for one normal summon
    std::int32_t tenNormalSummonCost = 0;  // diamonds for ten normal summons
    std::int32_t oneHighSummonCost = 0;  // diamonds for one advanced summon
    std::int32_t tenHighSummonCost = 0;  // diamonds for ten advanced summons
    std::int32_t herodecompose = 0;  // hero pieces given instead of a hero already owned
    std::string initHeroId;  // starting hero and starting head icon
    std::string initLessonId;  // stage a new player starts on
    std::string diamondId;  // item id under which bought diamonds are shown
    std::int32_t firstEvolveLevel = 0;  // level cap of a newly gained hero
    std::int32_t attackFightParm = 0;  // weight of attack in the power figure
    std::int32_t hpFightParm = 0;  // weight of hit points in the power figure
    std::int32_t armorFightParm = 0;  // weight of armour in the power figure
    std::int32_t MaxbenefitTime = 0;  // cap of accumulated idle time, in hours
    // Advanced draws in a row without a hero of the top quality after which the next card is
    // drawn from that quality alone; 0 or less: no guarantee.
    std::int32_t superSummonPity = 0;
};

}  // namespace config
