#pragma once
// One hero level (file "HeroLevel", keyed by level).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/BaseConfig.h"

namespace config {

class HeroLevel : public BaseConfig {
public:
    HeroLevel();
    HeroLevel(const Json* base, const Json* overlay);

    std::int32_t level = 0;  // hero level
    std::int32_t attack = 0;  // base attack
    std::int32_t armor = 0;  // base armour
    std::int32_t hp = 0;  // base hit points
    std::string costID1;  // first item paid to go up from this level
    std::int32_t num1 = 0;  // its amount
    std::string costID2;  // second item paid
    std::int32_t num2 = 0;  // its amount

    // Fields by member name ("drop3") or by stem and number ("drop", 3), for the numbered
    // families that rules walk; an unknown name gives empty text or 0.
    const std::string& GetString(std::string_view field) const;
    const std::string& GetString(std::string_view stem, int index) const;
    std::int32_t GetInt(std::string_view field) const;
    std::int32_t GetInt(std::string_view stem, int index) const;
};

}  // namespace config
