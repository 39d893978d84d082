#pragma once
// What a hero needs next; stored as its number.
#include <cstdint>

namespace data {

enum class HERO_UP_TYPE : std::int32_t {
    TYPE_LEVEL = 1,   // the hero can level up
    TYPE_EVOLVE = 2,  // its level reached evolveLevel: it must evolve
    TYPE_FULL = 3,    // it is at its highest level
};

}  // namespace data
