#pragma once
// Parses a table file into an ordered JSON tree, as nlohmann's own parser would (member order
// kept; a repeated member keeps its first place and takes its last value), but in time linear in
// the members of an object: the ordered map's own insert walks every earlier member, which
// makes a table of tens of thousands of rows take seconds.
#include <string>
#include <string_view>

#include "game/config/BaseConfig.h"

class ConfigJson {
public:
    using Json = BaseConfig::Json;

    // The tree of `text`; null when it is not valid JSON, with the reason in `error`.
    static Json Parse(std::string_view text, std::string* error = nullptr);
};
