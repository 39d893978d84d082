#pragma once
// Lists of ids inside one text ("1001,1002"): split at the commas, blanks trimmed, empty
// entries dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace config {

inline std::vector<std::string> SplitIds(std::string_view list) { return engine::text::SplitNonEmpty(list); }

}  // namespace config
