#pragma once
// One evolve step (file "HeroEvolve", keyed by evolve level).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/BaseConfig.h"

namespace config {

class HeroEvolve : public BaseConfig {
public:
    HeroEvolve();
    HeroEvolve(const Json* base, const Json* overlay);

    std::int32_t level = 0;  // evolve level: the level cap it stands for
    std::int32_t attack = 0;  // attack added for each step below the hero's evolve level
    std::int32_t hp = 0;  // hit points added likewise
    std::string costID1;  // first item paid to evolve from this level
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
