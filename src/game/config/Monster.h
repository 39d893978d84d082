#pragma once
// Figures of every enemy of one level (file "Monster", keyed by enemy level).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Monster : public BaseConfig {
public:
    Monster();
    Monster(const Json* base, const Json* overlay);

    std::int32_t level = 0;  // enemy level
    std::int32_t hp = 0;  // hit points
    std::int32_t armor = 0;  // armour
    std::int32_t attack = 0;  // attack
    std::int32_t speed = 0;  // speed
};

}  // namespace config
