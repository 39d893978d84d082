/*
 * Turns skeleton JSON into shared data with times in seconds and positions already scaled. Load
 * looks in a process-wide cache, reads and checks the text, and hands it to Parse, which fills
 * bones, then slots, then animations. That order matters: each stage resolves names to indices in
 * the lists filled before it. Faulty fields fall back to defaults rather than failing the whole
 * parse, and failed loads are logged once per path.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// A value of the wrong type counts as missing, so "x": "5" gives the default as well.
float Num(const Json& o, const char* key, float def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : def;
}
int Int(const Json& o, const char* key, int def) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return def;
    // Clamped first: a number beyond int has no int to round to.
    const double v = std::clamp(it->get<double>(), -2147483648.0, 2147483647.0);
    // Rounds to nearest with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(v));
}
std::string Str(const Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string{};
}
// Returns a reference, so the fallback must be static to outlive the call. Callers can loop over
// the result without checking whether the key was there.
const Json& Arr(const Json& o, const char* key) {
    static const Json empty = Json::array();
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : empty;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; anything else gives `def`.
Color ParseColor(const Json& v, Color def) {
    if (!v.is_string()) return def;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() != 7 && s.size() != 9) return def;
    if (s[0] != '#') return def;
    float c[4] = {1, 1, 1, 1};
    // Each step reads the two digits after i, and i / 2 picks the channel. "#FF8000" runs with i =
    // 0, 2, 4 and gives 1, 128/255 (about 0.502) and 0; alpha keeps its initial 1 unless a fourth
    // pair follows.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return def;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// Only the position is a length, so only x and y take the load scale; the angle and the scale
// factors are the same at any size.
BoneTransform ParseTransform(const Json& o, float scale) {
    BoneTransform t;
    t.x = Num(o, "x", 0) * scale;
    t.y = Num(o, "y", 0) * scale;
    t.rotation = Num(o, "rotation", 0);
    t.scaleX = Num(o, "scaleX", 1);
    t.scaleY = Num(o, "scaleY", 1);
    return t;
}

// Works for any key type with a `time` member. The sort is stable, so keys at the same time stay
// in file order.
template <typename Key>
void SortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Shared by the translate, rotate and scale lists. A null `kb` marks a single-valued key and
// leaves b at 0. `defv` stands in for a missing value and is multiplied by `valueScale` too.
std::vector<ValueKey> ParseValueKeys(const Json& list, const char* ka, const char* kb, float defv,
                                     float valueScale, float frameRate) {
    std::vector<ValueKey> keys;
    for (const auto& k : list) {
        if (!k.is_object()) continue;
        ValueKey key;
        // Frames become seconds here: frame 12 at 24 frames per second is 0.5. Negative frames
        // move to the start.
        key.time = std::max(0.0f, Num(k, "frame", 0)) / frameRate;
        key.a = Num(k, ka, defv) * valueScale;
        key.b = kb ? Num(k, kb, defv) * valueScale : 0;
        key.ease = EaseFromName(Str(k, "ease"));
        keys.push_back(key);
    }
    SortKeys(keys);
    return keys;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::SineInOut: return 0.5f - 0.5f * std::cos(t * std::numbers::pi_v<float>);
        case Ease::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
    }
    return t;
}

// Names must match exactly, including case. An unknown name, or the empty one Str gives for a key
// without "ease", means linear.
Ease EaseFromName(std::string_view name) {
    static const std::pair<std::string_view, Ease> names[] = {
        {"linear", Ease::Linear},        {"step", Ease::Step},
        {"quadIn", Ease::QuadIn},        {"quadOut", Ease::QuadOut},
        {"quadInOut", Ease::QuadInOut},  {"sineInOut", Ease::SineInOut},
        {"backOut", Ease::BackOut}};
    for (auto& [n, e] : names)
        if (n == name) return e;
    return Ease::Linear;
}

Affine BoneTransform::Matrix() const {
    // The stored angle is in degrees and Rotate is given radians, so 90 is passed as about 1.571.
    return Affine::Translate(x, y) * Affine::Rotate(rotation * std::numbers::pi_v<float> / 180.0f) *
           Affine::Scale(scaleX, scaleY);
}

std::shared_ptr<const ArmatureData> ArmatureData::Parse(std::string_view text, float scale,
                                                        std::string_view sourceName) {
    Json root = ParseJson(text, limits::kArmature, sourceName.empty() ? std::string_view("skeleton data") : sourceName);
    if (root.is_discarded() || !root.is_object()) return nullptr;

    auto data = std::make_shared<ArmatureData>();
    data->name_ = Str(root, "armature");
    if (data->name_.empty()) data->name_ = std::string(sourceName);
    data->scale_ = scale;
    data->frameRate_ = Num(root, "frameRate", 24);
    // Every frame number below is divided by this rate, so zero and negative rates must not get
    // through; the negated test would catch NaN as well.
    if (!(data->frameRate_ > 0)) data->frameRate_ = 24;
    const float fps = data->frameRate_;

    // Bones: a parent must come before its children; a bone naming an unknown or later parent
    // hangs from the first bone instead, so the pose can always be built in one pass.
    for (const auto& b : Arr(root, "bones")) {
        if (!b.is_object()) continue;
        BoneData bone;
        bone.name = Str(b, "name");
        bone.setup = ParseTransform(b, scale);
        std::string parent = Str(b, "parent");
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so a match always has a lower index. Its own
            // name or that of a later bone gives -1, just like an unknown one.
            bone.parent = data->FindBone(parent);
            if (bone.parent < 0 && !data->bones_.empty()) {
                log::Warn("armature " + data->name_ + ": bone " + bone.name +
                          " names an unknown parent " + parent);
                bone.parent = 0;
            }
        } else if (!data->bones_.empty()) {
            // A bone without a parent also hangs from the first, so index 0 is the only root.
            bone.parent = 0;
        }
        data->bones_.push_back(std::move(bone));
    }
    // Guarantees that bone 0 exists, which the slots below rely on.
    if (data->bones_.empty()) data->bones_.push_back(BoneData{"root", -1, {}});

    for (const auto& s : Arr(root, "slots")) {
        if (!s.is_object()) continue;
        SlotData slot;
        slot.name = Str(s, "name");
        // An unknown bone name gives -1, which is raised to 0: the slot is kept on the first bone
        // rather than dropped.
        slot.bone = std::max(0, data->FindBone(Str(s, "bone")));
        slot.display = Int(s, "display", 0);
        slot.color = ParseColor(s.value("color", Json()), Color{});
        for (const auto& d : Arr(s, "displays")) {
            if (!d.is_object()) continue;
            slot.displays.push_back(DisplayData{Str(d, "image"), ParseTransform(d, scale)});
        }
        // With two displays, index 1 stays and index 2 becomes -1. A slot without displays has its
        // default 0 turned into -1 the same way.
        if (slot.display >= static_cast<int>(slot.displays.size())) slot.display = -1;
        data->slots_.push_back(std::move(slot));
    }

    for (const auto& a : Arr(root, "animations")) {
        if (!a.is_object()) continue;
        AnimationData anim;
        anim.name = Str(a, "name");
        anim.duration = std::max(0.0f, Num(a, "duration", 0)) / fps;
        // Negative counts become 0, which means endless play.
        anim.playTimes = std::max(0, Int(a, "playTimes", 1));
        for (const auto& bt : Arr(a, "bones")) {
            if (!bt.is_object()) continue;
            int bone = data->FindBone(Str(bt, "bone"));
            // Unlike a slot with an unknown bone, a timeline without its target is dropped; it
            // must not end up moving another bone.
            if (bone < 0) continue;
            BoneTimeline tl;
            tl.bone = bone;
            // Missing values take the neutral element: 0 for offsets and angles, 1 for scale
            // factors. Only translations are lengths, so only they are multiplied by the load
            // scale.
            tl.translate = ParseValueKeys(Arr(bt, "translate"), "x", "y", 0, scale, fps);
            tl.rotate = ParseValueKeys(Arr(bt, "rotate"), "angle", nullptr, 0, 1, fps);
            tl.scale = ParseValueKeys(Arr(bt, "scale"), "x", "y", 1, 1, fps);
            anim.bones.push_back(std::move(tl));
        }
        for (const auto& st : Arr(a, "slots")) {
            if (!st.is_object()) continue;
            int slot = data->FindSlot(Str(st, "slot"));
            if (slot < 0) continue;
            SlotTimeline tl;
            tl.slot = slot;
            for (const auto& k : Arr(st, "color")) {
                if (!k.is_object()) continue;
                tl.color.push_back(ColorKey{std::max(0.0f, Num(k, "frame", 0)) / fps,
                                            ParseColor(k.value("value", Json()), Color{}),
                                            EaseFromName(Str(k, "ease"))});
            }
            for (const auto& k : Arr(st, "display")) {
                if (!k.is_object()) continue;
                int index = Int(k, "index", 0);
                // Indices past the slot's last display mean "show nothing", and the max below
                // folds all negative ones into -1. With three displays, 2 is kept while 3 and -5
                // both become -1.
                if (index >= static_cast<int>(data->slots_[slot].displays.size())) index = -1;
                tl.display.push_back(
                    DisplayKey{std::max(0.0f, Num(k, "frame", 0)) / fps, std::max(-1, index)});
            }
            SortKeys(tl.color);
            SortKeys(tl.display);
            anim.slots.push_back(std::move(tl));
        }
        for (const auto& e : Arr(a, "events")) {
            if (!e.is_object()) continue;
            // Keeps each event inside the animation. At 24 frames per second with a duration of 24
            // frames, an event on frame 30 moves from 1.25 s to 1 s.
            float t = std::clamp(Num(e, "frame", 0) / fps, 0.0f, anim.duration);
            anim.events.push_back(FrameEventData{t, Str(e, "name")});
        }
        SortKeys(anim.events);
        data->animations_.push_back(std::move(anim));
    }

    std::string def = Str(root, "defaultAnimation");
    for (size_t i = 0; i < data->animations_.size(); ++i)
        if (data->animations_[i].name == def) data->defaultAnimation_ = static_cast<int>(i);
    // Still -1 here means that no name matched. Without animations it stays -1, and
    // DefaultAnimation returns null.
    if (data->defaultAnimation_ < 0 && !data->animations_.empty()) data->defaultAnimation_ = 0;
    return data;
}

namespace {
// `items` is keyed by path and scale, `reported` by path alone, so a path failing at several
// scales is logged once.
struct DataCache {
    std::map<std::pair<std::string, float>, std::shared_ptr<const ArmatureData>, std::less<>> items;
    std::set<std::string, std::less<>> reported;
};
DataCache& Cache() {
    static DataCache c;
    return c;
}
}  // namespace

std::shared_ptr<const ArmatureData> ArmatureData::Load(std::string_view resource, float scale) {
    DataCache& cache = Cache();
    // The scale is part of the key because Parse multiplies it into the positions: the same file
    // at 0.5 and at 1 gives two separate entries.
    auto key = std::make_pair(std::string(resource), scale);
    if (auto it = cache.items.find(key); it != cache.items.end()) return it->second;

    std::shared_ptr<const ArmatureData> data;
    bool refused = false;
    if (auto text = LoadLimitedText(MainResources(), resource, limits::kArmature.bytes, &refused)) {
        // For "anim/hero_ske" this leaves "hero", the name used when the file gives none. Without
        // a slash, npos + 1 wraps to 0 and the whole path is kept.
        std::string_view base = resource.substr(resource.find_last_of('/') + 1);
        if (base.ends_with("_ske")) base.remove_suffix(4);
        JsonStatus status = JsonStatus::Ok;
        if (AdmitJson(*text, limits::kArmature, resource)) data = Parse(*text, scale, base);
        else status = JsonStatus::Refused;
        // The insert comes last in the condition, so a path is marked only when parsing really
        // failed; `second` is true the first time only.
        if (!data && status != JsonStatus::Refused && cache.reported.insert(std::string(resource)).second)
            log::Warn("skeleton data is not a JSON object: " + std::string(resource));
        // A refusal marks the path without a message from here, which also silences later warnings
        // about it.
        if (status == JsonStatus::Refused) cache.reported.insert(std::string(resource));
    } else if (refused) {
        cache.reported.insert(std::string(resource));
    } else if (cache.reported.insert(std::string(resource)).second) {
        log::Warn("skeleton data not found: " + std::string(resource));
    }
    // Misses are not cached: content can appear later (tests, a hot-reloaded resource root).
    if (data) cache.items.emplace(std::move(key), data);
    return data;
}

// Armatures holding the data keep it through their shared pointers. Forgetting the reported paths
// lets their failures be logged again.
void ArmatureData::ClearCache() {
    Cache().items.clear();
    Cache().reported.clear();
}

const AnimationData* ArmatureData::DefaultAnimation() const {
    return defaultAnimation_ >= 0 ? &animations_[defaultAnimation_] : nullptr;
}

// The pointer refers into this object's own list, so the caller must keep the ArmatureData alive
// while using it.
const AnimationData* ArmatureData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// The first match wins when names repeat. Parse calls this while the list is still growing and
// then sees only the bones added so far.
int ArmatureData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int ArmatureData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
