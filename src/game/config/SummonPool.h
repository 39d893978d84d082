#pragma once
// One hero a summon can give (file "SummonPool").
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class SummonPool : public BaseConfig {
public:
    SummonPool();
    SummonPool(const Json* base, const Json* overlay);

    std::string id;  // entry id
    std::string heroID;  // hero id, a decimal integer
    float randomNormal = 0.0f;  // weight in the normal summon, cut to an integer
    float randomHigh = 0.0f;  // weight in the advanced summon, cut to an integer
};

}  // namespace config
