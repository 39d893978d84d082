#pragma once
// Parsed skeleton data ("N_ske"): bones, slots and animations, in world units (pixel values of
// the file times the load scale). Immutable once parsed and shared by every armature built from
// it; Load caches it per resource path and scale. The format is described in
// content/anim/FORMAT.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Ease { Linear, Step, QuadIn, QuadOut, QuadInOut, SineInOut, BackOut };

// Maps a linear progress 0..1 onto the eased progress.
float ApplyEase(Ease ease, float t);
Ease EaseFromName(std::string_view name);

struct BoneTransform {
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    Affine Matrix() const;
};

struct BoneData {
    std::string name;
    int parent = -1;  // always lower than the bone's own index
    BoneTransform setup;
};

struct DisplayData {
    std::string image;        // region name in the atlas
    BoneTransform transform;  // of the image's centre, relative to the bone
};

struct SlotData {
    std::string name;
    int bone = 0;
    int display = 0;  // -1 shows nothing
    Color color;
    std::vector<DisplayData> displays;
};

// Two values and the curve towards the next key: x/y of a translation or a scale, the angle of a
// rotation (in `a`).
struct ValueKey {
    float time = 0;  // seconds
    float a = 0, b = 0;
    Ease ease = Ease::Linear;
};
struct ColorKey {
    float time = 0;
    Color color;
    Ease ease = Ease::Linear;
};
struct DisplayKey {
    float time = 0;
    int display = 0;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<ValueKey> translate;  // offsets added to the setup position
    std::vector<ValueKey> rotate;     // degrees added to the setup rotation
    std::vector<ValueKey> scale;      // factors on the setup scale
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<DisplayKey> display;
};

struct FrameEventData {
    float time = 0;
    std::string name;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds
    int playTimes = 1;   // 0 = for ever
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<FrameEventData> events;  // sorted by time, file order kept among equals
};

class ArmatureData {
public:
    // Parses the text of a skeleton file. Nothing when the text is not a JSON object; fields that
    // are missing or wrong take their defaults and unknown bone or slot names are skipped.
    static std::shared_ptr<const ArmatureData> Parse(std::string_view json, float scale,
                                                     std::string_view sourceName = {});
    // The skeleton resource (e.g. "1001_ske") at `scale`, from the main resources, cached. Nothing
    // (and one log line per path) when it is missing or unreadable.
    static std::shared_ptr<const ArmatureData> Load(std::string_view resource, float scale);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    float Scale() const { return scale_; }
    float FrameRate() const { return frameRate_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<AnimationData>& Animations() const { return animations_; }
    // The animation played by default: the named default, else the first; none without any.
    const AnimationData* DefaultAnimation() const;
    const AnimationData* FindAnimation(std::string_view name) const;
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;

private:
    std::string name_;
    float scale_ = 1;
    float frameRate_ = 24;
    int defaultAnimation_ = -1;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AnimationData> animations_;
};

}  // namespace engine
