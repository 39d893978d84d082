#pragma once
// Registers every package's binder and every view class with the view manager, so views can be
// opened by class name. Called once by the composition root before the game starts.
void RegisterScreens();

// Each package folder registers its own views.
void RegisterCommonViews();
void RegisterMainViews();
void RegisterAdventureViews();
void RegisterLessonViews();
void RegisterMarketViews();
void RegisterBattleViews();
void RegisterHeroViews();
void RegisterEquipViews();
