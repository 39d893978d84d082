#pragma once
// Price of buying dungeon attempts (file "DungeonBuy"); loaded, read by no rule.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class DungeonBuy : public BaseConfig {
public:
    DungeonBuy();
    DungeonBuy(const Json* base, const Json* overlay);

    float times = 0.0f;  // purchase number
    std::string costID;  // item id paid
    std::int32_t num = 0;  // amount paid
};

}  // namespace config
