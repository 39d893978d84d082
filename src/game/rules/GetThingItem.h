#pragma once
// One reward line: what was obtained and how many. Summons, battle and idle rewards and
// purchases produce lists of them; the reward dialog shows them.
#include <cstdint>
#include <string>

struct GetThingItem {
    std::string thingId;
    std::int32_t thingNum = 0;
    std::string thingType;

    bool operator==(const GetThingItem&) const = default;
};
