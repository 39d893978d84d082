/*
 * Checks the daily refill of lesson challenges and the detail screen on which a player browses
 * levels, buys challenges and starts a fight. Each test writes levels, counts or diamonds into the
 * shared user record, opens the screen through UIManager where it needs one, taps real buttons and
 * then reads both the widgets and the record. The fixture fixes the clock and stores today's date
 * as the last refill, so a test starts from counts it knows. Dialogs stack above the screen, so a
 * test closes a tip before it touches the view beneath.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "game/UI/battle/BattleMainView.h"
#include "game/UI/common/UITongYongTiShi.h"
#include "game/UI/lesson/LessonDetailView.h"
#include "game/UI/lesson/LessonView.h"
#include "game/screens/ScreenFixture.h"
#include "game/rules/LessonDungeon.h"

namespace {

// 2026-01-15 12:00 UTC, a UTC+8 device.
constexpr int64_t kNoon = 1768478400;

class Lessons : public ScreenFixture {
protected:
    void SetUp() override {
        // The clock is swapped before the base fixture runs, so whatever is set up there already
        // sees the fixed day. The old clock is kept for TearDown. Noon UTC is 20:00 at UTC+8,
        // still the same date.
        saved_ = engine::MainClock();
        engine::SetMainClock(engine::Clock::Virtual(kNoon, 8));
        ScreenFixture::SetUp();
        data::User& user = Data::inst().user();
        // A refill date of today means that DailyRefill is not due, so the 2 breach challenges set
        // below are not explained by a refill.
        user.lessonRefreshTime = data::User::TodayText();
        user.breachLessonLevel = 1;
        user.breachLessonSurplusNum = 2;
        user.Save();
    }
    void TearDown() override {
        // The base fixture is taken down while the virtual clock is still in place. Restoring the
        // clock comes last and keeps the fixed day from leaking into tests of other suites in the
        // same process.
        ScreenFixture::TearDown();
        engine::SetMainClock(saved_);
    }

    // Opens the detail screen for one dungeon, passing the type under the key "battle_type", and
    // lets 0.1 s of frames run before the caller reads it. The reference is to the view on top of
    // the stack, so a caller is done with it once that view is closed.
    LessonDetailView& OpenDetail(BattleType type) {
        auto p = std::make_shared<Params>();
        (*p)["battle_type"] = type;
        UIManager::inst().OpenFull("LessonDetailView", p);
        auto* view = dynamic_cast<LessonDetailView*>(Top());
        EXPECT_TRUE(view) << "the top view is " << TopName();
        Frames(0.1f);
        return *view;
    }
    static std::string Level(UIGuanKaXianShiTuBiao* item) { return item->levelNameLab->DisplayedText(); }
    static std::string Lock(UIGuanKaXianShiTuBiao* item) { return item->lockStatus->SelectedPage(); }
    // The message of the dialog on top, variables filled in.
    static std::string TopTips() {
        // Top() is null on an empty stack. The fallback text carries the name of the top view, so
        // a failed comparison tells which screen was there in place of the dialog.
        auto* dialog = dynamic_cast<UITongYongTiShi*>(Top() ? Top()->GetUI() : nullptr);
        return dialog ? dialog->tips->DisplayedText() : "<no dialog on top: " + TopName() + ">";
    }
    static const config::Tips& Tips() { return Config::inst().tips; }

private:
    engine::Clock saved_;
};

// The rule compares year, month and day separately, and one larger part of today is enough. For
// "2025-12-31" the month (1 against 12) and the day (15 against 31) are both smaller, yet the year
// makes the refill due.
TEST_F(Lessons, DailyRefillComesWithAnyLaterYearMonthOrDay) {
    // Today is 2026-1-15 on the device.
    struct Case {
        const char* stored;
        bool due;
    } cases[] = {
        {"2026-1-15", false},
        {"2026-1-14", true},
        {"2025-12-31", true},
        {"2026-2-5", true},   // a clock set back: 15 > 5 still refills
        {"2026-2-20", false}, // set back with no part of today larger: nothing
        {"2025-1-15", true},
    };
    for (const Case& c : cases) {
        data::User& user = Data::inst().user();
        user.lessonRefreshTime = c.stored;
        // The starting counts lie below and above 2 on purpose: a due refill sets each dungeon to
        // 2 and adds nothing, so 5 drops to 2 just as 0 rises to it. When nothing is due, 0, 5, 1,
        // 0 must come back untouched.
        user.resourceLessonSurplusNum = 0;
        user.equipLessonSurplusNum = 5;
        user.experienceLessonSurplusNum = 1;
        user.breachLessonSurplusNum = 0;
        user.Save();
        // Taken after the save, so an equal text later shows that DailyRefill changed the record
        // in memory and left the store alone.
        const std::string savedText = store_->GetString("data4711:User");

        EXPECT_EQ(LessonDungeon::DailyRefill(user), c.due) << c.stored;
        const std::vector<int> expected = c.due ? std::vector<int>{2, 2, 2, 2} : std::vector<int>{0, 5, 1, 0};
        EXPECT_EQ((std::vector<int>{user.resourceLessonSurplusNum, user.equipLessonSurplusNum,
                                    user.experienceLessonSurplusNum, user.breachLessonSurplusNum}),
                  expected)
            << c.stored;
        EXPECT_EQ(user.lessonRefreshTime, c.due ? "2026-1-15" : c.stored);
        EXPECT_EQ(store_->GetString("data4711:User"), savedText) << "the refill waits for the next save";
    }
}

TEST_F(Lessons, DetailStripFollowsThePlayersLevelAndEndsWithTheTable) {
    const int max = LessonDungeon::MaxLevel(BattleType::BreachLesson);
    // The case of level 5 expects a neighbour on the right, which exists only while the table goes
    // beyond 5.
    ASSERT_GT(max, 5);
    struct Case {
        int userLevel;
        int shown;  // the level in the middle
        bool left, right;
    } cases[] = {
        {1, 1, false, true},
        {5, 5, true, true},
        {max, max, true, false},
        {max + 7, max, true, false},  // every level cleared: the last one is fought again
    };
    for (const Case& c : cases) {
        // The shown level is the player's level capped at the table's end: max + 7 still shows
        // max, with a left neighbour and no right one.
        Data::inst().user().breachLessonLevel = c.userLevel;
        LessonDetailView& view = OpenDetail(BattleType::BreachLesson);
        UILessonDetail& ui = *view.ui;
        EXPECT_EQ(ui.dungeonType->SelectedPage(), "breach");
        EXPECT_EQ(view.currentShowLevel, c.shown);
        EXPECT_EQ(view.battleId, std::to_string(c.shown)) << "the row fought is the level shown";
        EXPECT_EQ(Level(ui.centerLessonItem), "第" + std::to_string(c.shown) + "层");
        // The page names read the other way round from what one expects: a reached level is on
        // page "lock", and the next one, not yet reached, is on "unlock".
        EXPECT_EQ(Lock(ui.centerLessonItem), "lock") << "a level the player reached";
        EXPECT_EQ(ui.leftLessonItem->Displayed(), c.left) << c.userLevel;
        EXPECT_EQ(ui.leftLineImg->Displayed(), c.left);
        EXPECT_EQ(ui.leftBtn->Displayed(), c.left);
        EXPECT_EQ(ui.rightLessonItem->Displayed(), c.right) << c.userLevel;
        EXPECT_EQ(ui.rightLineImg->Displayed(), c.right);
        EXPECT_EQ(ui.rightBtn->Displayed(), c.right);
        if (c.right) {
            EXPECT_EQ(Lock(ui.rightLessonItem), "unlock");
            EXPECT_EQ(ui.rightArrowColor->SelectedPage(), "brown");
        }
        EXPECT_EQ(ui.leftArrowColor->SelectedPage(), "white");
        const std::string awardShow = LessonDungeon::RowOfLevel(BattleType::BreachLesson, c.shown).awardShow;
        EXPECT_EQ(view.rewardPreThingIds, awardShow);
        // The award text is a comma-separated list, so the number of entries is the commas plus
        // one: two commas mean three icons.
        EXPECT_EQ(ui.rewardPreLookList->NumItems(), static_cast<int>(std::count(awardShow.begin(), awardShow.end(), ',')) + 1);
        EXPECT_EQ(ui.rewardPreLookBg->Height(), ui.rewardPreLookList->Height() + 20);
        // Closing here lets the next case open a view of its own, built for the new level, instead
        // of stacking it on this one.
        UIManager::inst().CloseCurrent();
    }
}

TEST_F(Lessons, BrowsingRunsFromLevelOneToThePlayersOwnAndARefreshReturns) {
    Data::inst().user().breachLessonLevel = 5;
    LessonDetailView& view = OpenDetail(BattleType::BreachLesson);
    UILessonDetail& ui = *view.ui;
    // Four taps lead from level 5 down to 1, and the button has to be tappable before each of
    // them.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(ui.leftBtn));
    EXPECT_EQ(view.currentShowLevel, 1);
    EXPECT_EQ(view.battleId, "1");
    EXPECT_FALSE(ui.leftBtn->Displayed());
    // The left button is hidden at level 1, so the method is called directly to show that it keeps
    // the lower bound itself.
    view.AfterLevel();
    EXPECT_EQ(view.currentShowLevel, 1);
    const std::string preview = view.rewardPreThingIds;

    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(ui.rightBtn));
    EXPECT_EQ(view.currentShowLevel, 5);
    EXPECT_EQ(Lock(ui.rightLessonItem), "unlock");
    // At the player's own level the right button is still shown, but a fifth tap only brings the
    // tip and leaves the level at 5.
    ASSERT_TRUE(Click(ui.rightBtn));
    EXPECT_EQ(TopTips(), Tips().pleaseCompleteLastLesson);
    EXPECT_EQ(view.currentShowLevel, 5);
    UIManager::inst().CloseCurrent();

    // One step down to level 4 gives the refresh below something to undo. Without it, the final
    // check for 5 would hold even if the refresh did nothing.
    ASSERT_TRUE(Click(ui.leftBtn));
    EXPECT_EQ(view.rewardPreThingIds, preview) << "browsing keeps the preview of the last refresh";
    Data::inst().user().Save();
    Frames(0.1f);
    EXPECT_EQ(view.currentShowLevel, 5) << "a refresh returns to the player's level";
}

// The two cases sit on either side of the price: 30 diamonds pay exactly and leave 0, while 29 are
// refused after the confirmation and stay 29. The label is the count left over the daily 2, so a
// bought challenge reads "3/2".
TEST_F(Lessons, BuyingAChallengeCostsThirtyDiamondsAfterTheConfirmation) {
    struct Case {
        int diamonds;
        int surplusAfter, diamondsAfter;
        const char* label;
    } cases[] = {{30, 3, 0, "3/2"}, {29, 2, 29, "2/2"}};
    for (const Case& c : cases) {
        data::User& user = Data::inst().user();
        user.diamond = c.diamonds;
        // Set again in each round, because the purchase in the first one leaves 3 in the saved
        // record.
        user.breachLessonSurplusNum = 2;
        user.Save();
        LessonDetailView& view = OpenDetail(BattleType::BreachLesson);
        // Grey when the diamonds cannot pay, yet the tap still goes through to the question.
        EXPECT_EQ(view.ui->addSurplusNumBtn->ColorFilter().has_value(), c.diamonds < 30) << c.diamonds;
        ASSERT_TRUE(Click(view.ui->addSurplusNumBtn));
        EXPECT_NE(TopTips().find("30"), std::string::npos) << TopTips();
        auto* confirm = dynamic_cast<UITongYongTiShi*>(Top()->GetUI());
        ASSERT_TRUE(Click(confirm->okBtn));
        // An unchanged balance marks the refused case. There the shortage tip lies above the
        // detail view and has to be closed before the view is on top again.
        if (c.diamondsAfter == c.diamonds) {
            EXPECT_EQ(TopTips(), Tips().diamondShortage);
            UIManager::inst().CloseCurrent();
        }
        EXPECT_EQ(TopName(), "LessonDetailView");
        EXPECT_EQ(user.breachLessonSurplusNum, c.surplusAfter);
        EXPECT_EQ(user.diamond, c.diamondsAfter);
        EXPECT_EQ(view.ui->surplusNumLab->Text(), c.label);
        // Holds in both rounds, since 0 and 29 are each below the price of another challenge.
        EXPECT_TRUE(view.ui->addSurplusNumBtn->ColorFilter().has_value()) << "no 30 diamonds left for another";
        EXPECT_EQ(user.resourceLessonSurplusNum, 0) << "each dungeon counts its own";
        UIManager::inst().CloseCurrent();
        // After the reset the record is fetched again through inst() and not through `user`,
        // because these checks are about what reached the store.
        Data::Reset();
        EXPECT_EQ(Data::inst().user().breachLessonSurplusNum, c.surplusAfter) << "what was bought is saved";
        EXPECT_EQ(Data::inst().user().diamond, c.diamondsAfter);
    }
}

TEST_F(Lessons, StartNeedsAChallengeLeftAndOpensTheLineUpForTheLevelShown) {
    data::User& user = Data::inst().user();
    user.breachLessonLevel = 3;
    user.breachLessonSurplusNum = 0;
    LessonDetailView& view = OpenDetail(BattleType::BreachLesson);
    ASSERT_TRUE(Click(view.ui->startChange));
    EXPECT_EQ(TopTips(), Tips().battleTimesShortage);
    UIManager::inst().CloseCurrent();

    // One challenge is the least that lets a fight start, so this is the other side of the refusal
    // above.
    user.breachLessonSurplusNum = 1;
    // Browsing from the player's level 3 to 2 makes the two differ, so battle id "2" below proves
    // that the line-up gets the level shown and not the player's own.
    ASSERT_TRUE(Click(view.ui->leftBtn));
    ASSERT_TRUE(Click(view.ui->startChange));
    auto* lineUp = dynamic_cast<BattleMainView*>(Top());
    ASSERT_TRUE(lineUp) << TopName();
    EXPECT_EQ(lineUp->battleType, static_cast<int>(BattleType::BreachLesson));
    EXPECT_EQ(lineUp->battleId, "2");
    EXPECT_EQ(user.breachLessonSurplusNum, 1) << "a challenge is spent only by a victory";
}

}  // namespace
