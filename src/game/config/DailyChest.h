#pragma once
// An activity chest of the day (file "DailyChest", keyed by its threshold): it opens once the
// day's claimed tasks have earned `points` activity points.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class DailyChest : public BaseConfig {
public:
    DailyChest();
    DailyChest(const Json* base, const Json* overlay);

    std::string id;  // the threshold as text
    std::int32_t points = 0;  // the threshold
    std::string awardItem1;
    std::int32_t awardNum1 = 0;
    std::string awardItem2;  // empty: one reward only
    std::int32_t awardNum2 = 0;
};

}  // namespace config
