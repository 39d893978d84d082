#pragma once
// Opens the views for what the rules and the battle report on the bus: they open none
// themselves. The same views, with the same parameters and in the same order, as when each
// report is sent:
//   ShowTips          the tip as an alert (UIManager::Show)
//   ShowLessonDetail  "LessonDetailView" with battle_type
//   ShowSummary       "SummarySuccessView" or "SummaryDefeatedView" with battleType and cfgId
//   PurchaseStarted   the "LoadingPanel" window
//   PurchaseAnswered  closes the top view when it is the loading panel: a redelivery at start-up
//                     has none, and the player may have tapped it away
//   ShowGetThings     the "GetThingView" window with thingItemList
// UIManager::Init starts the listening, in the game and in every test that sets up the views.
class Params;

class RuleViews {
public:
    // Listens on the bus as it is now (again after a reset of the bus: adding twice is once).
    static void Listen();
    // Leaves the bus (the start-up object, when it goes, takes the game's listeners with it).
    static void Stop();

private:
    void OnShowTips(const Params* p);
    void OnShowLessonDetail(const Params* p);
    void OnShowSummary(const Params* p);
    void OnPurchaseStarted(const Params* p);
    void OnPurchaseAnswered(const Params* p);
    void OnShowGetThings(const Params* p);
};
