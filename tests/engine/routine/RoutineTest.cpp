/*
 * Drives coroutines and tweens by stepping a scene by hand, so time passes only through the values
 * given to Update. Routines are started on a host object and report back through a log or flag
 * owned by the test. That state is declared before the scene, since suspended routines keep
 * references to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Tween.h"
#include "engine/scene/Scene.h"

namespace {
engine::Routine Steps(std::vector<int>& log) {
    log.push_back(1);
    co_await engine::Wait(1.0f);
    log.push_back(2);
    co_await engine::NextFrame();
    log.push_back(3);
}
struct Tracker {
    bool* destroyed;
    ~Tracker() { *destroyed = true; }
};
engine::Routine Forever(bool* destroyed) {
    // The loop never returns, so this destructor can run only when the suspended coroutine frame
    // itself is destroyed.
    Tracker t{destroyed};
    for (;;) co_await engine::Wait(0.1f);
}
}  // namespace

TEST(Routine, RunsToTheFirstWaitAtOnceThenResumesWhenTheTimeHasPassed) {
    engine::Scene scene;
    auto& host = scene.Root().CreateChild("host");
    std::vector<int> log;
    engine::StartRoutine(host, Steps(log));
    EXPECT_EQ(log, std::vector<int>{1});
    for (int i = 0; i < 3; ++i) scene.Update(0.25f);  // 0.75 s: not yet
    EXPECT_EQ(log, std::vector<int>{1});
    scene.Update(0.25f);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // NextFrame needs one more update, however short.
    scene.Update(0.01f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(Routine, EndsWithItsHost) {
    bool destroyed = false;
    {
        engine::Scene scene;
        auto& host = scene.Root().CreateChild("host");
        engine::StartRoutine(host, Forever(&destroyed));
        scene.Update(0.5f);
        host.Destroy();
        scene.Update(0.1f);
        EXPECT_TRUE(destroyed);
    }
}

TEST(Tween, MovesAlongOneAxisOverTheDurationThenCallsBack) {
    engine::Scene scene;
    auto& obj = scene.Root().CreateChild("o");
    obj.position = {1, 5};
    int calls = 0;
    engine::Tween::MoveX(obj, 3, 1.0f, [&] { ++calls; });
    scene.Update(0.5f);
    EXPECT_FLOAT_EQ(obj.position.x, 2);
    EXPECT_FLOAT_EQ(obj.position.y, 5);
    // Overshoots to 1.1 s: x must stop at 3, not run on to 3.2.
    scene.Update(0.6f);
    EXPECT_FLOAT_EQ(obj.position.x, 3);
    scene.Update(0.6f);
    EXPECT_EQ(calls, 1);
}
