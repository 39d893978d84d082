#pragma once
// The base of every configuration record. A record is built from its base JSON object and an
// optional language overlay; built from nothing it is the default record (empty texts, zeros).
#include <nlohmann/json.hpp>

class BaseConfig {
public:
    using Json = nlohmann::ordered_json;
};
