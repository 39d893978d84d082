// The views opened for what the rules and the battle report: the same views, parameters and
// order as when the rules opened them themselves.
#include "game/view/RuleViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/rules/BattleType.h"
#include "game/rules/GetThingItem.h"
#include "game/view/UIManager.h"
#include "support/RecordingView.h"

namespace {

// Each test starts from reset singletons with a RecordingView registered under the view names used
// here. What the rules' reports opened is then read in two places: the manager's stack for what is
// open now, and the static list RecordingView::opened for every opening with its parameters.
class RuleViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIManager::Reset();
        NotifyCenter::Reset();
        // The factory copies the pointer and not the text. That is enough because the names are
        // string literals, which outlive the loop and the registry.
        for (const char* name : {"ConfirmView", "LessonDetailView", "SummarySuccessView", "SummaryDefeatedView",
                                 "LoadingPanel", "GetThingView", "OtherView"})
            UIManager::RegisterView(name, [name] { return std::make_unique<RecordingView>(name); });
        RecordingView::opened.clear();
        // Must come after NotifyCenter::Reset, which drops the subscriptions: a report sent after
        // a reset opens nothing until Listen is called again.
        RuleViews::Listen();
    }
    void TearDown() override {
        UIManager::Reset();
        NotifyCenter::Reset();
        LogManager::Reset();
        RecordingView::opened.clear();
    }

    static void Send(NotifyType type, const Params& p = {}) { NotifyCenter::GlobalCenter().SendNotifiaction(type, p); }
    // Names come bottom first, in the order of opening, and a window carries the suffix "
    // (window)", so one comparison checks order and kind of opening together.
    static std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (const auto& v : UIManager::inst().openedViewStack())
            names.push_back(std::string(v->ClassName()) + (v->isWindow() ? " (window)" : ""));
        return names;
    }
};

TEST_F(RuleViewsTest, EachReportOpensItsViewWithItsParameters) {
    auto vars = std::make_shared<Params>();
    (*vars)[ParamKey::itemName] = std::string("Experience card");
    Send(NotifyType::ShowTips, {{"tips", std::string("Not enough {itemName}")}, {"varDict", vars}});
    Send(NotifyType::ShowTips, {{"tips", std::string("Not enough gold")}});
    Send(NotifyType::ShowTips, {{"tips", std::string()}});  // a silent refusal shows nothing
    Send(NotifyType::ShowLessonDetail, {{"battle_type", BattleType::BreachLesson}});
    Send(NotifyType::ShowSummary, {{"isWin", true}, {"battleType", BattleType::BreachLesson}, {"cfgId", std::string("7")}});
    Send(NotifyType::ShowSummary, {{"isWin", false}, {"battleType", BattleType::CommonLesson}, {"cfgId", std::string("3")}});
    Send(NotifyType::ShowGetThings, {{"thingItemList", std::vector<GetThingItem>{{"1001", 60, "basis"}}}});

    // Seven reports give six views, since the empty tip adds none. The two ConfirmViews both stay:
    // a second opening of the same name is stacked and does not replace the first.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"ConfirmView (window)", "ConfirmView (window)", "LessonDetailView",
                                                 "SummarySuccessView", "SummaryDefeatedView", "GetThingView (window)"}));
    const auto& opened = RecordingView::opened;
    // Stops the test on a wrong count, because the indices up to 5 below would otherwise read past
    // the end.
    ASSERT_EQ(opened.size(), 6u);
    // The placeholder is still unfilled here: the view gets the pattern and the values in varDict
    // separately.
    EXPECT_EQ(opened[0].params.GetString("tips"), "Not enough {itemName}");
    EXPECT_TRUE(opened[0].params.GetBool("hideClose"));
    // Compares shared pointers, so the view must receive the very bag that was sent, not an equal
    // copy.
    EXPECT_EQ(opened[0].params.GetObject<std::shared_ptr<Params>>("varDict"), vars);
    EXPECT_FALSE(opened[1].params.Contains("varDict"));
    EXPECT_EQ(opened[2].params.GetObject<BattleType>("battle_type"), BattleType::BreachLesson);
    EXPECT_EQ(opened[2].params.Count(), 1u);
    // The result views get the battle and the row, as they always did: nothing more.
    EXPECT_EQ(opened[3].params.GetObject<BattleType>("battleType"), BattleType::BreachLesson);
    EXPECT_EQ(opened[3].params.GetString("cfgId"), "7");
    EXPECT_EQ(opened[3].params.Count(), 2u);
    // The defeat's battle type is read as a number where the success above is read as the
    // enumeration: both readings of the parameter must work.
    EXPECT_EQ(opened[4].params.GetInt("battleType"), static_cast<int>(BattleType::CommonLesson));
    EXPECT_EQ(opened[4].params.GetString("cfgId"), "3");
    EXPECT_EQ(opened[5].params.GetObject<std::vector<GetThingItem>>("thingItemList"),
              (std::vector<GetThingItem>{{"1001", 60, "basis"}}));
}

TEST_F(RuleViewsTest, TheStoresAnswerClosesOnlyThePurchasesOwnLoadingPanel) {
    Send(NotifyType::PurchaseStarted);
    EXPECT_EQ(Stack(), std::vector<std::string>{"LoadingPanel (window)"});
    Send(NotifyType::PurchaseAnswered);
    Send(NotifyType::PurchaseAnswered);  // answered again (the credit after the answer): nothing more
    EXPECT_TRUE(Stack().empty());

    // A redelivery at start-up, or a panel the player tapped away: the view on top stays.
    UIManager::inst().OpenFull("OtherView");
    Send(NotifyType::PurchaseAnswered);
    EXPECT_EQ(Stack(), std::vector<std::string>{"OtherView"});
}

TEST_F(RuleViewsTest, ListeningAgainOpensOneViewAndABusResetNeedsListeningAgain) {
    RuleViews::Listen();
    Send(NotifyType::PurchaseStarted);
    // SetUp has already called Listen once. If the second call had subscribed again, one report
    // would have opened two panels.
    EXPECT_EQ(RecordingView::opened.size(), 1u);
    RuleViews::Stop();
    // Stop has to remove the entries of the map themselves, not just leave empty lists under the
    // types.
    EXPECT_TRUE(NotifyCenter::GlobalCenter().notifyMap().empty());
    RuleViews::Listen();

    NotifyCenter::Reset();
    Send(NotifyType::PurchaseStarted);
    // The count is still the one from before: the reset took away the subscriptions of the Listen
    // just above.
    EXPECT_EQ(RecordingView::opened.size(), 1u);
    RuleViews::Listen();
    Send(NotifyType::PurchaseStarted);
    // No Stop came between the reset and this Listen, so Listen cannot rely on merely remembering
    // that it was called before. The list keeps growing through the test, hence 1 + 1 = 2.
    EXPECT_EQ(RecordingView::opened.size(), 2u);
}

}  // namespace
