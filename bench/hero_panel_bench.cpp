// The hero panel of a started game (null renderer): opening it with its figure, warm (the
// figure's skeleton and atlas already read once, as from the second opening on) and cold (both
// read again), and one frame with the panel on top, its figure playing its idle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/TextureAtlas.h"
#include "BenchGame.h"
#include "engine/app/App.h"
#include "engine/ui/GButton.h"
#include "engine/ui/Root.h"
#include "game/UI/hero/HeroPanelView.h"
#include "game/UI/main/HomeView.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/manager/EmberlineGame.h"
#include "game/view/UIManager.h"

namespace {

// A game started from the account screen as the player would, on a fresh store.
class StartedGame : public BootedGame {
public:
    explicit StartedGame(benchmark::State& state) : BootedGame("hero-panel") {
        if (!booted) {
            state.SkipWithError("app init failed");
            return;
        }
        if (!Start(60)) {
            state.SkipWithError("could not start the game from the account screen");
            return;
        }
        ok_ = Data::inst().heroes().count() > 0;
        if (!ok_) state.SkipWithError("the new account has no hero");
    }
    bool ok() const { return ok_; }
    engine::App& app() { return BootedGame::app; }

    static HeroPanelView* OpenPanel() {
        return UIManager::inst().OpenFull<HeroPanelView>(HeroPanelView::Args{.heroRowId = Data::inst().heroes()[0].id});
    }

private:
    bool ok_ = false;
};

void OpenHeroPanel(benchmark::State& state, bool cold) {
    StartedGame game(state);
    if (!game.ok()) return;
    UIManager::inst().CloseCurrent();
    if (!StartedGame::OpenPanel() || !StartedGame::OpenPanel()->_heroArmature) {
        state.SkipWithError("the panel shows no figure");
        return;
    }
    UIManager::inst().CloseAll();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::ArmatureData::ClearCache();
            engine::TextureAtlas::ClearCache();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(StartedGame::OpenPanel());
        state.PauseTiming();
        UIManager::inst().CloseCurrent();
        game.app().Frame(1.0f / 60);  // disposed objects go at the end of a frame
        state.ResumeTiming();
    }
}

void BM_OpenHeroPanel(benchmark::State& state) { OpenHeroPanel(state, false); }
void BM_OpenHeroPanelCold(benchmark::State& state) { OpenHeroPanel(state, true); }

void BM_HeroPanelFrame(benchmark::State& state) {
    StartedGame game(state);
    if (!game.ok()) return;
    HeroPanelView* panel = StartedGame::OpenPanel();
    if (!panel || !panel->_heroArmature) {
        state.SkipWithError("the panel shows no figure");
        return;
    }
    for (int i = 0; i < 30; ++i) game.app().Frame(1.0f / 60);
    for (auto _ : state) game.app().Frame(1.0f / 60);
    if (!panel->_heroArmature->IsPlaying()) state.SkipWithError("the figure stopped");
}

}  // namespace

BENCHMARK(BM_OpenHeroPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHeroPanelCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroPanelFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
