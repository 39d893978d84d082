#include "game/rules/Guide.h"

nlohmann::ordered_json Guide::Report() { return nullptr; }
