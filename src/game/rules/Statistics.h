#pragma once
// Lifetime totals of the account played.
#include <nlohmann/json.hpp>

class Statistics {
public:
    // The driver's "stats": every total by its name.
    static nlohmann::ordered_json Report();
};
