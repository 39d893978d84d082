/*
 * Checks buying extra dungeon challenges with diamonds, both the refusals and the purchase. Each
 * case first saves a user with a chosen number of diamonds and no challenges left, then compares
 * the outcome and the saved user with that start.
 */
#include "game/rules/DungeonActions.h"

#include <gtest/gtest.h>

#include "ActionTest.h"
#include "game/rules/LessonDungeon.h"

namespace {

class DungeonActionsTest : public ActionTest {
protected:
    // Saves at once, so the starting values are in the store before a test begins to watch
    // commits.
    static void SetUser(std::int32_t diamond) {
        data::User& user = Data::inst().user();
        user.diamond = diamond;
        user.resourceLessonSurplusNum = user.equipLessonSurplusNum = 0;
        user.experienceLessonSurplusNum = user.breachLessonSurplusNum = 0;
        user.Save();
    }
};

TEST_F(DungeonActionsTest, ABuyIsRefusedForAStageOrTooFewDiamonds) {
    // The first row has no diamonds either, yet its tip is empty: the kind of battle is judged
    // before the price. The second is one diamond short.
    const struct {
        BattleType type;
        std::int32_t diamond;
        std::string tip;
    } cases[] = {
        {BattleType::CommonLesson, 0, ""},
        {BattleType::ResourceLesson, LessonDungeon::kChallengePrice - 1, "Not enough diamonds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BattleTypeName(c.type));
        SetUser(c.diamond);
        ExpectRefused([&] { return DungeonActions::CanBuyAttempts(c.type); },
                      [&] { return DungeonActions::BuyAttempts(c.type); }, c.tip);
    }
}

TEST_F(DungeonActionsTest, ABuyAddsOneChallengeOfThatKindForItsPriceInOneCommit) {
    for (BattleType type : {BattleType::ResourceLesson, BattleType::EquipLesson, BattleType::ExperienceLesson,
                            BattleType::BreachLesson}) {
        SCOPED_TRACE(BattleTypeName(type));
        SetUser(LessonDungeon::kChallengePrice + 5);
        EXPECT_TRUE(DungeonActions::CanBuyAttempts(type));
        Outcome<DungeonActions::Bought> bought;
        // Only the purchase runs inside Watch, so the commit of SetUser is not counted.
        const Written w = Watch([&] { bought = DungeonActions::BuyAttempts(type); });
        ASSERT_TRUE(bought);
        EXPECT_EQ(w.commits, 1);
        EXPECT_EQ(w.kinds, std::set<std::string>{"User"});
        EXPECT_EQ(bought.change.surplusNum, 1);
        data::User& user = Reload().user();
        EXPECT_EQ(user.diamond, 5);
        // Looks at all four counters, so a challenge credited to the wrong kind would show.
        for (BattleType other : {BattleType::ResourceLesson, BattleType::EquipLesson, BattleType::ExperienceLesson,
                                 BattleType::BreachLesson})
            EXPECT_EQ(*LessonDungeon::SurplusNum(user, other), other == type ? 1 : 0) << BattleTypeName(other);
    }
}

}  // namespace
