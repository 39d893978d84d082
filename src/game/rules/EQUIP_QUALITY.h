#pragma once
// Quality of an equipment piece, from its EquipInfo.quality text. NONE stands for any text that
// is not one of the four names (NULL is taken by the C library).
#include <cstdint>

enum class EQUIP_QUALITY : std::int32_t {
    NONE = 0,
    GREEN = 1,
    BLUE = 2,
    PURPLE = 3,
    ORANGE = 4,
};
