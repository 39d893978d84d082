#pragma once
// Lenient readers for package descriptions: a missing or mistyped field gives the default.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::ui::js {

using Json = nlohmann::ordered_json;

const Json* Get(const Json& o, const char* key);
float Num(const Json& o, const char* key, float def);
int Int(const Json& o, const char* key, int def);
bool Bool(const Json& o, const char* key, bool def);
std::string Str(const Json& o, const char* key, std::string_view def = {});
// [x, y] pairs; a single number gives (n, n).
Vec2 Pair(const Json& o, const char* key, Vec2 def);
std::optional<Vec2> PairOf(const Json& v);
// [a, b, c, d] of numbers.
std::optional<Rect> QuadOf(const Json& v);
// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseColor(std::string_view text);
Color Col(const Json& o, const char* key, Color def);
std::string ColorText(Color c);

}  // namespace engine::ui::js
