#pragma once
// One level of the resource dungeon (file "QianghuashiDungeon").
#include "game/config/DungeonConfig.h"

namespace config {

class QianghuashiDungeon : public DungeonConfig {
public:
    using DungeonConfig::DungeonConfig;
};

}  // namespace config
