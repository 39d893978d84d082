#pragma once
// One star of an equipment piece (file "EquipStar", lists keyed by equipment id, entry s for star s).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class EquipStar : public BaseConfig {
public:
    EquipStar();
    EquipStar(const Json* base, const Json* overlay);

    std::string id;  // equipment id
    std::int32_t star = 0;  // star number
    std::string costID;  // equipment id of the pieces used up for the next star
    std::int32_t num = 0;  // how many pieces
    std::int32_t attack = 0;  // attack bonus at this star
    std::int32_t hp = 0;  // hit-point bonus at this star
};

}  // namespace config
