#pragma once
// The four wearing slots of a hero; EquipInfo.equipType holds the number.
#include <cstdint>

enum class EQUIP_TYPE : std::int32_t {
    ET_NULL = 0,
    ERLMET = 1,
    ARMOUR = 2,
    BELT = 3,
    SHOE = 4,
};
