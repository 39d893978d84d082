#include "game/UI/screens/Screens.h"

#include "game/UI/binders/AllBinders.h"

void RegisterScreens() {
    RegisterAllBinders();
    RegisterCommonViews();
    RegisterMainViews();
    RegisterAdventureViews();
    RegisterLessonViews();
    RegisterMarketViews();
    RegisterBattleViews();
    RegisterHeroViews();
    RegisterEquipViews();
}
