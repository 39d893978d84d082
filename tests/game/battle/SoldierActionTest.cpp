/*
 * Checks the damage of one blow, first as a bare formula and then as a fighter takes or deals it
 * in a running battle. The first two tests feed tables of numbers to HeroUtils::Damage. The other
 * two line up one hero, start a battle, let a frame pass and then call BeAttacked, Attack or Skill
 * by hand, with Run moving time on between the checks. The lengths of those runs matter, since
 * each check looks at a certain moment of the blow.
 */
#include <cmath>
#include <limits>

#include "BattleFixture.h"
#include "game/battle/SoldierAction.h"
#include "game/rules/HeroUtils.h"

using battletest::BattleTest;
using battletest::Near;
using Fighter = BattleTest;

// The divisor is armour + level * 150 + 800. With armour -2000 at level 1 it is -1050, the share
// taken off is about 1.9 and the bare formula would give about -90, so the 0 expected there needs
// a clamp.
TEST_F(Fighter, ArmourNeverBlocksABlowFully) {
    const struct {
        float attack;
        int armor, level;
        float damage;
    } cases[] = {
        {100, 50, 1, 95},        // 100 * (1 - 50 / 1000)
        {100, 0, 1, 100},        // no armour, full damage
        {0, 50, 1, 0},           // no attack, nothing
        {100, 950, 1, 50},       // armour of L*150 + 800 halves it
        {100, -2000, 1, 0},      // broken tables: never below 0
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HeroUtils::Damage(c.attack, c.armor, c.level), c.damage)
            << c.attack << " vs " << c.armor << " at " << c.level;
}

// A level from a save may be anything a 32-bit field holds. From 14,316,558 up, L * 150 no longer
// fits 32 bits: the blow must still be what the formula gives, finite and never below 0.
TEST_F(Fighter, TheWidestLevelsAndArmourGiveTheFormulasDamage) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        float attack;
        // 14,316,558 * 150 + 800 is 2,147,484,500, and adding the armour of 2,147,482,796 makes
        // exactly 2 to the 32nd.
        int armor, level;
    } cases[] = {
        {100, 2147482796, 14316558},  // the first such level; 32 bits would wrap it to a zero divisor
        {100, 1000, 14316558},
        {100, kMax, kMax},
        {std::numeric_limits<float>::max(), kMax, kMax},
        {std::numeric_limits<float>::max(), 0, kMax},
    };
    for (const auto& c : cases) {
        // Armour is rounded to float before the sum is done in double, so 2,147,482,796 counts as
        // 2,147,482,752 here.
        const double a = static_cast<float>(c.armor);
        const double expected = (1.0 - a / (a + static_cast<double>(c.level) * 150.0 + 800.0)) * c.attack;
        const float damage = HeroUtils::Damage(c.attack, c.armor, c.level);
        EXPECT_TRUE(std::isfinite(damage)) << c.armor << " at " << c.level;
        // The tolerance scales with the result, as the expected damage runs from about 50 up to
        // the largest float.
        EXPECT_NEAR(damage, expected, expected * 1e-5) << c.attack << " vs " << c.armor << " at " << c.level;
    }
}

TEST_F(Fighter, ABlowShowsItsWholeNumberForASecondAndTheLastDeathEndsTheBattle) {
    LineUpOne(BattleType::CommonLesson, "3101", 1);
    auto& war = StartBattle(BattleType::CommonLesson, "2");  // one enemy of level 12: 50 hp, no armour
    scene_.Update(0.02f);
    SoldierAction* enemy = war.enemyActors[0];
    ASSERT_NE(enemy, nullptr);

    // The number shown drops the fraction while the hit points lose the whole 12.9, which leaves
    // 37.1 of 50 and a bar at 0.742.
    enemy->BeAttacked(12.9f);
    EXPECT_EQ(enemy->hud()->shownDamage, 12);
    EXPECT_TRUE(enemy->hud()->damageVisible);
    EXPECT_FLOAT_EQ(enemy->hp(), 50.0f - 12.9f);
    EXPECT_FLOAT_EQ(enemy->hud()->Fraction(), (50.0f - 12.9f) / 50.0f);
    ASSERT_NE(war.hit, nullptr);
    EXPECT_TRUE(war.hit->Get().Visible());
    EXPECT_TRUE(Near(war.hit->Owner().WorldPosition(), enemy->Owner().WorldPosition() + engine::Vec2{0, 0.8f}));
    Run(0.9f);
    EXPECT_TRUE(enemy->hud()->damageVisible);
    // 0.9 + 0.12 is 1.02 s since the blow, just past the second for which the number stays.
    Run(0.12f);
    EXPECT_FALSE(enemy->hud()->damageVisible);
    EXPECT_FALSE(war.hit->Get().Visible()) << "the scene hides the hit when it has played";

    enemy->BeAttacked(1000.0f);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(enemy->armature()->Get().CurrentAnimation(), "death");
    // The death animation starts within the call, but the end of the battle comes some time in the
    // next 0.6 s.
    EXPECT_FALSE(war.closing());
    Run(0.6f);
    EXPECT_FALSE(enemy->Owner().ActiveSelf());
    EXPECT_TRUE(war.closing()) << "its side has nobody left: BattleWin";
    Run(1.0f);
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"SummarySuccessView"});
}

TEST_F(Fighter, MeleeRunsForEverythingRangedShootsItsSkills) {
    const struct {
        const char* heroId;
        bool skill;
        bool runs;
        // Compared as a prefix, so a longer animation name that begins with it passes too.
        const char* animation;
    } cases[] = {
        {"3101", false, true, "attack"}, {"3101", true, true, "skill"},
        {"3201", false, true, "attack"}, {"3201", true, false, "skill1"},  // ranged: shoots
        {"3301", true, true, "attack"},  // no skill in its figure: its basic attack
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heroId) + (c.skill ? " skill" : " attack"));
        LineUpOne(BattleType::CommonLesson, c.heroId, 1);
        auto& war = StartBattle(BattleType::CommonLesson, "2");
        scene_.Update(0.02f);
        SoldierAction* hero = war.myActors[2];
        SoldierAction* enemy = war.enemyActors[0];
        // ASSERT leaves the whole test, so the cases after a failure here do not run.
        ASSERT_TRUE(hero && enemy);
        const engine::Vec2 home = hero->Owner().WorldPosition();
        c.skill ? hero->Skill() : hero->Attack();
        EXPECT_EQ(hero->armature()->Get().CurrentAnimation().substr(0, std::string(c.animation).size()), c.animation);
        // A runner is drawn one above its target, 0 + 1 for the enemy in place 0. A shooter keeps
        // 2, the order of its own place.
        EXPECT_EQ(hero->GetSortingOrder(), c.runs ? enemy->GetSortingOrder() + 1 : 2);
        Run(0.24f);
        const engine::Vec2 struck = hero->Owner().WorldPosition();
        if (c.runs) {
            // The player's side stands to the left, so a runner stops 1.5 units short of its
            // target.
            EXPECT_TRUE(Near(struck, enemy->Owner().WorldPosition() - engine::Vec2{1.5f, 0}));
        } else {
            EXPECT_TRUE(Near(struck, home));
            EXPECT_TRUE(war.linkProjector->Get().Visible() || war.missleProjector->Get().Visible());
        }
        Run(0.6f);
        EXPECT_FLOAT_EQ(enemy->hp(), 40.0f) << "one blow of 10";
        EXPECT_TRUE(Near(hero->Owner().WorldPosition(), home)) << "back home";
        EXPECT_EQ(hero->GetSortingOrder(), 2);
        // The old battle has to go before the next case starts its own, or two scenes would listen
        // to the same global notifications.
        war.Owner().Destroy();
        scene_.Update(0);
    }
}
