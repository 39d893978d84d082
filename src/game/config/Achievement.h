#pragma once
// A lifetime milestone (file "Achievement"): what it counts, how far, and its one-time reward.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Achievement : public BaseConfig {
public:
    Achievement();
    Achievement(const Json* base, const Json* overlay);

    std::string id;
    std::string kind;  // what is counted: stagesCleared, heroesOwned, topHeroOwned, playerLevel, ...
    std::int32_t target = 0;  // the count that reaches it
    std::string rewards;  // "thingId:number" pairs joined by commas
    std::int32_t order = 0;  // place in the window
    std::string name;  // what it asks, in words
};

}  // namespace config
