#include "game/manager/StoreWatch.h"

#include "engine/store/PrefStore.h"
#include "game/config/Config.h"
#include "game/view/UIManager.h"

namespace game {

void StoreWatch::Start() {
    if (!engine::HasMainStore()) return;
    engine::MainStore().SetLostHandler([](engine::PrefStore::Lost) { Offer(); });
}

void StoreWatch::Stop() {
    if (engine::HasMainStore()) engine::MainStore().SetLostHandler(nullptr);
}

void StoreWatch::Offer() {
    // The store's own line says why it failed; the next commit asks again.
    UIManager::inst().Confirm(Config::inst().tips.storeLost, [] { engine::MainStore().SaveAgain(nullptr); });
}

}  // namespace game
