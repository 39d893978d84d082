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
    BootedGame g("main-frame");
    if (!g.booted) return state.SkipWithError("app init failed");
    // Into the idle loop: the hero has flown in and fights.
    if (!g.Start(60 * 6)) {
        state.SkipWithError("could not start the game from the account screen");
        return;
    }
    if (!g.app.GetScene().Root().GetComponentInChildren<HangSceneLogic>()) {
        state.SkipWithError("no idle scene behind the adventure tab");
        return;
    }
    for (auto _ : state) g.app.Frame(1.0f / 60);
}
BENCHMARK(BM_MainFrameWithIdleFight)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
