// One frame of the main frame with the idle fight behind the adventure tab: the scene update
// (idle fighters, backdrop, routines), the UI update, and building both draw lists on the null
// renderer. The account is started as the player would, by the start button.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchGame.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GButton.h"
#include "engine/ui/Root.h"
#include "game/view/UIManager.h"
#include "game/UI/main/HomeView.h"
#include "game/battle/HangSceneLogic.h"
#include "game/manager/EmberlineGame.h"

static void BM_MainFrameWithIdleFight(benchmark::State& state) {
    BenchFolder folder("main-frame");
    const engine::Options o = HeadlessOptions(folder);
    {
        engine::App app;
        if (!app.Init(o)) {
            state.SkipWithError("app init failed");
            return;
        }
        game::EmberlineGame game;
        game.Boot();
        app.Frame(1.0f / 60);
        if (!StartFromAccountScreen(app)) {
            state.SkipWithError("could not start the game from the account screen");
            return;
        }
        // Into the idle loop: the hero has flown in and fights.
        for (int i = 0; i < 60 * 6; ++i) app.Frame(1.0f / 60);
        if (!app.GetScene().Root().GetComponentInChildren<HangSceneLogic>()) {
            state.SkipWithError("no idle scene behind the adventure tab");
            return;
        }
        for (auto _ : state) app.Frame(1.0f / 60);
        game.Shutdown();
    }
}
BENCHMARK(BM_MainFrameWithIdleFight)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
