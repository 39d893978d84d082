#pragma once
// One possible equipment of a drop group (file "EquipDrop", lists keyed by group id).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class EquipDrop : public BaseConfig {
public:
    EquipDrop();
    EquipDrop(const Json* base, const Json* overlay);

    std::string dropID;  // the group id
    std::string item;  // equipment id that a draw gives
    float weight = 0.0f;  // draw weight
};

}  // namespace config
