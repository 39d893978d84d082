// What keeping count adds to an action: a stage victory's events (the victory, the stage, the
// gold and diamonds it grants) counted into the lifetime totals inside the action's open
// transaction, as the action tells them; and the achievements' red dot read after it. Each is
// what a player action pays on top of its own work. Target: under 0.1 ms together.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/rules/Achievements.h"
#include "game/rules/ActionEvents.h"
#include "game/rules/GameUtils.h"
#include "game/rules/Statistics.h"

namespace {
void StageWonEvents() {
    ActionEvents::Publish({ActionKind::BattleStarted, 1, "0"});
    ActionEvents::Publish({ActionKind::BattleWon, 0, "0"});
    ActionEvents::Publish({ActionKind::StageCleared, 1, "12"});
    ActionEvents::Publish({ActionKind::CurrencyEarned, 840, std::to_string(GameUtils::GOLD)});
    ActionEvents::Publish({ActionKind::CurrencyEarned, 10, std::to_string(GameUtils::DIAMOND)});
}
}  // namespace

// Every listener the game registers at a start (the totals', and whatever others listen).
static void BM_CountAStageVictory(benchmark::State& state) {
    BootedGame g("goals");
    if (!g.Start(2)) return state.SkipWithError("no start");
    Statistics::Attach();  // already there since the start: attached once
    engine::StoreTransaction tx(engine::MainStore());
    for (auto _ : state) StageWonEvents();
    state.counters["battlesWon"] = static_cast<double>(Statistics::Total("battlesWon"));
}
BENCHMARK(BM_CountAStageVictory)->Unit(benchmark::kMicrosecond);

// The same events with nobody listening: the channel's own cost, for comparison.
static void BM_TellAStageVictoryToNobody(benchmark::State& state) {
    BootedGame g("goals-none");
    if (!g.Start(2)) return state.SkipWithError("no start");
    ActionEvents::Clear();
    engine::StoreTransaction tx(engine::MainStore());
    for (auto _ : state) StageWonEvents();
}
BENCHMARK(BM_TellAStageVictoryToNobody)->Unit(benchmark::kMicrosecond);

// The achievements button's dot, read once the action's records changed.
static void BM_AchievementsDot(benchmark::State& state) {
    BootedGame g("goals-dot");
    if (!g.Start(2)) return state.SkipWithError("no start");
    for (auto _ : state) benchmark::DoNotOptimize(Achievements::AnyClaimable());
}
BENCHMARK(BM_AchievementsDot)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
