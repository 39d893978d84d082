#include "game/UI/screens/Screens.h"

#include "game/UI/binders/AllBinders.h"
#include "game/view/UIManager.h"

namespace {
// Screens whose buttons exist before the screens do: until a package registers the real view
// (which wins whatever the order), opening one shows the "coming soon" tip.
constexpr const char* kComingSoon[] = {
    "SetColorView",        // F1
    "ShopView",            // the diamond "+"
    "SelectLanguageView",  // the account screen's language button
    "ChangeHeadIconView",  // the head icon
    "HeroView",            // the main frame's tabs
    "MarketView",
    "SummonView",
};
}  // namespace

void RegisterScreens() {
    RegisterAllBinders();
    for (const char* name : kComingSoon) UIManager::RegisterComingSoon(name);
    RegisterCommonViews();
    RegisterMainViews();
    RegisterAdventureViews();
    RegisterLessonViews();
    RegisterMarketViews();
    RegisterBattleViews();
}
