#include "game/rules/RedDots.h"

#include <gtest/gtest.h>

#include "ActionsTest.h"

namespace {

class RedDotsTest : public ActionsTest {};

// Helms 4001 (green) and 4002 (blue), armour 4003: a slot's dot asks for a spare of its own
// kind that betters what the hero wears there, by quality, then level, then star.
TEST_F(RedDotsTest, AnEquipmentSlotShowsADotOnlyForASpareThatFitsAndBettersTheWornPiece) {
    const struct {
        const char* what;
        const char* worn;  // nullptr: the slot is empty
        std::int32_t wornLevel;
        const char* spare;  // nullptr: no spare
        std::int32_t spareLevel;
        bool spareWornByOther;
        bool helmDot;
        bool armourDot;
    } cases[] = {
        {"nothing to wear", nullptr, 0, nullptr, 0, false, false, false},
        {"an empty helm slot and a spare helm", nullptr, 0, "4001", 1, false, true, false},
        {"an empty slot and a spare armour", nullptr, 0, "4003", 1, false, false, true},
        {"the only helm is worn by another hero", nullptr, 0, "4001", 1, true, false, false},
        {"a spare of higher quality", "4001", 5, "4002", 1, false, true, false},
        {"a spare of lower quality", "4002", 1, "4001", 5, false, false, false},
        {"the same kind a level higher", "4001", 2, "4001", 3, false, true, false},
        {"the same kind and level", "4001", 2, "4001", 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data().equipItems().Clear();
        data().heroes().Clear();
        const std::int32_t hero = AddHero(1, 10);
        if (c.worn) AddPiece(c.worn, c.wornLevel, 0, hero);
        if (c.spare) AddPiece(c.spare, c.spareLevel, 0, c.spareWornByOther ? AddHero(1, 10) : 0);
        const RedDots::Spares spares = RedDots::ReadSpares();
        EXPECT_EQ(RedDots::EquipSlot(hero, EQUIP_TYPE::ERLMET, spares), c.helmDot);
        EXPECT_EQ(RedDots::EquipSlot(hero, EQUIP_TYPE::ARMOUR, spares), c.armourDot);
        EXPECT_FALSE(RedDots::EquipSlot(hero, EQUIP_TYPE::BELT, spares));
        // The card carries the slot's dot (the hero can do nothing else here).
        EXPECT_EQ(RedDots::Hero(hero, spares), c.helmDot || c.armourDot);
        EXPECT_EQ(RedDots::HeroTab(), c.helmDot || c.armourDot);
    }
}

TEST_F(RedDotsTest, NoHeroRowMeansNoDot) {
    AddPiece("4001");
    const RedDots::Spares spares = RedDots::ReadSpares();
    EXPECT_FALSE(RedDots::EquipSlot(404, EQUIP_TYPE::ERLMET, spares));
    EXPECT_FALSE(RedDots::Hero(404, spares));
}

}  // namespace
