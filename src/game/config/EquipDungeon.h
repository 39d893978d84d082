#pragma once
// One level of the equipment dungeon (file "EquipDungeon"); awardItem2 names an EquipDrop group.
#include "game/config/DungeonConfig.h"

namespace config {

class EquipDungeon : public DungeonConfig {
public:
    using DungeonConfig::DungeonConfig;
};

}  // namespace config
