#pragma once
// A hero type (file "Hero", keyed by hero id); the player's own heroes are data::Hero.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Hero : public BaseConfig {
public:
    Hero();
    Hero(const Json* base, const Json* overlay);

    std::string id;  // hero id; also the item id of the hero and its pieces
    std::string name;  // display name
    std::string quality;  // quality page of the icon frame
    std::string type;  // type label on the icon
    std::string skillType;  // read by no rule
    std::int32_t speed = 0;  // speed figure
    std::int32_t totalStar = 0;  // stars of the heroes of the prefilled account
};

}  // namespace config
