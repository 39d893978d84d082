#pragma once
// The few text helpers every layer needs, written once: trimming, whole numbers, and lists
// split at a separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// Without the blanks (white space and NUL) at both ends.
std::string_view TrimView(std::string_view s);
inline std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

// A whole decimal number in 32 bits, blanks around it and one leading '+' allowed; nothing
// for anything else ("", "12a", "1.5", out of range).
std::optional<std::int32_t> ParseInt(std::string_view text);
// A finite number in decimal or scientific notation, the same blanks and '+' allowed.
std::optional<float> ParseFloat(std::string_view text);

// The pieces between separators, each trimmed, in order; empty pieces are kept, so positions
// hold ("1,,3" gives "1", "", "3"), and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view list, char separator = ',');
// The same without the empty pieces: "1001, 1002," gives "1001", "1002".
std::vector<std::string> SplitNonEmpty(std::string_view list, char separator = ',');

}  // namespace engine::text
