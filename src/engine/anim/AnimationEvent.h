#pragma once
// What an armature tells its listeners while it plays.
#include <string>
#include <string_view>

namespace engine {

class Armature;

enum class AnimationEventKind {
    FrameEvent,    // a named event frame was passed
    LoopComplete,  // one pass of a repeating animation ended and the next begins
    Complete,      // the last pass ended; the animation holds its final pose
};

// The kind's name as listeners and content know it: "frameEvent", "loopComplete", "complete".
std::string_view AnimationEventKindName(AnimationEventKind kind);

struct AnimationEvent {
    AnimationEventKind kind = AnimationEventKind::FrameEvent;
    std::string name;       // the frame event's name; the kind's name otherwise
    std::string animation;  // the animation that was playing
    Armature* armature = nullptr;
};

}  // namespace engine
