/*
 * Translates between Key values and their names through one table, scanned from the top in both
 * directions. Reading ignores case and takes two extra aliases; writing gives the table's
 * spelling.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {
// A new key needs a row and a higher count. A count above the number of rows leaves null names,
// from which Lower cannot build a string.
constexpr std::array<std::pair<Key, const char*>, 23> kNames{{
    {Key::F1, "F1"},         {Key::F2, "F2"},       {Key::F3, "F3"},     {Key::F4, "F4"},
    {Key::F5, "F5"},         {Key::F6, "F6"},       {Key::F7, "F7"},     {Key::F8, "F8"},
    {Key::F9, "F9"},         {Key::F10, "F10"},     {Key::F11, "F11"},   {Key::F12, "F12"},
    {Key::Escape, "Escape"}, {Key::Enter, "Enter"}, {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"}, {Key::Left, "Left"},   {Key::Right, "Right"}, {Key::Home, "Home"},
    {Key::End, "End"},       {Key::Tab, "Tab"},     {Key::Space, "Space"},
    {Key::Back, "Back"},
}};
std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

Key KeyFromName(const std::string& name) {
    const std::string n = Lower(name);
    for (auto& [k, s] : kNames)
        if (Lower(s) == n) return k;
    // Aliases work one way: "return" reads as Enter, which KeyName writes as "Enter".
    if (n == "return") return Key::Enter;
    if (n == "esc") return Key::Escape;
    return Key::Unknown;
}

const char* KeyName(Key k) {
    for (auto& [kk, s] : kNames)
        if (kk == k) return s;
    return "Unknown";
}

}  // namespace engine
