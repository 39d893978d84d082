// What counting one action into the day's tasks adds to it: the listener's walk over the table
// and the save of the record, inside the action's open commit, as a level-up publishes it.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GTextInput.h"
#include "game/UI/main/HomeView.h"
#include "game/data/Data.h"
#include "game/rules/ActionEvents.h"
#include "game/rules/DailyTasks.h"
#include "game/view/UIManager.h"

namespace {

void BM_DailyTasksCountAnAction(benchmark::State& state) {
    BootedGame g("daily-tasks");
    if (!g.booted) return state.SkipWithError("app init failed");
    HomeView* home = nullptr;
    for (IView* v : UIManager::inst().panelRoots())
        if (auto* h = dynamic_cast<HomeView*>(v)) home = h;
    if (!home) return state.SkipWithError("no account screen");
    home->ui->userName->SetText("Counter");
    if (!g.Start(60)) return state.SkipWithError("could not start the game from the account screen");
    engine::StoreTransaction tx(engine::MainStore());
    for (auto _ : state) {
        // A fresh count each time, so every event is counted and saved.
        Data::inst().dailyTask().progress.clear();
        ActionEvents::Publish({ActionKind::HeroLevelUp});
    }
    state.counters["progress"] = static_cast<double>(DailyTasks::Progress("4"));
}
BENCHMARK(BM_DailyTasksCountAnAction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
