/*
 * Registers a factory that builds a new MarketView on each call.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/market/MarketView.h"

void RegisterMarketViews() {
    UIManager::RegisterView("MarketView", [] { return std::make_unique<MarketView>(); });
}
