// A ten-fold advanced summon as the draw screen makes it, on a store file: the diamonds taken,
// ten picks with their heroes or pieces saved, the draw history (kept full at 200 draws)
// rewritten, all in one commit, and the cards dealt. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "engine/app/App.h"
#include "game/UI/summon/NormalSummonView.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/manager/EmberlineGame.h"
#include "game/rules/SummonUtils.h"
#include "game/view/SpendConfirm.h"
#include "game/view/UIManager.h"

static void BM_TenFoldSummonWithItsSaves(benchmark::State& state) {
    BootedGame g("summon");
    if (!g.booted) return state.SkipWithError("app init failed");
    Data::inst().user().diamond = 2000000000;
    Data::inst().user().Save();
    // The draw and its saves, not the question before it.
    SpendConfirm::Set(SpendConfirm::kNever);
    auto params = std::make_shared<Params>();
    (*params)["summonType"] = SummonType::Super;
    auto* view = dynamic_cast<NormalSummonView*>(UIManager::inst().OpenFull("NormalSummonView", params));
    if (!view) {
        state.SkipWithError("no draw screen");
        return;
    }
    // The steady state: every hero owned and a full history.
    while (SummonUtils::LoadHistory().size() < SummonUtils::kHistoryMax) view->ClickTenBtn();
    for (auto _ : state) view->ClickTenBtn();
    state.counters["history"] = static_cast<double>(SummonUtils::LoadHistory().size());
}
BENCHMARK(BM_TenFoldSummonWithItsSaves)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
