#pragma once
// A bond between heroes (file "Partner"); loaded, read by no rule.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Partner : public BaseConfig {
public:
    Partner();
    Partner(const Json* base, const Json* overlay);

    std::string heroID;  // hero id
    std::string name;  // name of the bond
    std::string partner;  // partner hero ids
    std::string ability;  // attribute affected
    float vaule = 0.0f;  // amount (the member is spelled so)
};

}  // namespace config
