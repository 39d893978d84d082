#pragma once
// Registers every package's binder and every view class with the view manager, so views can be
// opened by class name, and announces the screens not built yet. Called once by the
// composition root before the game starts.
//
// A new screen: write the view in src/game/UI/<package>/, register it in that package's
// Register<Package>Views (in <Package>Views.cpp), call that from RegisterScreens, and take its
// name off the "coming soon" list in Screens.cpp.
void RegisterScreens();

// Each package folder registers its own views.
void RegisterCommonViews();
void RegisterMainViews();
void RegisterAdventureViews();
void RegisterLessonViews();
void RegisterMarketViews();
void RegisterBattleViews();
void RegisterSummonViews();
void RegisterHeroViews();
void RegisterEquipViews();
