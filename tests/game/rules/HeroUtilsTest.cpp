/*
 * Checks the values computed for heroes and monsters, and the way new heroes are added. A hero's
 * hp, attack and armour are built up from the row of its level, the evolve steps below its own and
 * the equipment worn, and power is a weighted sum of the three. MakeHero sets up a hero with its
 * pieces in the loaded account and returns the id that the value methods take. Monster and type
 * lookups read the fixture tables alone.
 */
#include "game/rules/HeroUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RulesTest.h"

namespace {

struct Piece {
    const char* equipId;
    std::int32_t level;
    std::int32_t star;
};

class HeroUtilsTest : public RulesTest {
protected:
    // The hero is added first because the pieces refer to it by the id that Add assigns. Each call
    // makes another hero, so cases in one test do not see each other's equipment, even though all
    // are of type 1001.
    static std::int32_t MakeHero(std::int32_t level, std::int32_t evolveLevel, const std::vector<Piece>& worn = {}) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = "1001";
        hero->level = level;
        hero->evolveLevel = evolveLevel;
        const std::int32_t id = data().heroes().Add(hero).id;
        for (const Piece& p : worn) {
            auto piece = std::make_shared<data::EquipItem>();
            piece->equipId = p.equipId;
            piece->heroId = id;
            piece->level = p.level;
            piece->star = p.star;
            data().equipItems().Add(piece);
        }
        return id;
    }
};

TEST_F(HeroUtilsTest, ValuesAddEvolveStepsBelowTheHerosOwnAndWornEquipment) {
    // Level rows: 1 -> hp 100, attack 20, armour 5. Evolve rows 1, 2, 3 -> hp 10/20/40, attack 1/2/4.
    // Helms 3001 (quality 1.5, star rows hp 0/11/22/33/44) and 3003 (quality 1.7); armour 3002
    // (quality 1). Only 3001 has star rows.
    // Piece level rows: 1 -> hp 7, attack 3; 2 -> hp 20, attack 6.
    struct Case {
        const char* what;
        std::int32_t level, evolveLevel;
        std::vector<Piece> worn;
        std::int32_t hp, attack, armor;
    };
    // In the last case hp is 200 from level 2, 10 + 20 from evolve steps 1 and 2, 1.5 x 20 = 30
    // from the helm's level, 11 from its second star row and 7 from the armour. Star 7 reads the
    // fifth row instead: 100 + 10 + 44 = 154. Each product is cut to a whole number before it is
    // added.
    const std::vector<Case> cases = {
        {"no level row, nothing worn", 99, 1, {}, 0, 0, 0},
        {"first evolve level: no steps", 1, 1, {}, 100, 20, 5},
        {"evolve level 3: steps 1 and 2", 1, 3, {}, 130, 23, 5},
        {"1.5 x 7 adds 10, 1.5 x 3 adds 4", 1, 1, {{"3001", 1, 0}}, 110, 24, 5},
        {"1.7 x 7 is cut to 11, 1.7 x 3 to 5", 1, 1, {{"3003", 1, 0}}, 111, 25, 5},
        {"star 7 of five star rows takes the fifth", 1, 1, {{"3001", 1, 7}}, 154, 28, 5},
        {"no star rows add nothing", 1, 1, {{"3002", 2, 3}}, 120, 26, 5},
        {"a second helm is not worn in a second slot", 1, 1, {{"3001", 1, 0}, {"3001", 2, 4}}, 110, 24, 5},
        {"everything at once", 2, 3, {{"3001", 2, 1}, {"3002", 1, 0}}, 200 + 30 + 30 + 11 + 7, 40 + 3 + 9 + 1 + 3, 9},
    };
    for (const Case& c : cases) {
        const std::int32_t id = MakeHero(c.level, c.evolveLevel, c.worn);
        EXPECT_EQ(HeroUtils::GetHeroHp(id), c.hp) << c.what;
        EXPECT_EQ(HeroUtils::GetHeroAttack(id), c.attack) << c.what;
        EXPECT_EQ(HeroUtils::GetHeroArmor(id), c.armor) << c.what;
        // Power weights: attack 2, armour 3, hp 1.
        EXPECT_EQ(HeroUtils::GetHeroPower(id), c.attack * 2 + c.armor * 3 + c.hp) << c.what;
    }
}

TEST_F(HeroUtilsTest, AHeroNobodyOwnsHasNoValues) {
    EXPECT_EQ(HeroUtils::GetHeroHp(404), -1);
    EXPECT_EQ(HeroUtils::GetHeroAttack(404), -1);
    EXPECT_EQ(HeroUtils::GetHeroArmor(404), -1);
    // Power does not check for the missing hero separately: the three -1 values pass through the
    // weights and give -6.
    EXPECT_EQ(HeroUtils::GetHeroPower(404), -(2 + 3 + 1));
}

TEST_F(HeroUtilsTest, MonstersTakeTheRowOfTheirLevel) {
    EXPECT_EQ(HeroUtils::GetMonsterHp(12), 500);
    EXPECT_EQ(HeroUtils::GetMonsterAttack(12), 50);
    EXPECT_EQ(HeroUtils::GetMonsterArmor(12), 10);
    EXPECT_EQ(HeroUtils::GetMonsterSpeed(12), 6);
    EXPECT_EQ(HeroUtils::GetEnemyPower("12"), 50 * 2 + 10 * 3 + 500);
    // A monster without a row gives 0, unlike a hero nobody owns, which gives -1.
    EXPECT_EQ(HeroUtils::GetMonsterHp(13), 0);
    EXPECT_EQ(HeroUtils::GetEnemyPower("13"), 0);
}

TEST_F(HeroUtilsTest, TypeLookups) {
    EXPECT_EQ(HeroUtils::GetHeroSpeed("1002"), 9);
    EXPECT_EQ(HeroUtils::GetHeroMaxLevel("1002"), 60) << "the highest level, not the last row's";
    // A type without level rows has a highest level of 0.
    EXPECT_EQ(HeroUtils::GetHeroMaxLevel("1001"), 0);
}

TEST_F(HeroUtilsTest, NewHeroesStartAtTheFirstEvolveLevelAndAreSaved) {
    EXPECT_FALSE(HeroUtils::isExistHeroId("1002"));
    HeroUtils::AddHero("1002");
    HeroUtils::AddHero("1002");  // owning one already is the caller's business

    Data& reloaded = Reload();
    ASSERT_EQ(reloaded.heroes().count(), 2);
    const data::Hero& hero = reloaded.heroes()[0];
    EXPECT_EQ(hero.heroId, "1002");
    EXPECT_EQ(hero.star, 0);
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.evolveLevel, 10);
    EXPECT_EQ(hero.heroUpType, data::HERO_UP_TYPE::TYPE_LEVEL);
    // Two heroes of one type are told apart only by their row id.
    EXPECT_NE(reloaded.heroes()[1].id, hero.id);
    EXPECT_TRUE(HeroUtils::isExistHeroId("1002"));
    EXPECT_FALSE(HeroUtils::isExistHeroId("01002")) << "compared as text";
}

}  // namespace
