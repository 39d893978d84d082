/*
 * Maps linear time to eased progress with closed-form curves that keep no state. ParseEase turns a
 * name from data into the curve type, and EaseValue evaluates that type for each step of an
 * animation.
 */
#include "engine/ui/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::ui {
namespace {
// Four pieces of the same parabola, each shifted sideways and raised so that they meet at progress
// 1 or at a bounce. For t = 0.5 the second piece applies: t becomes about -0.045, and 7.5625 * t *
// t + 0.75 gives 0.766.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(EaseType type, float t) {
    // Time outside 0..1 is held at the ends, but the result may still leave that range: BackIn at
    // 0.5 gives about -0.088.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float s = 1.70158f, s2 = s * 1.525f;
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::QuadIn: return t * t;
        case EaseType::QuadOut: return t * (2 - t);
        case EaseType::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case EaseType::CubicIn: return t * t * t;
        case EaseType::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case EaseType::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case EaseType::SineIn: return 1 - std::cos(t * pi / 2);
        case EaseType::SineOut: return std::sin(t * pi / 2);
        case EaseType::SineInOut: return -(std::cos(pi * t) - 1) / 2;
        case EaseType::BackIn: return t * t * ((s + 1) * t - s);
        case EaseType::BackOut: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case EaseType::BackInOut: {
            // Each half of the time runs its own curve over a unit range, and the halves meet at
            // 0.5.
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case EaseType::ElasticOut:
            // The formula misses the end slightly, giving about 1.0005 at t = 1, so the ends are
            // returned exactly.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        case EaseType::BounceOut: return BounceOut(t);
    }
    return t;
}

// The match is exact and case-sensitive: "QuadOut" is unknown here.
EaseType ParseEase(std::string_view name) {
    static constexpr std::pair<std::string_view, EaseType> kNames[] = {
        {"linear", EaseType::Linear},       {"quadIn", EaseType::QuadIn},
        {"quadOut", EaseType::QuadOut},     {"quadInOut", EaseType::QuadInOut},
        {"cubicIn", EaseType::CubicIn},     {"cubicOut", EaseType::CubicOut},
        {"cubicInOut", EaseType::CubicInOut}, {"sineIn", EaseType::SineIn},
        {"sineOut", EaseType::SineOut},     {"sineInOut", EaseType::SineInOut},
        {"backIn", EaseType::BackIn},       {"backOut", EaseType::BackOut},
        {"backInOut", EaseType::BackInOut}, {"elasticOut", EaseType::ElasticOut},
        {"bounceOut", EaseType::BounceOut}};
    for (auto [n, e] : kNames)
        if (n == name) return e;
    return EaseType::Linear;
}

}  // namespace engine::ui
