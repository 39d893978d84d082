#pragma once
// Lists of ids inside one text ("1001,1002"): split at the commas, blanks trimmed, empty
// entries dropped.
#include <string>
#include <string_view>
#include <vector>

namespace config {

inline std::vector<std::string> SplitIds(std::string_view list) {
    constexpr std::string_view ws = " \t\r\n";
    std::vector<std::string> ids;
    size_t from = 0;
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view id = list.substr(from, comma - from);
        const size_t b = id.find_first_not_of(ws);
        if (b != std::string_view::npos) ids.emplace_back(id.substr(b, id.find_last_not_of(ws) - b + 1));
        from = comma + 1;
    }
    return ids;
}

}  // namespace config
