#pragma once
// A task of the day (file "DailyTask", keyed by task id): what to do how often, what its claim
// pays and the activity points it adds toward the day's chests.
#include <cstdint>
#include <string>

#include "game/config/BaseConfig.h"

namespace config {

class DailyTask : public BaseConfig {
public:
    DailyTask();
    DailyTask(const Json* base, const Json* overlay);

    std::string id;
    std::string name;  // what to do, as the task window shows it
    std::string kind;  // what counts: DailyTasks::Kinds()
    std::int32_t target = 0;  // the count that completes it
    std::int32_t order = 0;  // place in the window, smallest first
    std::int32_t points = 0;  // activity points of its claim
    std::string awardItem1;
    std::int32_t awardNum1 = 0;
    std::string awardItem2;  // empty: one reward only
    std::int32_t awardNum2 = 0;
};

}  // namespace config
