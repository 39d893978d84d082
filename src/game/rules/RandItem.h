#pragma once
// One entry of a draw group.
#include <cstdint>

struct RandItem {
    std::int32_t itemId = 0;  // hero id as a number
    std::int32_t num = 1;     // count shown for a new hero
    std::int32_t weight = 0;  // relative weight
};
