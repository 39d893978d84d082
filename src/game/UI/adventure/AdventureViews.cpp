/*
 * Registers the adventure tab and the idle-reward window by class name, which must happen before
 * either is opened by that name.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/adventure/AdventureView.h"
#include "game/UI/adventure/OnHookBenefitView.h"

void RegisterAdventureViews() {
    UIManager::RegisterView("AdventureView", [] { return std::make_unique<AdventureView>(); });
    UIManager::RegisterView("OnHookBenefitView", [] { return std::make_unique<OnHookBenefitView>(); });
}
