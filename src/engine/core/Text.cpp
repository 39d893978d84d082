/*
 * Trims, parses and splits short pieces of text. Both number parsers clean their input through
 * Digits, let std::from_chars read it, and answer nothing unless the whole text was a number.
 * Split cuts the list at each separator and trims every piece by the same rule.
 */
#include "engine/core/Text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::text {
namespace {
// isspace is undefined for negative values, which a signed char gives for bytes above 127, hence
// the cast.
bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '\0'; }

// The text without blanks and one leading '+'; nothing when a sign follows the '+'.
std::optional<std::string_view> Digits(std::string_view text) {
    text = TrimView(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars reads a minus by itself, so without this check "+-5" would pass as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}
}  // namespace

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    auto digits = Digits(text);
    if (!digits) return std::nullopt;
    std::int32_t value = 0;
    auto res = std::from_chars(digits->data(), digits->data() + digits->size(), value);
    // "12a" reads as 12 without an error; only the end pointer, stopped at the 'a', shows the
    // leftover.
    if (res.ec != std::errc() || res.ptr != digits->data() + digits->size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    auto digits = Digits(text);
    if (!digits) return std::nullopt;
    float value = 0;
    auto res = std::from_chars(digits->data(), digits->data() + digits->size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != digits->data() + digits->size()) return std::nullopt;
    // inf or nan would poison every sum that uses it.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<std::string> Split(std::string_view list, char separator) {
    std::vector<std::string> pieces;
    for (size_t from = 0;;) {
        const size_t at = list.find(separator, from);
        pieces.push_back(Trim(list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
        if (at == std::string_view::npos) break;
        // After a trailing separator this equals the list's size, where substr is still valid and
        // gives the last, empty piece.
        from = at + 1;
    }
    return pieces;
}

std::vector<std::string> SplitNonEmpty(std::string_view list, char separator) {
    std::vector<std::string> pieces = Split(list, separator);
    std::erase_if(pieces, [](const std::string& p) { return p.empty(); });
    return pieces;
}

}  // namespace engine::text
