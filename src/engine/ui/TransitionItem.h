#pragma once
// One keyframe of a transition: at `time` seconds, tween a property of a child (by name; empty
// for the component itself) over `duration` to `to`, or set it at once when duration is 0.
// Labels mark a time that hooks can wait for.
#include <array>
#include <optional>
#include <string>

#include "engine/ui/Ease.h"
#include "engine/ui/WeakRef.h"

namespace engine::ui {

class GObject;

enum class TransitionAction { XY, Size, Alpha, Scale, Rotation, Visible, Label };

struct TransitionItem {
    float time = 0;
    std::string target;
    TransitionAction action = TransitionAction::XY;
    float duration = 0;
    EaseType ease = EaseType::QuadOut;
    std::optional<std::array<float, 2>> from;  // the value at the item's start when absent
    std::array<float, 2> to{};
    std::string label;

    // playback state
    WeakRef object;  // a target removed while playing is skipped
    bool started = false;
    bool done = false;
    std::array<float, 2> start{};
};

}  // namespace engine::ui
