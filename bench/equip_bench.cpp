// The equipment change window with 500 unworn pieces that fit the slot: its refresh (the
// candidates gathered and sorted, the list and both cards filled), as it runs after every
// selection and every equipment save, and its opening. Target: a refresh under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "engine/app/App.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GList.h"
#include "engine/ui/GObject.h"
#include "game/UI/equip/ChangeEquipView.h"
#include "game/UI/screens/Screens.h"
#include "game/data/Data.h"
#include "game/data/EquipItem.h"
#include "game/data/Hero.h"
#include "game/view/GameSingletons.h"
#include "game/view/UIManager.h"

namespace {

constexpr int kPieces = 500;

struct Setup {
    BenchFolder folder{"equip"};
    engine::App app;
    std::int32_t hero = 0;
    std::shared_ptr<data::EquipItem> worn;

    bool Init(benchmark::State& state) {
        if (!app.Init(HeadlessOptions(folder))) {
            state.SkipWithError("app init failed");
            return false;
        }
        ResetGameSingletons();
        RegisterScreens();
        UIManager::inst().Init(nullptr);
        engine::StoreTransaction tx;
        auto& heroes = Data::inst().heroes();
        auto h = std::make_shared<data::Hero>();
        h->heroId = "3101";
        h->level = 1;
        heroes.Add(h);
        hero = h->id;
        // Helmets of all four qualities at many levels and stars, as a long game leaves them.
        const char* kinds[] = {"2011", "2021", "2031", "2041"};
        auto& pieces = Data::inst().equipItems();
        for (int i = 0; i <= kPieces; ++i) {
            auto p = std::make_shared<data::EquipItem>();
            p->equipId = kinds[(i * 7) % 4];
            p->level = 1 + (i * 13) % 60;
            p->star = (i * 3) % 6;
            p->heroId = i == kPieces ? hero : 0;
            pieces.Add(p);
            if (i == kPieces) worn = p;
        }
        return true;
    }
    std::shared_ptr<Params> Params_() const {
        auto p = std::make_shared<Params>();
        (*p)["id"] = worn->id;
        (*p)["equipPos"] = 1;
        (*p)["heroId"] = hero;
        return p;
    }
    ~Setup() {
        UIManager::inst().CloseAll();
        engine::ui::GObject::FlushDisposed();
        ResetGameSingletons();
    }
};

}  // namespace

// A selection moved across the list, then the refresh that follows it.
static void BM_ChangeEquipRefresh500(benchmark::State& state) {
    Setup s;
    if (!s.Init(state)) return;
    auto* view = dynamic_cast<ChangeEquipView*>(UIManager::inst().OpenWindow("ChangeEquipView", s.Params_()));
    if (!view || view->_equipItemList.size() != kPieces) {
        state.SkipWithError("the window did not list the pieces");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        view->_selectIndex = (i++ % 2) ? 0 : kPieces / 2;
        view->SetData();
    }
}
BENCHMARK(BM_ChangeEquipRefresh500)->Unit(benchmark::kMicrosecond);

// The same with every item drawn anew, as when the whole order changes (a level-up of many
// pieces): the cost the item cache saves.
static void BM_ChangeEquipRefresh500AllItemsChanged(benchmark::State& state) {
    Setup s;
    if (!s.Init(state)) return;
    auto* view = dynamic_cast<ChangeEquipView*>(UIManager::inst().OpenWindow("ChangeEquipView", s.Params_()));
    if (!view || !view->ui || !view->ui->equipList) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < view->ui->equipList->NumItems(); ++i) view->ui->equipList->GetItem(i)->userData.reset();
        state.ResumeTiming();
        view->SetData();
    }
}
BENCHMARK(BM_ChangeEquipRefresh500AllItemsChanged)->Unit(benchmark::kMicrosecond);

// Opening the window: the 500 list items made and filled for the first time, then closed.
static void BM_ChangeEquipOpen500(benchmark::State& state) {
    Setup s;
    if (!s.Init(state)) return;
    for (auto _ : state) {
        UIManager::inst().OpenWindow("ChangeEquipView", s.Params_());
        UIManager::inst().CloseCurrent();
        engine::ui::GObject::FlushDisposed();
    }
}
BENCHMARK(BM_ChangeEquipOpen500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
