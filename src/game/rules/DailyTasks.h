#pragma once
// The day's tasks of the account played and their activity chest.
#include <nlohmann/json.hpp>

class DailyTasks {
public:
    // The driver's "daily": [{"id","kind","progress","target","claimed"}, ...].
    static nlohmann::ordered_json Report();
    // The driver's "chest": {"points","claimed":[...]}.
    static nlohmann::ordered_json ChestReport();
};
