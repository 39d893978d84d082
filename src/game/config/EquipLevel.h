#pragma once
// One equipment level (file "EquipLevel", keyed by level); the highest id is the level cap.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class EquipLevel : public BaseConfig {
public:
    EquipLevel();
    EquipLevel(const Json* base, const Json* overlay);

    std::int32_t id = 0;  // equipment level
    std::string costID;  // item paid to level up from here
    std::int32_t num = 0;  // amount paid
    std::int32_t attack = 0;  // attack bonus, times the piece's qualityValue
    std::int32_t hp = 0;  // hit-point bonus, times qualityValue
};

}  // namespace config
