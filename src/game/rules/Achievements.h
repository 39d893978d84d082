#pragma once
// Lifetime milestones of the account played, each with a one-time reward.
#include <nlohmann/json.hpp>

class Achievements {
public:
    // The driver's "achievements": [{"id","progress","target","done","claimed"}, ...].
    static nlohmann::ordered_json Report();
};
