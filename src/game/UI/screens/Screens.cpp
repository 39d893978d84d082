/*
 * Registers the component binders and then each package's views, so UIManager can create views by
 * name.
 */
#include "game/UI/screens/Screens.h"

#include "game/UI/binders/AllBinders.h"
#include "game/view/UIManager.h"

void RegisterScreens() {
    RegisterAllBinders();
    RegisterCommonViews();
    RegisterMainViews();
    RegisterAdventureViews();
    RegisterLessonViews();
    RegisterMarketViews();
    RegisterBattleViews();
    RegisterSummonViews();
    RegisterHeroViews();
    RegisterEquipViews();
}
