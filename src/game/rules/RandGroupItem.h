#pragma once
// A draw group: entries in order and the sum of their weights, kept by whoever fills it.
#include <cstdint>
#include <vector>

#include "game/rules/RandItem.h"

struct RandGroupItem {
    std::int32_t totalWeight = 0;
    std::vector<RandItem> items;
};
