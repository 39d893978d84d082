/*
 * Plays skeleton animations and turns the current pose into textured quads. Play selects an
 * animation and indexes its timelines by bone and slot; Advance then moves the clock, fires the
 * events that fall due and marks the pose stale. Draw, Bounds and BoneMatrix all reach UpdatePose,
 * which samples the timelines at the current time only when the pose is stale. Listeners may
 * restart or destroy the armature during a call, so when Fire or FireFrameEvents returns false the
 * caller must return without touching a member.
 */
#include "engine/anim/Armature.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Longest stretch of passes one Advance walks through; a longer hitch drops the extra time
// rather than firing hundreds of events in one frame.
constexpr int kMaxPassesPerAdvance = 64;

// Binary search for the first key strictly later than `t`, so keys must be sorted by time. With
// keys at 0, 0.5 and 1, a `t` of 0.5 finds the key at 1, which leaves the key at 0.5 as the one in
// force.
template <typename Key>
auto KeyAfter(const std::vector<Key>& keys, float t) {
    return std::upper_bound(keys.begin(), keys.end(), t,
                            [](float v, const Key& k) { return v < k.time; });
}

// Interpolated (a, b) of a value timeline at `t`; `def` before any key.
std::pair<float, float> Sample(const std::vector<ValueKey>& keys, float t, float def) {
    if (keys.empty()) return {def, def};
    auto next = KeyAfter(keys, t);
    // Before the first key its value already applies; the default serves only an empty timeline.
    if (next == keys.begin()) return {next->a, next->b};
    auto prev = next - 1;
    // The last key's value holds after it. The time comparison keeps a zero or negative span out
    // of the division below.
    if (next == keys.end() || next->time <= prev->time) return {prev->a, prev->b};
    // Keys at 0.2 and 0.6 with `t` at 0.3 give a fraction of 0.25 before easing; the ease belongs
    // to the earlier key.
    float p = ApplyEase(prev->ease, (t - prev->time) / (next->time - prev->time));
    return {prev->a + (next->a - prev->a) * p, prev->b + (next->b - prev->b) * p};
}

Color SampleColor(const std::vector<ColorKey>& keys, float t, Color def) {
    if (keys.empty()) return def;
    auto next = KeyAfter(keys, t);
    if (next == keys.begin()) return next->color;
    auto prev = next - 1;
    if (next == keys.end() || next->time <= prev->time) return prev->color;
    float p = ApplyEase(prev->ease, (t - prev->time) / (next->time - prev->time));
    const Color &a = prev->color, &b = next->color;
    return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p,
            a.a + (b.a - a.a) * p};
}

// Display indices are never blended: each key's index holds until the next key's time.
int SampleDisplay(const std::vector<DisplayKey>& keys, float t, int def) {
    if (keys.empty()) return def;
    auto next = KeyAfter(keys, t);
    return next == keys.begin() ? next->display : (next - 1)->display;
}

std::string KindName(AnimationEventKind kind) { return std::string(AnimationEventKindName(kind)); }

void WarnOnce(const std::string& what) {
    static std::set<std::string, std::less<>> said;
    if (said.insert(what).second) log::Warn(what);
}

}  // namespace

std::string_view AnimationEventKindName(AnimationEventKind kind) {
    switch (kind) {
        case AnimationEventKind::FrameEvent: return "frameEvent";
        case AnimationEventKind::LoopComplete: return "loopComplete";
        case AnimationEventKind::Complete: return "complete";
    }
    return "";
}

Armature::Armature(std::shared_ptr<const ArmatureData> data,
                   std::shared_ptr<const TextureAtlas> atlas)
    : data_(std::move(data)), atlas_(std::move(atlas)), alive_(std::make_shared<bool>(true)) {
    // The other methods dereference data_ without a check, so null data is replaced by the result
    // of parsing an empty object.
    if (!data_) data_ = ArmatureData::Parse("{}", 1);
    const auto& slots = data_->Slots();
    for (const auto& slot : slots) {
        // Slots with 2, 0 and 3 displays get bases 0, 2 and 2, so display 1 of the third slot is
        // flat index 3. A missing region is still pushed as null, or later indices would shift.
        displayBase_.push_back(static_cast<int>(regions_.size()));
        for (const auto& d : slot.displays) {
            regions_.push_back(atlas_ ? atlas_->Find(d.image) : nullptr);
            displayMatrix_.push_back(d.transform.Matrix());
            if (atlas_ && !regions_.back())
                log::Debug("armature " + data_->Name() + ": no atlas region " + d.image);
        }
    }
    boneWorld_.resize(data_->Bones().size());
    boneTimeline_.resize(data_->Bones().size());
    slotTimeline_.resize(slots.size());
    slotDisplay_.resize(slots.size());
    slotColor_.resize(slots.size());
    Pose();
}

Armature::~Armature() = default;

std::unique_ptr<Armature> Armature::Create(std::string_view skeletonResource,
                                           std::string_view atlasResource, float scale) {
    auto data = ArmatureData::Load(skeletonResource, scale);
    if (!data) return nullptr;
    auto atlas = TextureAtlas::Load(atlasResource);
    if (!atlas) return nullptr;
    return std::make_unique<Armature>(std::move(data), std::move(atlas));
}

std::vector<std::string> Armature::AnimationNames() const {
    std::vector<std::string> names;
    for (const auto& a : data_->Animations()) names.push_back(a.name);
    return names;
}

bool Armature::HasAnimation(std::string_view name) const { return data_->FindAnimation(name); }

bool Armature::Play(std::string_view name, int times) {
    const AnimationData* anim = data_->FindAnimation(name);
    // Leaving before any member changes lets the current animation run on undisturbed.
    if (!anim) {
        WarnOnce("armature " + data_->Name() + " has no animation " + std::string(name));
        return false;
    }
    anim_ = anim;
    times_ = times < 0 ? anim->playTimes : times;
    loops_ = 0;
    time_ = 0;
    // Events at time 0 are not fired here but by the next Advance, even one with a zero step.
    nextEvent_ = 0;
    playing_ = true;
    complete_ = false;
    ++serial_;
    // An animation need not have a timeline for every bone and slot, so pointers left from the
    // previous one would go on moving the rest.
    std::fill(boneTimeline_.begin(), boneTimeline_.end(), nullptr);
    std::fill(slotTimeline_.begin(), slotTimeline_.end(), nullptr);
    for (const auto& tl : anim->bones) boneTimeline_[tl.bone] = &tl;
    for (const auto& tl : anim->slots) slotTimeline_[tl.slot] = &tl;
    Pose();
    return true;
}

bool Armature::PlayDefault(int times) {
    const AnimationData* anim = data_->DefaultAnimation();
    if (!anim) {
        WarnOnce("armature " + data_->Name() + " has no animation to play");
        return false;
    }
    return Play(anim->name, times);
}

// The animation and time are kept, so the pose can still be sampled. Advance does nothing from
// here on; only Play starts it again, from the beginning.
void Armature::Stop() {
    playing_ = false;
    ++serial_;
}

// Without timelines UpdatePose falls back to the setup values. Listeners, tint, flip and time
// scale are left as they were.
void Armature::Reset() {
    anim_ = nullptr;
    playing_ = false;
    complete_ = false;
    loops_ = 0;
    time_ = 0;
    nextEvent_ = 0;
    ++serial_;
    std::fill(boneTimeline_.begin(), boneTimeline_.end(), nullptr);
    std::fill(slotTimeline_.begin(), slotTimeline_.end(), nullptr);
    Pose();
}

const std::string& Armature::CurrentAnimation() const {
    static const std::string none;
    return anim_ ? anim_->name : none;
}

void Armature::Advance(float dt) {
    if (!anim_ || !playing_) return;
    float step = dt * timeScale_;
    if (!(step > 0)) step = 0;  // also refuses NaN
    const float duration = anim_->duration;

    // The event cursor is not rewound here, so a looping instant does not repeat its events on
    // later calls.
    if (duration <= 0) {
        // A single instant: its events fire once, then it is over (or holds, when looping).
        if (!FireFrameEvents(0)) return;
        if (times_ == 0) return;
        loops_ = times_;
        playing_ = false;
        complete_ = true;
        Fire(AnimationEventKind::Complete, KindName(AnimationEventKind::Complete));
        return;
    }

    // With a duration of 1, a time of 0.8 and a step of 0.5, the target is 1.3: events up to 1
    // fire, the pass ends, and the next pass runs to 0.3.
    float target = time_ + step;
    for (int pass = 0;; ++pass) {
        if (target < duration) {
            time_ = target;
            if (!FireFrameEvents(target)) return;
            break;
        }
        time_ = duration;
        if (!FireFrameEvents(duration)) return;
        ++loops_;
        if (times_ > 0 && loops_ >= times_) {
            // State is settled before firing, because a listener may call Play or destroy the
            // armature, and nothing may be written after that.
            playing_ = false;
            complete_ = true;
            Pose();
            Fire(AnimationEventKind::Complete, KindName(AnimationEventKind::Complete));
            return;
        }
        target -= duration;
        // The clamp must land below the duration so that the next round ends the loop. For a 0.5
        // second animation started at 0, a 40 second step crosses 64 passes (32 seconds), then
        // stops at 0.4995.
        if (pass + 1 >= kMaxPassesPerAdvance) target = std::min(target, duration * 0.999f);
        time_ = 0;
        nextEvent_ = 0;
        if (!Fire(AnimationEventKind::LoopComplete, KindName(AnimationEventKind::LoopComplete)))
            return;
    }
    Pose();
}

bool Armature::FireFrameEvents(float upTo) {
    const auto& events = anim_->events;
    // Events must be sorted by time. One lying exactly on `upTo` fires now, and the cursor, moved
    // before the call, keeps it from firing again in this pass.
    while (nextEvent_ < events.size() && events[nextEvent_].time <= upTo) {
        const FrameEventData& e = events[nextEvent_++];
        if (!Fire(AnimationEventKind::FrameEvent, e.name)) return false;
    }
    return true;
}

bool Armature::Fire(AnimationEventKind kind, const std::string& name) {
    if (listeners_.empty()) return true;
    // Held on the stack, so it can still be asked after a listener has destroyed the armature.
    std::weak_ptr<bool> alive = alive_;
    const unsigned serial = serial_;
    AnimationEvent ev{kind, name, anim_ ? anim_->name : std::string{}, this};
    // Listeners may add or remove listeners: walk a copy, skipping any removed meanwhile.
    auto snapshot = listeners_;
    for (const auto& [k, listener] : snapshot) {
        if (k != kind) continue;
        if (std::find(listeners_.begin(), listeners_.end(), std::make_pair(k, listener)) ==
            listeners_.end())
            continue;
        listener(ev);
        // This must come before any further use of listeners_ or serial_, which are gone if the
        // armature is.
        if (alive.expired()) return false;
    }
    // A listener that plays, stops or resets does not cut off the remaining listeners of this
    // event; the change is reported only here.
    return serial == serial_;
}

void Armature::AddListener(AnimationEventKind kind, Listener listener) {
    auto entry = std::make_pair(kind, listener);
    if (std::find(listeners_.begin(), listeners_.end(), entry) == listeners_.end())
        listeners_.push_back(entry);
}

void Armature::RemoveListener(AnimationEventKind kind, Listener listener) {
    std::erase(listeners_, std::make_pair(kind, listener));
}

void Armature::RemoveListeners(const void* object) {
    std::erase_if(listeners_, [&](const auto& e) { return e.second.Target() == object; });
}

void Armature::UpdatePose() const {
    if (!poseStale_) return;
    poseStale_ = false;
    const auto& bones = data_->Bones();
    const float t = time_;
    // Parents must precede their children in the bone list, since each child multiplies by a
    // parent matrix computed earlier in this loop.
    for (size_t i = 0; i < bones.size(); ++i) {
        BoneTransform tr = bones[i].setup;
        if (const BoneTimeline* tl = boneTimeline_[i]) {
            auto [dx, dy] = Sample(tl->translate, t, 0);
            auto [r, unused] = Sample(tl->rotate, t, 0);
            auto [sx, sy] = Sample(tl->scale, t, 1);
            (void)unused;
            // Bone keys are relative to the setup pose: offsets and rotation add, scales multiply,
            // so a setup scale of 2 with a key of 1.5 gives 3. Slot keys below replace the setup
            // value instead.
            tr.x += dx;
            tr.y += dy;
            tr.rotation += r;
            tr.scaleX *= sx;
            tr.scaleY *= sy;
        }
        Affine local = tr.Matrix();
        boneWorld_[i] = bones[i].parent >= 0 ? boneWorld_[bones[i].parent] * local : local;
    }
    const auto& slots = data_->Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        slotDisplay_[i] = slots[i].display;
        slotColor_[i] = slots[i].color;
        if (const SlotTimeline* tl = slotTimeline_[i]) {
            slotDisplay_[i] = SampleDisplay(tl->display, t, slots[i].display);
            slotColor_[i] = SampleColor(tl->color, t, slots[i].color);
        }
    }
}

template <typename F>
void Armature::ForEachQuad(F&& f) const {
    if (!atlas_) return;
    UpdatePose();
    const auto& slots = data_->Slots();
    // Armature units per atlas pixel: with a data scale of 0.01 and an atlas scale of 0.5, a
    // region 100 wide comes out 2 units wide.
    const float size = data_->Scale() / atlas_->Scale();
    for (size_t i = 0; i < slots.size(); ++i) {
        int d = slotDisplay_[i];
        // A negative index, or one past the slot's displays, shows nothing for that slot.
        if (d < 0 || d >= static_cast<int>(slots[i].displays.size())) continue;
        const int flat = displayBase_[i] + d;
        const AtlasRegion* region = regions_[flat];
        if (!region) continue;
        const Affine m = boneWorld_[slots[i].bone] * displayMatrix_[flat];
        const float hw = region->w * size * 0.5f, hh = region->h * size * 0.5f;
        // Corners run top left, top right, bottom right, bottom left with y up; Draw lists its
        // texture coordinates in the same order.
        std::array<Vec2, 4> corners{m.Apply({-hw, hh}), m.Apply({hw, hh}), m.Apply({hw, -hh}),
                                    m.Apply({-hw, -hh})};
        f(*region, corners, slotColor_[i]);
    }
}

void Armature::Draw(Renderer& renderer, const Affine& parent) const {
    if (!visible_ || !atlas_) return;
    // The mirror sits to the right of `parent`, so it acts in armature space before the figure is
    // placed.
    const Affine root = flipX_ ? parent * Affine::Scale(-1, 1) : parent;
    const TextureId tex = atlas_->Texture();
    ForEachQuad([&](const AtlasRegion& r, std::array<Vec2, 4>& c, Color color) {
        Color tint{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
        if (tint.a <= 0) return;
        for (auto& p : c) p = root.Apply(p);
        std::array<Vec2, 4> uv{r.uv0, Vec2{r.uv1.x, r.uv0.y}, r.uv1, Vec2{r.uv0.x, r.uv1.y}};
        renderer.DrawQuad(tex, c, uv, tint);
    });
}

Rect Armature::Bounds() const {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    const float flip = flipX_ ? -1.0f : 1.0f;
    ForEachQuad([&](const AtlasRegion&, std::array<Vec2, 4>& c, Color) {
        for (auto& p : c) {
            // Flipping comes before the comparison because it swaps left and right: a quad from 1
            // to 3 becomes -3 to -1, giving x -3 and width 2.
            x0 = std::min(x0, p.x * flip);
            x1 = std::max(x1, p.x * flip);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    });
    // The limits still stand crossed when no quad was visited.
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Armature::BoneMatrix(int bone) const {
    UpdatePose();
    // An index outside the bones yields a default Affine rather than reading past the vector.
    if (bone < 0 || bone >= static_cast<int>(boneWorld_.size())) return {};
    return flipX_ ? Affine::Scale(-1, 1) * boneWorld_[bone] : boneWorld_[bone];
}

}  // namespace engine
