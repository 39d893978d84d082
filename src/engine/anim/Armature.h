#pragma once
// One animated figure built from shared skeleton data and a texture atlas. It plays one named
// animation at a time a number of times (0 = for ever), tells listeners of frame events, of each
// finished pass and of the end, and draws its slots in order as textured quads, all from one
// atlas, so a figure costs one draw call when nothing else sorts between its parts.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/TextureAtlas.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

class Armature {
public:
    // Play count meaning "the count stored with the animation in the data".
    static constexpr int kDataTimes = -1;

    using Listener = Delegate<const AnimationEvent&>;

    Armature(std::shared_ptr<const ArmatureData> data, std::shared_ptr<const TextureAtlas> atlas);
    ~Armature();
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    // Builds from the skeleton resource at `scale` (world units per skeleton pixel) and the atlas
    // resource. Nothing when either cannot be loaded (already logged by the loaders).
    static std::unique_ptr<Armature> Create(std::string_view skeletonResource,
                                            std::string_view atlasResource, float scale);

    const std::string& Name() const { return data_->Name(); }
    const ArmatureData& Data() const { return *data_; }
    const TextureAtlas& Atlas() const { return *atlas_; }

    // Animation names in the order of the data.
    std::vector<std::string> AnimationNames() const;
    bool HasAnimation(std::string_view name) const;

    // Starts `name` from its first frame, `times` passes (0 = for ever, kDataTimes = the data's
    // count). A name the data lacks is logged and changes nothing; the result tells which.
    bool Play(std::string_view name, int times = kDataTimes);
    // The data's default animation.
    bool PlayDefault(int times = kDataTimes);
    // Halts where it stands: the pose stays, no further events.
    void Stop();
    // Back to the setup pose with no animation.
    void Reset();

    // The animation last started ("" after Reset or before any Play).
    const std::string& CurrentAnimation() const;
    bool IsPlaying() const { return playing_; }
    bool IsComplete() const { return complete_; }
    // Passes finished of the current animation.
    int CompletedLoops() const { return loops_; }
    // Seconds into the current pass.
    float CurrentTime() const { return time_; }

    // Moves time on by `dt` seconds (times the time scale), firing events on the way.
    void Advance(float dt);
    void SetTimeScale(float s) { timeScale_ = s; }
    float TimeScale() const { return timeScale_; }

    // Mirrors the figure about its origin's vertical axis.
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipX() const { return flipX_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int SortingOrder() const { return sortingOrder_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }

    // Listeners, compared by object and method; a listener added twice is called once. Listeners
    // may play, stop, reset or destroy the armature from inside the call.
    void AddListener(AnimationEventKind kind, Listener listener);
    void RemoveListener(AnimationEventKind kind, Listener listener);
    void RemoveListeners(const void* object);

    // Draws through `parent`, which maps armature units (y up) to the target's coordinates; a
    // y-down target (the UI) passes a parent with a negative y scale. Nothing when hidden.
    void Draw(Renderer& renderer, const Affine& parent) const;
    // Bounds of the current pose in armature units (flip included); empty without images.
    Rect Bounds() const;
    // World matrix of a bone in the current pose (armature units, flip included).
    Affine BoneMatrix(int bone) const;

private:
    // The pose is worked out when something looks at it (drawing, bounds, a bone), not on every
    // step: a battle run ahead without drawing never pays for it.
    void Pose() { poseStale_ = true; }
    void UpdatePose() const;
    // Both return false once a listener has taken over (played, stopped, reset or destroyed).
    bool Fire(AnimationEventKind kind, const std::string& name);
    bool FireFrameEvents(float upTo);
    template <typename F>
    void ForEachQuad(F&& f) const;

    std::shared_ptr<const ArmatureData> data_;
    std::shared_ptr<const TextureAtlas> atlas_;
    std::vector<const AtlasRegion*> regions_;  // per slot display, flattened
    std::vector<Affine> displayMatrix_;        // the same, each display's own transform
    std::vector<int> displayBase_;             // first flattened index per slot
    std::vector<const BoneTimeline*> boneTimeline_;  // per bone, of the current animation
    std::vector<const SlotTimeline*> slotTimeline_;  // per slot

    const AnimationData* anim_ = nullptr;
    int times_ = 1;
    int loops_ = 0;
    float time_ = 0;
    size_t nextEvent_ = 0;  // first event of the pass not fired yet
    bool playing_ = false;
    bool complete_ = false;
    unsigned serial_ = 0;  // bumped by every Play/Stop/Reset, to notice a listener's change

    mutable std::vector<Affine> boneWorld_;
    mutable std::vector<int> slotDisplay_;
    mutable std::vector<Color> slotColor_;
    mutable bool poseStale_ = true;

    float timeScale_ = 1;
    bool flipX_ = false;
    int sortingOrder_ = 0;
    bool visible_ = true;
    Color tint_;

    std::vector<std::pair<AnimationEventKind, Listener>> listeners_;
    std::shared_ptr<bool> alive_;  // expires with the armature, so a dispatch can tell
};

}  // namespace engine
