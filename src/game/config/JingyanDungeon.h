#pragma once
// One level of the experience dungeon (file "JingyanDungeon").
#include "game/config/DungeonConfig.h"

namespace config {

class JingyanDungeon : public DungeonConfig {
public:
    using DungeonConfig::DungeonConfig;
};

}  // namespace config
