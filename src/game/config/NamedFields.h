#pragma once
// Reaching a record's numbered fields ("drop3", "efficiency2") by composed name: each record
// keeps a table of (member name, pointer to member), and these walk it.
#include <string>
#include <string_view>
#include <utility>

namespace config {

inline std::string ComposeField(std::string_view stem, int index) { return std::string(stem) + std::to_string(index); }

// The value of the member called `field`, or `fallback` when the table has no such member.
template <typename R, typename V, size_t N>
const V& NamedField(const R& record, const std::pair<std::string_view, V R::*> (&table)[N], std::string_view field,
                    const V& fallback) {
    for (const auto& [name, member] : table)
        if (name == field) return record.*member;
    return fallback;
}

}  // namespace config
