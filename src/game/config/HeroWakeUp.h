#pragma once
// One star of a hero (file "HeroWakeUp", lists keyed by hero id, entry s for star s).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class HeroWakeUp : public BaseConfig {
public:
    HeroWakeUp();
    HeroWakeUp(const Json* base, const Json* overlay);

    std::string id;  // hero id
    std::int32_t star = 0;  // star of the entry; the highest is the star cap
    std::string costID;  // item paid to wake up to this star
    std::int32_t num = 0;  // its amount
    std::int32_t level = 0;  // level cap at this star
};

}  // namespace config
