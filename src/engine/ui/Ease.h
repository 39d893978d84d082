#pragma once
// Easing curves for transitions and tweens: t in 0..1 -> progress.
#include <string_view>

namespace engine::ui {

enum class EaseType {
    Linear, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut, ElasticOut, BounceOut
};

float EaseValue(EaseType type, float t);
// "quadOut" and friends; unknown names are linear.
EaseType ParseEase(std::string_view name);

}  // namespace engine::ui
