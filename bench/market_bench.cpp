// Cost of the market's two actions on a store file, each one commit: a refresh (MarketInfo, the
// old slots cleared, eight new ones drawn and saved) and a purchase (the price, the goods, the
// sold mark). The same writes made one commit each are shown beside them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "BenchStore.h"
#include "engine/store/PrefStore.h"
#include "game/UI/market/MarketView.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/view/GameSingletons.h"

namespace {
namespace fs = std::filesystem;

// A fresh store file with one account, made the game's store for the benchmark's lifetime.
class MarketStore {
public:
    MarketStore() : file_("market") {
        engine::MainResources().SetRoots({fs::path(EMBERLINE_SOURCE_DIR) / "resources"});
        file_.Store().SetString("current_user_name", "Bench");
        file_.Store().SetString("user_name:Bench", "4711");
        ResetGameSingletons();
        engine::MainRandom().Seed(7);
        Config::inst();
        Data::inst();
        MarketView::_refreshMarket();
    }
    ~MarketStore() { ResetGameSingletons(); }
    engine::PrefStore& Store() { return file_.Store(); }

private:
    BenchStore file_;
};

void BM_MarketRefresh(benchmark::State& state) {
    MarketStore m;
    for (auto _ : state) {
        Data::inst().marketInfo().refreshNum = 0;  // keep it a free refresh
        if (state.range(0)) {
            MarketView::_refreshMarket();
        } else {
            // The writes of a refresh without the action's scope: a commit each.
            auto& info = Data::inst().marketInfo();
            info.Save();
            auto& items = Data::inst().marketItems();
            items.Clear();
            const auto groups = MarketView::GetGroups();
            for (int i = 0; i < MarketView::SLOT_COUNT; ++i) {
                auto slot = std::make_shared<data::MarketItem>();
                MarketView::_getRandomThing(groups[static_cast<size_t>(MarketView::DrawGroup(groups))], *slot);
                items.Add(slot);
            }
        }
    }
}
BENCHMARK(BM_MarketRefresh)->ArgName("oneCommit")->Arg(1)->Arg(0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MarketPurchase(benchmark::State& state) {
    MarketStore m;
    data::User& user = Data::inst().user();
    for (auto _ : state) {
        state.PauseTiming();
        data::MarketItem& slot = Data::inst().marketItems()[0];
        slot.sold = false;
        slot.buyType = "money";
        slot.price = 1;
        slot.Save();
        user.money = 1;
        state.ResumeTiming();
        MarketView::_okAction(slot.id);
    }
}
BENCHMARK(BM_MarketPurchase)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
