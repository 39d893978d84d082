/*
 * Gives UIManager a factory for each battle view, keyed by class name, and then installs the two
 * battle HUDs. WarHudView::Install hooks the start of a battle scene to open the view by the name
 * registered here.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/battle/BattleHud.h"
#include "game/UI/battle/BattleMainView.h"
#include "game/UI/battle/SummaryDefeatedView.h"
#include "game/UI/battle/SummarySuccessView.h"
#include "game/UI/battle/WarHudView.h"

void RegisterBattleViews() {
    UIManager::RegisterView("BattleMainView", [] { return std::make_unique<BattleMainView>(); });
    UIManager::RegisterView("SummarySuccessView", [] { return std::make_unique<SummarySuccessView>(); });
    UIManager::RegisterView("SummaryDefeatedView", [] { return std::make_unique<SummaryDefeatedView>(); });
    UIManager::RegisterView("WarHudView", [] { return std::make_unique<WarHudView>(); });
    BattleHud::Install();
    WarHudView::Install();
}
