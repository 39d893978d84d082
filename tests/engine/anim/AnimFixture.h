/*
 * Gives armature tests their input and ways to look at the result. MakeArmature parses the two
 * JSON texts into an Armature that needs no files and no real texture. A test then plays and
 * advances it, and reads the outcome from two recorders: RecordingRenderer for the vertices drawn,
 * EventLog for the events fired. Tests rely on the exact numbers in the JSON, so changing a key or
 * a region changes what they expect.
 */
#pragma once
// A tiny armature and atlas for the runtime's tests, and a renderer that keeps what it is given.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/render/Renderer.h"

namespace animtest {

// Frame rate 10: "attack" lasts 1 s, "skill1" 2 s.
inline const char* kSkeleton = R"({
  "armature": "tester", "frameRate": 10, "defaultAnimation": "skill1",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100},
    {"name": "arm", "parent": "body", "x": 50, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "body", "displays": [{"image": "box"}]},
    {"name": "arm", "bone": "arm", "displays": [{"image": "box", "x": 10}, {"image": "dot"}]},
    {"name": "fx", "bone": "root", "display": -1, "color": "#FFFFFF80", "displays": [{"image": "dot"}]}
  ],
  "animations": [
    {"name": "idle", "duration": 10, "playTimes": 0},
    {"name": "attack", "duration": 10,
     "bones": [
       {"bone": "body", "translate": [{"frame": 0, "x": 0, "y": 0}, {"frame": 10, "x": 100, "y": 0}]},
       {"bone": "arm", "rotate": [{"frame": 0, "angle": 0, "ease": "step"}, {"frame": 5, "angle": -90}]}
     ],
     "slots": [
       {"slot": "arm", "display": [{"frame": 0, "index": 0}, {"frame": 5, "index": 1}]},
       {"slot": "fx", "display": [{"frame": 0, "index": 0}],
        "color": [{"frame": 0, "value": "#FFFFFF00"}, {"frame": 10, "value": "#FFFFFFFF"}]}
     ],
     "events": [{"frame": 8, "name": "HitEvent2"}, {"frame": 3, "name": "HitEvent1"},
                {"frame": 3, "name": "EffectEvent1"}]},
    {"name": "skill1", "duration": 20, "playTimes": 2,
     "events": [{"frame": 0, "name": "Begin"}, {"frame": 20, "name": "End"}]}
  ]
})";

// On this 64x32 picture the box spans u 0 to 20/64 and v 0 to 10/32, and the dot starts at u
// 32/64.
inline const char* kAtlas = R"({
  "width": 64, "height": 32,
  "regions": [{"name": "box", "x": 0, "y": 0, "w": 20, "h": 10},
              {"name": "dot", "x": 32, "y": 0, "w": 4, "h": 4}]
})";

// Parses afresh for each call, so tests share no armature. The 7 is a texture id that no renderer
// has handed out; it just has to turn up again in the recorded batches.
inline std::unique_ptr<engine::Armature> MakeArmature(float scale = 1.0f) {
    return std::make_unique<engine::Armature>(engine::ArmatureData::Parse(kSkeleton, scale),
                                              engine::TextureAtlas::Parse(kAtlas, 7, 64, 32));
}

// Keeps every vertex of every batch.
class RecordingRenderer final : public engine::Renderer {
public:
    // One entry per submitted batch, in submission order. It stays empty until the renderer is
    // flushed.
    std::vector<std::pair<engine::TextureId, std::vector<engine::Vertex>>> batches;

    // The pixels are dropped, as the tests look at vertices alone.
    engine::TextureId CreateTexture(int w, int h, const uint8_t*, bool) override {
        return Allocate(w, h, 0);
    }
    void UpdateTexture(engine::TextureId, int, int, const uint8_t*) override {}
    void DestroyTexture(engine::TextureId) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool IsNull() const override { return false; }

protected:
    // Stores a copy of the vertices, so the record does not depend on what becomes of the caller's
    // vector.
    void SubmitBatch(engine::TextureId tex, const std::vector<engine::Vertex>& v) override {
        batches.emplace_back(tex, v);
    }
    void ApplyState() override {}
    void Clear(engine::Color, int, int) override {}
};

// Writes down every event it hears, as "kind:name@animation".
struct EventLog {
    std::vector<std::string> lines;
    // A frame event gives "frameEvent:HitEvent1@attack". Loop and completion events carry their
    // kind as their name, which gives "complete:complete@attack".
    void On(const engine::AnimationEvent& e) {
        lines.push_back(std::string(engine::AnimationEventKindName(e.kind)) + ":" + e.name + "@" +
                        e.animation);
    }
    // Registers the log by address, so it must stay in place for as long as the armature can fire.
    void ListenTo(engine::Armature& a) {
        for (auto k : {engine::AnimationEventKind::FrameEvent, engine::AnimationEventKind::LoopComplete,
                       engine::AnimationEventKind::Complete})
            a.AddListener(k, {this, &EventLog::On});
    }
};

}  // namespace animtest
