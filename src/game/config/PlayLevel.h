#pragma once
// One player level (file "PlayLevel", keyed by level, walked in file order).
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class PlayLevel : public BaseConfig {
public:
    PlayLevel();
    PlayLevel(const Json* base, const Json* overlay);

    std::int32_t level = 0;  // player level
    std::int32_t costExp = 0;  // experience this level takes
};

}  // namespace config
