/*
 * Tests idle earnings and the adventure tab, from stored user state through to the labels a player
 * reads. Each test sets the stage, the last collection time or the virtual clock, then opens the
 * collection window or builds the main frame and compares what is shown with the user data or the
 * config. Opening the collection window is itself the grant, so the time must be set beforehand,
 * and a second opening is a second collection. Tests that build the frame save the user first, so
 * the tab starts from the stage under test.
 */
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "game/UI/adventure/AdventureView.h"
#include "game/UI/adventure/OnHookBenefitView.h"
#include "game/UI/battle/BattleMainView.h"
#include "game/UI/common/UIHuoDeDaoJu.h"
#include "game/UI/common/UIHuoDeDaoJuLieBiaoXiang.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/MainView.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/rules/GameUtils.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/main/BusRecorder.h"
#include "game/screens/main/PanelRoot.h"

namespace {

constexpr std::int64_t kNow = 1767225600;
// 259200 seconds, well past the one-day cap, so a result that ignored the cap would be three times
// too large.
constexpr std::int32_t kThreeDays = 3 * 86400;

class Adventure : public ScreenFixture {
protected:
    // The base set-up comes first because it opens the in-memory store and resets the singletons;
    // user data written earlier would be lost. The last collection is set to the clock's own
    // start, so the time away is exactly what a test advances.
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::SetMainClock(engine::Clock::Virtual(kNow, 0));
        auto& user = Data::inst().user();
        user.currentLesson = "1";
        user.onHookReceiveTime = kNow;
        user.Save();
    }
    // The base tear-down puts back the clock it saved, so the default clock has to be set after it
    // or it would be overwritten.
    void TearDown() override {
        ScreenFixture::TearDown();
        engine::SetMainClock(engine::Clock());
    }
    static data::User& User() { return Data::inst().user(); }
    // The cast is unchecked and relies on the window having landed on top of the stack. The
    // reference is good only while that window stays open.
    static OnHookBenefitView& Collect() {
        UIManager::inst().OpenWindow("OnHookBenefitView");
        return *static_cast<OnHookBenefitView*>(Top());
    }
    // An item the user has never owned has no stack, which counts as zero here.
    static std::int32_t Owned(const char* id) {
        const auto* stack = GameUtils::GetUserThingItem(id);
        return stack ? stack->number : 0;
    }
};

// Stage 1 earns 0.0855 gold, 0.0225 experience, 0.0006 experience cards and 0.001204 diamonds a
// second; three days away are capped at MaxbenefitTime (24 hours).
TEST_F(Adventure, ThreeDaysAwayCollectTheRatesTimesTheCap) {
    // The amounts below are worked out for a cap of 24 hours; a changed cap stops the test here
    // instead of failing on every sum.
    ASSERT_EQ(Config::inst().constant.MaxbenefitTime, 24);
    engine::MainClock().Advance(kThreeDays);
    OnHookBenefitView& window = Collect();

    EXPECT_EQ(window._totalTime, 86400);
    EXPECT_EQ(window.ui->onHookTimeLab->DisplayedText().find("24 小时 00 分钟") != std::string::npos, true);
    // Each amount is the rate times 86400 seconds with the fraction cut: 0.0855 gives 7387.2 and
    // pays 7387, while 0.0006 gives 51.84 and pays 51, not 52. Comparing whole vectors also fixes
    // the order of the lines and the kind of each.
    const std::vector<GetThingItem> expected = {
        {"1002", 7387, "basis"}, {"1003", 1944, "exp"}, {"1004", 51, "basis"}, {"1001", 104, "basis"}};
    EXPECT_EQ(window._thingList, expected);
    EXPECT_EQ(User().money, 7387);
    EXPECT_EQ(User().exp, 1944);
    EXPECT_EQ(Owned("1004"), 51);
    EXPECT_EQ(User().diamond, 104);
    EXPECT_EQ(User().onHookReceiveTime, kNow + kThreeDays) << "the timer restarts when the window opens";
    ASSERT_EQ(window.ui->benefitList->NumItems(), 4);
    EXPECT_EQ(dynamic_cast<UIHuoDeDaoJuLieBiaoXiang*>(window.ui->benefitList->GetItem(0))->thingNum->Text(), "7387");
}

// Away across 19 January 2038, when a 32-bit second count runs out: the whole time still counts.
TEST_F(Adventure, ACollectionAcross2038PaysTheWholeTime) {
    // One hour before the largest signed 32-bit value, so the three days that follow cross it. The
    // collection time ends at 2147480047 + 259200 = 2147739247.
    constexpr std::int64_t kBefore2038 = 2147483647 - 3600;
    engine::SetMainClock(engine::Clock::Virtual(kBefore2038, 0));
    User().onHookReceiveTime = kBefore2038;
    User().Save();
    engine::MainClock().Advance(kThreeDays);
    OnHookBenefitView& window = Collect();
    EXPECT_EQ(window._totalTime, 86400);
    EXPECT_EQ(User().money, 7387);
    EXPECT_EQ(User().onHookReceiveTime, kBefore2038 + kThreeDays);
    // Reads the saved text from the store itself, since the value in memory could be right while
    // the written one was cut short.
    const std::string stored = engine::MainStore().GetString("data" + std::to_string(Data::userIdentify) + ":User");
    EXPECT_NE(stored.find("\"onHookReceiveTime\":2147739247"), std::string::npos) << "stored in 64 bits: " << stored;
}

TEST_F(Adventure, CollectingAgainAtOnceGrantsOneOfEach) {
    engine::MainClock().Advance(600);
    Collect();
    UIManager::inst().CloseCurrent();
    // Copies taken after the first collection, so the checks below measure only what the second
    // one adds.
    const std::int32_t gold = User().money, diamond = User().diamond, exp = User().exp, cards = Owned("1004");
    OnHookBenefitView& again = Collect();
    // No time has passed, yet each of the four lines still pays one: zero seconds is not the same
    // as no earnings.
    EXPECT_EQ(again._totalTime, 0);
    EXPECT_EQ(User().money, gold + 1);
    EXPECT_EQ(User().diamond, diamond + 1);
    EXPECT_EQ(User().exp, exp + 1);
    EXPECT_EQ(Owned("1004"), cards + 1);
}

TEST_F(Adventure, EveryStageWonEarnsNothingButTheTimerStillRestarts) {
    // One past the highest stage is how the user data says that every stage is won. No stage has
    // that number, so there are no rates to pay from.
    User().currentLesson = std::to_string(GameUtils::GetMaxLesson() + 1);
    User().Save();
    engine::MainClock().Advance(kThreeDays);
    OnHookBenefitView& window = Collect();
    EXPECT_TRUE(window._thingList.empty());
    EXPECT_EQ(window.ui->benefitList->NumItems(), 0);
    EXPECT_EQ(User().money, 0);
    EXPECT_EQ(User().onHookReceiveTime, kNow + kThreeDays);
}

// One collection, one list: the window that granted the lines lists them, and confirming closes
// it without a second list of the same loot or a second grant.
TEST_F(Adventure, TheCollectionWindowListsTheGrantedLinesAndConfirmingOnlyCloses) {
    engine::MainClock().Advance(3600);
    OnHookBenefitView& window = Collect();
    const std::vector<GetThingItem> lines = window._thingList;
    ASSERT_EQ(window.ui->benefitList->NumItems(), static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        auto& row = *dynamic_cast<UIHuoDeDaoJuLieBiaoXiang*>(window.ui->benefitList->GetItem(static_cast<int>(i)));
        EXPECT_EQ(row.thingItem->thingCfg.id, lines[i].thingId);
        EXPECT_EQ(row.thingNum->Text(), std::to_string(lines[i].thingNum));
    }
    const std::int32_t gold = User().money;
    // An unchanged commit count shows that confirming writes nothing to the store, which catches
    // even a repeated save that leaves the gold the same.
    const std::int64_t commits = engine::PrefStore::Commits();
    ASSERT_TRUE(Click(window.ui->comfirmBtn));
    // Lets the close run through and the disposals be flushed before the stack is checked. The
    // window reference must not be used from here on.
    Frames(0.2f);
    EXPECT_TRUE(Stack().empty()) << "no reward dialog follows: " << TopName();
    EXPECT_EQ(User().money, gold);
    EXPECT_EQ(engine::PrefStore::Commits(), commits);
}

TEST_F(Adventure, HourlyRateIsTheRatePerSecondTimesAnHourCutToAWholeNumber) {
    const struct {
        float perSecond;
        // 0.0855 times 3600 is 307.8 and shows as 307; 3.0 gives 10800, which is shortened to
        // 10.8K.
        const char* shown;
    } cases[] = {{0.5f, "1800"}, {0.0855f, "307"}, {0.0006f, "2"}, {3.0f, "10.8K"}};
    auto tab = UIAdventure::CreateInstance();
    for (const auto& c : cases) {
        // The row stays in scope as long as the lesson built from its address. Only the first item
        // has a rate, yet all four must get a line, in the order item1 to item4.
        config::Lesson::Json row = {{"id", "7"}, {"item1", "1002"}, {"efficiency1", c.perSecond}, {"item2", "1001"},
                                    {"item3", "1004"}, {"item4", "1003"}};
        const config::Lesson lesson(&row, nullptr);
        AdventureView::FillEarnings(*tab->earningsList, lesson);
        ASSERT_EQ(tab->earningsList->NumItems(), 4);
        EXPECT_EQ(tab->earningsList->GetItem(0)->Text(), c.shown) << c.perSecond << " a second";
        EXPECT_EQ(tab->earningsList->GetItem(0)->Icon(), "Icons/Things/1002");
        EXPECT_EQ(tab->earningsList->GetItem(3)->Icon(), "Icons/Things/1003");
    }
}

TEST_F(Adventure, TabShowsTheCurrentStageOrTheLastOneOnceAllAreWon) {
    const auto& lessons = Config::inst().lessonHash;
    const config::Lesson& last = lessons[std::to_string(GameUtils::GetMaxLesson())];
    const struct {
        // The second case stores a stage that does not exist and expects the last real one to be
        // shown.
        std::string current;
        const config::Lesson& shown;
    } cases[] = {{"2", lessons["2"]}, {std::to_string(GameUtils::GetMaxLesson() + 1), last}};
    for (const auto& c : cases) {
        User().currentLesson = c.current;
        User().Save();
        PanelRoot<MainView> frame("MainView");
        UIAdventure& tab = *frame->ui->adventure;
        EXPECT_EQ(tab.lessonNameLab->Text(), c.shown.name);
        EXPECT_EQ(tab.desLab->Text(), c.shown.desc);
        EXPECT_EQ(tab.lessonLab->DisplayedText().find(c.shown.id) != std::string::npos, true);
        EXPECT_EQ(tab.heroIcon->URL(), "Icons/Lesson/" + c.shown.lessonid);
        ASSERT_EQ(tab.RewardItemList->NumItems(), 5);
        auto* drop = dynamic_cast<IconThing*>(tab.RewardItemList->GetItem(4));
        ASSERT_TRUE(drop);
        // The last id in the comma-separated drop list must be the fifth icon: "1,2,3" would give
        // "3". Without a comma, rfind returns npos, adding one wraps to 0, and the whole string is
        // taken.
        EXPECT_EQ(drop->thingCfg.id, c.shown.showDrop.substr(c.shown.showDrop.rfind(',') + 1));
        EXPECT_FALSE(drop->GetChild("countLab")->Displayed()) << "possible drops show no count";

        ASSERT_TRUE(Click(drop));
        ASSERT_EQ(TopName(), "ThingDetailView");
        EXPECT_EQ(static_cast<ThingDetailView*>(Top())->viewParams->GetString("thingId"), drop->thingCfg.id);
        // Empties the stack so that the next case finds its own detail window on top.
        UIManager::inst().CloseAll();
    }
}

// The collect timer sits on the collect button, clear of every drop, whether it counts or says
// the rewards are full (its longest text).
TEST_F(Adventure, TheCollectTimerNeverCoversTheDrops) {
    // Strict comparisons, so rectangles that merely share an edge do not overlap. Global
    // rectangles are needed because the parts and the drops have different parents.
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const std::int64_t away : {std::int64_t{3700}, std::int64_t{kThreeDays}}) {
        // Moves the last collection back instead of the clock forward: 3700 seconds stays under
        // the day and gives the ready page, three days gives the full one.
        User().onHookReceiveTime = kNow - away;
        User().Save();
        PanelRoot<MainView> frame("MainView");
        UIAdventure& tab = *frame->ui->adventure;
        ASSERT_EQ(tab.gainState->SelectedPage(), away > 86400 ? "full" : "ready");
        ASSERT_EQ(tab.RewardItemList->NumItems(), 5);
        // All four parts are measured in both states, whether or not they are displayed at the
        // time.
        for (engine::ui::GObject* part : {static_cast<engine::ui::GObject*>(tab.gainTagBg),
                                          static_cast<engine::ui::GObject*>(tab.gainTimeLab),
                                          static_cast<engine::ui::GObject*>(tab.gainFullLab),
                                          static_cast<engine::ui::GObject*>(tab.gainBadge)}) {
            for (int i = 0; i < tab.RewardItemList->NumItems(); ++i)
                EXPECT_FALSE(overlap(part->GlobalRect(), tab.RewardItemList->GetItem(i)->GlobalRect()))
                    << part->Name() << " covers drop " << i;
        }
    }
}

TEST_F(Adventure, BattleButtonOpensTheStageLineUpOrSaysEveryStageIsWon) {
    User().currentLesson = "5";
    User().Save();
    {
        BusRecorder bus;
        PanelRoot<MainView> frame("MainView");
        ASSERT_TRUE(Click(frame->ui->adventure->battleBtn));
        EXPECT_TRUE(bus.Logged("AdventureView/ClickBattleBtn"));
        auto* lineUp = dynamic_cast<BattleMainView*>(Top());
        ASSERT_TRUE(lineUp) << TopName();
        EXPECT_EQ(lineUp->args().battleType, BattleType::CommonLesson);
        EXPECT_EQ(lineUp->args().battleId, "5");
        // The bag under the keys the line-up and the driver's scenarios know.
        EXPECT_EQ(lineUp->viewParams->GetInt("battle_type"), static_cast<int>(BattleType::CommonLesson));
        EXPECT_EQ(lineUp->viewParams->GetString("battle_id"), "5");
        UIManager::inst().CloseAll();

        User().currentLesson = std::to_string(GameUtils::GetMaxLesson() + 1);
        User().Save();
        // This frame was built while stage 5 was current, so it is updated after the change before
        // the button is pressed again.
        frame->Update();
        ASSERT_TRUE(Click(frame->ui->adventure->battleBtn));
        ASSERT_EQ(TopName(), "ConfirmView");
        EXPECT_EQ(dynamic_cast<UITongYongTiShi*>(Top()->GetUI())->tips->Text(), Config::inst().tips.alreadyPassed);
    }
}

}  // namespace
