// A full refresh of every red dot for the senior account (every hero kind at its top level,
// all stars, pieces of each): the five bottom tabs, each hero's card, and every hero's panel
// buttons and four equipment slots, as the screens ask them.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "engine/ui/GTextInput.h"
#include "game/UI/main/HomeView.h"
#include "game/data/Data.h"
#include "game/rules/AccountActions.h"
#include "game/rules/RedDots.h"
#include "game/view/UIManager.h"

namespace {

// Every dot the screens can show, counted so the work is not optimised away.
int RefreshAll() {
    int shown = 0;
    const RedDots::Tabs tabs = RedDots::ReadTabs();
    shown += tabs.adventure + tabs.hero + tabs.market + tabs.lesson + tabs.summon;
    const RedDots::Spares spares = RedDots::ReadSpares();
    for (const auto& hero : Data::inst().heroes()) {
        shown += RedDots::Hero(hero->id, spares);
        shown += RedDots::LevelUp(hero->id) + RedDots::Evolve(hero->id) + RedDots::WakeUp(hero->id);
        for (int n = 1; n <= 4; ++n) shown += RedDots::EquipSlot(hero->id, static_cast<EQUIP_TYPE>(n), spares);
    }
    for (BattleType type : {BattleType::ResourceLesson, BattleType::EquipLesson, BattleType::ExperienceLesson,
                            BattleType::BreachLesson})
        shown += RedDots::Dungeon(type);
    return shown + RedDots::FreeRefresh();
}

void BM_RedDotsSeniorAccount(benchmark::State& state) {
    BootedGame g("red-dots");
    if (!g.booted) return state.SkipWithError("app init failed");
    HomeView* home = nullptr;
    for (IView* v : UIManager::inst().panelRoots())
        if (auto* h = dynamic_cast<HomeView*>(v)) home = h;
    if (!home) return state.SkipWithError("no account screen");
    home->ui->userName->SetText(AccountActions::kSeniorName);
    if (!g.Start(60)) return state.SkipWithError("could not start the game from the account screen");
    if (Data::inst().user().name != AccountActions::kSeniorName || Data::inst().heroes().count() < 20)
        return state.SkipWithError("the senior account did not start");
    for (auto _ : state) benchmark::DoNotOptimize(RefreshAll());
    state.counters["heroes"] = static_cast<double>(Data::inst().heroes().count());
    state.counters["pieces"] = static_cast<double>(Data::inst().equipItems().count());
}
BENCHMARK(BM_RedDotsSeniorAccount)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
