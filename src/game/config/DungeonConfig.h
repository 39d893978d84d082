#pragma once
// The fields shared by the four daily dungeons; keyed by level, and id equals the key.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/BaseConfig.h"

namespace config {

class DungeonConfig : public BaseConfig {
public:
    DungeonConfig();
    DungeonConfig(const Json* base, const Json* overlay);

    std::string id;  // dungeon level, also the battle id
    std::int32_t levelNeeded = 0;  // player level asked for; checked by no rule
    std::string enemyList;  // comma-separated hero ids of the enemies, places 1 to 5
    std::int32_t enemyLevel = 0;  // level of every enemy
    std::string awardShow;  // comma-separated item ids of the reward preview
    std::string awardItem1;  // item id of the first reward
    std::int32_t awardNum1 = 0;  // its count; 0 grants nothing
    std::string awardItem2;  // second reward; in the equipment dungeon, an EquipDrop group
    std::int32_t awardNum2 = 0;  // its count; in the equipment dungeon, the number of draws

    // Fields by member name ("drop3") or by stem and number ("drop", 3), for the numbered
    // families that rules walk; an unknown name gives empty text or 0.
    const std::string& GetString(std::string_view field) const;
    const std::string& GetString(std::string_view stem, int index) const;
    std::int32_t GetInt(std::string_view field) const;
    std::int32_t GetInt(std::string_view stem, int index) const;
};

}  // namespace config
