#include "game/rules/DailyTasks.h"

nlohmann::ordered_json DailyTasks::Report() { return nlohmann::ordered_json::array(); }

nlohmann::ordered_json DailyTasks::ChestReport() {
    return {{"points", 0}, {"claimed", nlohmann::ordered_json::array()}};
}
