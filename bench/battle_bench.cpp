// A five-against-five battle: the cost of one frame of the battle scene without any UI (update
// and world pass on the null renderer), how much faster than real time whole battles run in the
// headless game, and the skip. Shipped tables and figures; the first stage with five enemies,
// five heroes against it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldPass.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "game/view/UIManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/battle/SceneTemplates.h"
#include "game/battle/WarSceneLogic.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The first stage with five enemies, or "".
std::string FiveEnemyLesson() {
    for (const auto& lesson : Config::inst().lessonHash.Values())
        if (std::count(lesson.enemyList.begin(), lesson.enemyList.end(), ',') == 4) return lesson.id;
    return "";
}

// Five new heroes of `level` in the stages' line-up.
void LineUpFive(int level) {
    auto& lineUp = Data::inst().user().battleLineUp["CommonLesson"];
    const char* heroes[] = {"3101", "3103", "3201", "3302", "3401"};
    for (int s = 1; s <= 5; ++s) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = heroes[s - 1];
        hero->level = level;
        lineUp[std::to_string(s)] = Data::inst().heroes().Add(hero).id;
    }
}

// Fighters on the field of both sides, or only those still standing.
int Count(const WarSceneLogic& war, bool living) {
    int n = 0;
    for (const auto* side : {&war.myActors, &war.enemyActors})
        for (const SoldierAction* f : *side) n += f && !(living && f->isDead);
    return n;
}

class Battlefield {
public:
    Battlefield() {
        namespace fs = std::filesystem;
        const fs::path res = EMBERLINE_SOURCE_DIR "/resources";
        engine::MainResources().SetRoots({res, res / "Armatures"});
        engine::SetMainRenderer(&renderer_);
        std::string error;
        store_ = engine::PrefStore::Open(":memory:", &error);
        engine::SetMainStore(store_.get());
        store_->SetString("current_user_name", "Bench");
        store_->SetString("user_name:Bench", "4242");
        engine::Scene::SetMain(&scene_);
        engine::MainRandom().Seed(1);

        lessonId_ = FiveEnemyLesson();
        LineUpFive(15);
    }
    ~Battlefield() {
        scene_.Clear();
        engine::Scene::SetMain(nullptr);
        Config::Reset();
        Data::Reset();
        DataNotification::Reset();
        NotifyCenter::Reset();
        UIManager::Reset();
        engine::SetMainStore(nullptr);
        engine::SetMainRenderer(nullptr);
    }
    bool ok() const { return !lessonId_.empty(); }

    WarSceneLogic& Begin() {
        if (war_) war_->Owner().Destroy();
        scene_.Update(0);
        auto& object = scene_.Root().AddChild(MakeWarScene());
        war_ = object.GetComponent<WarSceneLogic>();
        war_->battleType = static_cast<int>(BattleType::CommonLesson);
        war_->battleId = lessonId_;
        Data::inst().user().currentLesson = lessonId_;
        return *war_;
    }
    void Frame(bool draw) {
        scene_.Update(kFrame);
        if (draw) engine::DrawWorld(scene_, renderer_, 720.0f / 1280.0f);
    }
    int Living() const { return Count(*war_, true); }

private:
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::PrefStore> store_;
    engine::Scene scene_;
    std::string lessonId_;
    WarSceneLogic* war_ = nullptr;
};

// One frame with all ten fighters on the field and the phases running.
void BM_BattleFrame(benchmark::State& state) {
    Battlefield field;
    if (!field.ok()) {
        state.SkipWithError("no stage with five enemies");
        return;
    }
    auto start = [&] {
        field.Begin();
        for (int i = 0; i < 90; ++i) field.Frame(false);  // sides built, first blows under way
    };
    start();
    if (field.Living() != 10) {
        state.SkipWithError("the battle did not field ten fighters");
        return;
    }
    for (auto _ : state) {
        if (field.Living() < 10) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        field.Frame(true);
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// Whole battles as the headless game runs them, at 60 frames a second of game time, as fast as
// the machine goes: every frame is the game's whole frame (the scene, the views, the battle's
// controls and the fighters' bars, then both draw lists on the null renderer, where the
// figures' poses are worked out). The battle is opened as the line-up screen opens it and timed
// from its first frame to its decision; the result screen that follows is not timed.
void BM_HeadlessBattle(benchmark::State& state) {
    BootedGame g("battle");
    if (!g.booted) return state.SkipWithError("app init failed");
    if (!g.Start(60)) return state.SkipWithError("could not start the game from the account screen");
    const std::string lessonId = FiveEnemyLesson();
    if (lessonId.empty()) return state.SkipWithError("no stage with five enemies");
    LineUpFive(15);
    auto frame = [&] { g.app.Frame(kFrame); };

    double simulated = 0, wall = 0;
    int battles = 0, drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UIManager::inst().CloseAll();  // the last result screen
        Data::inst().user().currentLesson = lessonId;
        Params params;
        params[ParamKey::battleId] = lessonId;
        params[ParamKey::battleType] = BattleType::CommonLesson;
        NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowWarScene, params);
        const WarSceneLogic* war = WarSceneLogic::Current();
        if (!war) return state.SkipWithError("the battle scene did not open");
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        float t = 0;
        while (!war->closing() && t < 1200.0f) {
            frame();
            t += kFrame;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += t;
        ++battles;
        drawCalls = g.app.GetRenderer().FrameDrawCalls();

        state.PauseTiming();
        if (Count(*war, false) != 10) return state.SkipWithError("the battle did not field ten fighters");
        // Through the result, so that the next battle can open.
        for (int i = 0; i < 600 && WarSceneLogic::Current(); ++i) frame();
        state.ResumeTiming();
    }
    state.counters["battle_s"] = simulated / battles;
    state.counters["x_realtime"] = simulated / wall;
    state.counters["drawCalls"] = drawCalls;  // of the battle's last frame: the world is drawn
}
BENCHMARK(BM_HeadlessBattle)->Unit(benchmark::kMillisecond);

// The skip button: a five-against-five battle from its third second played through its result
// at once, nothing drawn. The target is under 20 ms.
void BM_SkipBattle(benchmark::State& state) {
    Battlefield field;
    if (!field.ok()) {
        state.SkipWithError("no stage with five enemies");
        return;
    }
    double battleSeconds = 0;
    int battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WarSceneLogic& war = field.Begin();
        for (int i = 0; i < 180; ++i) field.Frame(false);
        state.ResumeTiming();
        if (!war.Skip()) {
            state.SkipWithError("the battle did not end");
            return;
        }
        battleSeconds += war.battleTime();
        ++battles;
    }
    state.counters["battle_s"] = battleSeconds / battles;
}
BENCHMARK(BM_SkipBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
