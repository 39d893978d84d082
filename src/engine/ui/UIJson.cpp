/*
 * Reads numbers, text, vectors, rectangles and colours from JSON and writes colours back as text.
 * The readers that take a key go through Get, which turns a non-object, an absent key and a JSON
 * null into one null pointer, and then fall back to the caller's default. PairOf, QuadOf and
 * ParseColor take the value itself and return nothing when it does not fit.
 */
#include "engine/ui/UIJson.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace engine::ui::js {

// The result points into o, so it lasts only until that object is changed or destroyed.
const Json* Get(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

float Num(const Json& o, const char* key, float def) {
    const Json* v = Get(o, key);
    if (!v || !v->is_number()) return def;
    float f = v->get<float>();
    return std::isfinite(f) ? f : def;
}

int Int(const Json& o, const char* key, int def) {
    const Json* v = Get(o, key);
    if (!v || !v->is_number()) return def;
    double d = v->get<double>();
    // Checked as a double because casting a value that int cannot hold is undefined. The fraction
    // is cut off: 2.9 gives 2.
    if (!std::isfinite(d) || d > 2e9 || d < -2e9) return def;
    return static_cast<int>(d);
}

bool Bool(const Json& o, const char* key, bool def) {
    const Json* v = Get(o, key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    return def;
}

std::string Str(const Json& o, const char* key, std::string_view def) {
    const Json* v = Get(o, key);
    if (!v) return std::string(def);
    if (v->is_string()) return v->get<std::string>();
    // An id written without quotes still works: 12 gives "12", while 1.5 gives the default.
    if (v->is_number_integer()) return std::to_string(v->get<long long>());
    return std::string(def);
}

std::optional<Vec2> PairOf(const Json& v) {
    if (v.is_number()) {
        float f = v.get<float>();
        return Vec2{f, f};
    }
    // Extra entries are ignored here, whereas QuadOf wants exactly four.
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return Vec2{v[0].get<float>(), v[1].get<float>()};
    return std::nullopt;
}

std::optional<Rect> QuadOf(const Json& v) {
    if (!v.is_array() || v.size() != 4) return std::nullopt;
    for (auto& n : v)
        if (!n.is_number()) return std::nullopt;
    return Rect{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

Vec2 Pair(const Json& o, const char* key, Vec2 def) {
    const Json* v = Get(o, key);
    if (!v) return def;
    return PairOf(*v).value_or(def);
}

std::optional<Color> ParseColor(std::string_view t) {
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    unsigned v = 0;
    for (char ch : t) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    if (t.size() == 6) return Color::Hex(v);
    // "#ff800080" splits into ff8000 and an alpha of 128/255, about 0.5.
    return Color::Hex(v >> 8, static_cast<float>(v & 0xFF) / 255.0f);
}

Color Col(const Json& o, const char* key, Color def) {
    const Json* v = Get(o, key);
    if (!v || !v->is_string()) return def;
    return ParseColor(v->get<std::string>()).value_or(def);
}

std::string ColorText(Color c) {
    // Clamping keeps each channel to two digits; 0.5 becomes 127.5, rounds to 128 and prints as
    // "80".
    auto b = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    char buf[16];
    if (c.a >= 1.0f)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", b(c.r), b(c.g), b(c.b));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

}  // namespace engine::ui::js
