#pragma once
// Which value of a monster row is asked for.
#include <cstdint>

enum class AttrType : std::int32_t {
    Attack = 0,
    Armor = 1,
    Hp = 2,
    Speed = 3,
};
