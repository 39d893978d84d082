// The backpack with thousands of stacks: opening it (the view, its list and the first frame),
// one still frame with it open, and one frame while it scrolls, all on the null renderer. The
// peak resident size of the process is reported beside them (MiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "engine/app/App.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GList.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollPane.h"
#include "game/UI/main/HomeView.h"
#include "game/UI/main/UIBackPack.h"
#include "game/data/Data.h"
#include "game/manager/EmberlineGame.h"
#include "game/view/UIManager.h"

namespace {
namespace fs = std::filesystem;

double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A started account with `stacks` stacks in its backpack, on a store of its own.
class Game : public BootedGame {
public:
    explicit Game(int stacks) : BootedGame("backpack") {
        ok = Start(60);
        if (!ok) return;
        engine::StoreTransaction tx;
        auto& items = Data::inst().userThingItems();
        static const char* kinds[][2] = {{"1005", "basis"}, {"3201", "heroPiece"}, {"1006", "basis"}, {"3101", "heroPiece"}};
        for (int i = items.count(); i < stacks; ++i) {
            auto row = std::make_shared<data::UserThingItem>();
            row->thingId = kinds[i % 4][0];
            row->thingType = kinds[i % 4][1];
            row->number = 1 + i;
            items.Add(row);
        }
    }
    UIBackPack* Open() {
        IView* v = UIManager::inst().OpenWindow("BackPackView");
        app.Frame(1.0f / 60);
        return v ? dynamic_cast<UIBackPack*>(v->GetUI()) : nullptr;
    }
    void Close() {
        UIManager::inst().CloseCurrent();
        app.Frame(1.0f / 60);
        UIManager::inst().FreeParked();
    }
    bool ok = false;
};

void BM_BackPackOpen(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    if (!g.ok) return state.SkipWithError("could not start the game");
    for (auto _ : state) {
        if (!g.Open()) return state.SkipWithError("no backpack");
        state.PauseTiming();
        g.Close();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_BackPackOpen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BackPackFrame(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    if (!g.ok) return state.SkipWithError("could not start the game");
    UIBackPack* pack = g.Open();
    if (!pack || !pack->packList) return state.SkipWithError("no backpack");
    const bool scroll = state.range(1) != 0;
    engine::ui::ScrollPane* sp = pack->packList->GetScrollPane();
    for (auto _ : state) {
        if (scroll && sp) sp->SetPosY(sp->Pos().y >= sp->MaxPos().y ? 0 : sp->Pos().y + 40);
        g.app.Frame(1.0f / 60);
    }
    state.counters["children"] = pack->packList->NumChildren();
    state.counters["calls"] = engine::MainRenderer()->FrameDrawCalls();
    state.counters["peak_MiB"] = PeakMiB();
}
// Still, and scrolling 40 px a frame.
BENCHMARK(BM_BackPackFrame)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
