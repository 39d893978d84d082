#pragma once
// Any item: currencies, cards, equipment, heroes, hero pieces (file "Thing", keyed by item id).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class Thing : public BaseConfig {
public:
    Thing();
    Thing(const Json* base, const Json* overlay);

    std::string id;  // item id
    std::string name;  // display name
    std::string color;  // "green", "blue", "purple" or "orange"
    std::string description;  // text of the item detail view
    std::string thingsType;  // "basis", "exp", "equip", "hero" or "heroPiece"
    float money = 0.0f;  // gold price of one unit in the market
    float diamond = 0.0f;  // diamond price of one unit in the market
    std::int32_t min = 0;  // smallest market quantity (inclusive)
    std::int32_t max = 0;  // market quantity bound (exclusive); 0 or less: never offered
};

}  // namespace config
