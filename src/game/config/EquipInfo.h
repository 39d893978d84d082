#pragma once
// An equipment piece (file "EquipInfo", keyed by equipment id).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class EquipInfo : public BaseConfig {
public:
    EquipInfo();
    EquipInfo(const Json* base, const Json* overlay);

    std::string id;  // equipment id, also its item id
    std::string name;  // display name
    std::string quality;  // "green", "blue", "purple" or "orange"
    float qualityValue = 0.0f;  // multiplier of the level bonus
    std::int32_t equipType = 0;  // slot 1 to 4 on a hero
};

}  // namespace config
