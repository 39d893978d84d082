#pragma once
// The guided first minutes of an account: which step it stands at.
#include <nlohmann/json.hpp>

class Guide {
public:
    // The driver's "guide": the step's name, null when the guide is over or skipped.
    static nlohmann::ordered_json Report();
};
