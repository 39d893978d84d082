#include "game/rules/Statistics.h"

nlohmann::ordered_json Statistics::Report() { return nlohmann::ordered_json::object(); }
