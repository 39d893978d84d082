#pragma once
// One level of the breach dungeon (file "TupoDungeon").
#include "game/config/DungeonConfig.h"

namespace config {

class TupoDungeon : public DungeonConfig {
public:
    using DungeonConfig::DungeonConfig;
};

}  // namespace config
