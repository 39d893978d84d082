/*
 * Registers a factory for each of the four summon screens under the name by which it is opened.
 */
#include "game/UI/screens/Screens.h"

#include "game/UI/summon/NormalSummonView.h"
#include "game/UI/summon/SummonHistoryView.h"
#include "game/UI/summon/SummonOddsView.h"
#include "game/UI/summon/SummonView.h"
#include "game/view/UIManager.h"

void RegisterSummonViews() {
    // The names must match the strings given to OpenFull and OpenWindow, such as
    // "NormalSummonView" in SummonView.
    UIManager::RegisterView("SummonView", [] { return std::make_unique<SummonView>(); });
    UIManager::RegisterView("NormalSummonView", [] { return std::make_unique<NormalSummonView>(); });
    UIManager::RegisterView("SummonOddsView", [] { return std::make_unique<SummonOddsView>(); });
    UIManager::RegisterView("SummonHistoryView", [] { return std::make_unique<SummonHistoryView>(); });
}
