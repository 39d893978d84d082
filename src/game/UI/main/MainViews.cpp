/*
 * Links view names to the code that builds them, so that other screens can open a window by a
 * plain string without including its class. Each entry stores a factory, and no view is created
 * until one is asked for. The registration has to run before the first of these names is used.
 */
#include "game/UI/screens/Screens.h"

#include "game/view/UIManager.h"
#include "game/UI/main/BackPackView.h"
#include "game/UI/main/BackupsView.h"
#include "game/UI/main/ChangeHeadIconView.h"
#include "game/UI/main/DailyTaskView.h"
#include "game/UI/main/SelectLanguageView.h"
#include "game/UI/main/SetColorView.h"
#include "game/UI/main/SettingsView.h"
#include "game/UI/main/HomeView.h"
#include "game/UI/main/ImportAccountView.h"
#include "game/UI/main/MainView.h"
#include "game/UI/main/AchievementsView.h"
#include "game/UI/main/PurchaseHistoryView.h"
#include "game/UI/main/ShopView.h"
#include "game/UI/main/ThingDetailView.h"

// A new window needs its line here as well as its class. The string must be spelled exactly as
// callers write it, such as "SettingsView" in MainView or "BackupsView" in SettingsView; the
// compiler does not check this.
void RegisterMainViews() {
    UIManager::RegisterView("HomeView", [] { return std::make_unique<HomeView>(); });
    // The frame's five tab views are not in this list, yet MainView asks for them by name too.
    UIManager::RegisterView("MainView", [] { return std::make_unique<MainView>(); });
    UIManager::RegisterView("BackPackView", [] { return std::make_unique<BackPackView>(); });
    UIManager::RegisterView("ThingDetailView", [] { return std::make_unique<ThingDetailView>(); });
    UIManager::RegisterView("ShopView", [] { return std::make_unique<ShopView>(); });
    UIManager::RegisterView("PurchaseHistoryView", [] { return std::make_unique<PurchaseHistoryView>(); });
    UIManager::RegisterView("AchievementsView", [] { return std::make_unique<AchievementsView>(); });
    UIManager::RegisterView("ChangeHeadIconView", [] { return std::make_unique<ChangeHeadIconView>(); });
    UIManager::RegisterView("SelectLanguageView", [] { return std::make_unique<SelectLanguageView>(); });
    UIManager::RegisterView("SetColorView", [] { return std::make_unique<SetColorView>(); });
    UIManager::RegisterView("SettingsView", [] { return std::make_unique<SettingsView>(); });
    UIManager::RegisterView("ImportAccountView", [] { return std::make_unique<ImportAccountView>(); });
    UIManager::RegisterView("BackupsView", [] { return std::make_unique<BackupsView>(); });
    UIManager::RegisterView("DailyTaskView", [] { return std::make_unique<DailyTaskView>(); });
}
