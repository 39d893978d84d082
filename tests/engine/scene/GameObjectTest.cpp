/*
 * Steps small object trees by hand and checks component callbacks, inherited activity, world
 * positions and fixed-step clocks. The lifecycle tests read the order of callbacks from one shared
 * log, which each of them clears first. The clock test counts updates instead, since there the
 * number of steps is what matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
std::vector<std::string> g_log;
struct Probe : engine::Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ":awake"); }
    void Start() override { g_log.push_back(tag + ":start"); }
    void Update(float) override { g_log.push_back(tag + ":update"); }
    void OnDestroy() override { g_log.push_back(tag + ":destroy"); }
};
}  // namespace

TEST(GameObject, LifecycleRunsAwakeStartUpdateAndDestroyAtFrameEnd) {
    g_log.clear();
    engine::Scene scene;
    auto& obj = scene.Root().CreateChild("a");
    // Awake is logged while the component is being added, before any frame; Start waits for the
    // first update.
    obj.AddComponent<Probe>("a");
    scene.Update(0.1f);
    scene.Update(0.1f);
    obj.Destroy();
    scene.Update(0.1f);  // not updated once marked; reaped at the end of the frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:awake", "a:start", "a:update", "a:update", "a:destroy"}));
    EXPECT_EQ(scene.Root().Find("a"), nullptr);
}

TEST(GameObject, InactiveObjectsAndTheirChildrenAreNotUpdated) {
    g_log.clear();
    engine::Scene scene;
    auto& parent = scene.Root().CreateChild("p");
    parent.CreateChild("c").AddComponent<Probe>("c");
    parent.SetActive(false);
    scene.Update(0.1f);
    // Awake ran before the parent was switched off, so it is logged; Start and Update are both
    // held back.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:awake"}));
    EXPECT_FALSE(scene.Root().Find("p/c")->ActiveInHierarchy());
}

TEST(GameObject, WorldPositionGoesThroughParents) {
    engine::GameObject root("r");
    root.position = {1, 2};
    root.scale = {2, 2};
    auto& child = root.CreateChild("c");
    child.position = {1, 1};
    // Parent position plus scale times local position: 1 + 2*1 = 3 and 2 + 2*1 = 4.
    EXPECT_EQ(child.WorldPosition(), (engine::Vec2{3, 4}));
    // The inverse: (5 - 1) / 2 = 2 and (6 - 2) / 2 = 2.
    child.SetWorldPosition({5, 6});
    EXPECT_FLOAT_EQ(child.position.x, 2);
    EXPECT_FLOAT_EQ(child.position.y, 2);
}

namespace {
struct StepCounter : engine::Component {
    int steps = 0;
    float time = 0;
    void Update(float dt) override {
        ++steps;
        time += dt;
    }
};
}  // namespace

// A clocked subtree steps in whole fixed steps, the scale deciding how many a frame: the same
// steps at any frame rate, four times as many at x4, none while held at 0.
TEST(GameObject, AClockedSubtreeRunsFixedStepsScaledByItsTimeScale) {
    struct Case {
        float scale;
        float frame;
        int frames;
        int steps;
    };
    const float step = 1.0f / 60.0f;
    // Steps are frames * frame * scale / step. At scale 2, a 0.25 s frame covers 0.5 s, or 30
    // steps, so two frames give 60.
    for (const Case c : {Case{1, step, 60, 60}, Case{4, step, 60, 240}, Case{1, 1.0f / 30.0f, 30, 60},
                         Case{2, 0.25f, 2, 60}, Case{0, step, 60, 0}}) {
        engine::Scene scene;
        auto& clocked = scene.Root().CreateChild("battle");
        clocked.fixedStep = step;
        clocked.timeScale = c.scale;
        auto& inner = clocked.CreateChild("fighter").AddComponent<StepCounter>();
        for (int i = 0; i < c.frames; ++i) scene.Update(c.frame);
        EXPECT_EQ(inner.steps, c.steps) << "scale " << c.scale << ", frame " << c.frame;
        // The scale changes how many steps run, never their length: 240 steps at x4 add up to 4 s.
        EXPECT_NEAR(inner.time, static_cast<float>(c.steps) * step, 1e-4f);
    }
}
