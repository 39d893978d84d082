#include "game/rules/Achievements.h"

nlohmann::ordered_json Achievements::Report() { return nlohmann::ordered_json::array(); }
