/*
 * Registers the four hero screens with UIManager by name. Each factory builds a new view when it
 * is called, and a screen is opened by exactly the string it is registered under here.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/hero/HeroEvolveView.h"
#include "game/UI/hero/HeroPanelView.h"
#include "game/UI/hero/HeroView.h"
#include "game/UI/hero/HeroWakeUpView.h"

void RegisterHeroViews() {
    UIManager::RegisterView("HeroView", [] { return std::make_unique<HeroView>(); });
    UIManager::RegisterView("HeroPanelView", [] { return std::make_unique<HeroPanelView>(); });
    UIManager::RegisterView("HeroEvolveView", [] { return std::make_unique<HeroEvolveView>(); });
    UIManager::RegisterView("HeroWakeUpView", [] { return std::make_unique<HeroWakeUpView>(); });
}
