/*
 * Checks wearing, taking off, levelling and starring equipment against small fixture tables. Most
 * cases go through ExpectRefused or ExpectDone, which take the Can question and the action
 * together, so the two are held to the same answer; ExpectDone also takes the store keys the
 * action should write. Results are then read again after Reload. In these tables levels 1 to 4
 * cost 10 and 20 stones, then 30 and 40 gold, with 5 the top level; star 0 takes one spare, star 1
 * takes two, and star 2 is the top.
 */
#include "game/rules/EquipActions.h"

#include <gtest/gtest.h>

#include <string>

#include "ActionsTest.h"
#include "game/rules/EquipUtils.h"

namespace {

class EquipActionsTest : public ActionsTest {
protected:
    // Each case owns only the stones and gold it names.
    static void Purse(std::int32_t stones, std::int32_t gold) {
        // Item 1006 is the stones and 1002 the gold. They are saved in different places: gold with
        // the user, stones under a stack key of their own.
        Own("1006", stones);
        Own("1002", gold);
    }
    // The key of the piece list itself, expected among the writes only where pieces are removed,
    // as in a star-up.
    static std::string ListKey() { return "data4711:EquipItem:list"; }
};

// Each row breaks one condition and keeps the others: the last, for example, has a free helm that
// fits, and only the hero is missing. The empty text means that the refusal gives the player no
// message.
TEST_F(EquipActionsTest, WearingIsRefusedQuietlyForAPieceThatIsNotThereDoesNotFitIsWornOrHasNobody) {
    const std::int32_t hero = AddHero(1, 10);
    const std::int32_t helm = AddPiece("4002");
    const struct {
        const char* what;
        std::int32_t heroId;
        EQUIP_TYPE slot;
        std::int32_t pieceId;
    } cases[] = {
        {"no such piece", hero, EQUIP_TYPE::ERLMET, 404},
        {"armour in the helm slot", hero, EQUIP_TYPE::ERLMET, AddPiece("4003")},
        {"worn by another hero", hero, EQUIP_TYPE::ERLMET, AddPiece("4001", 1, 0, AddHero(1, 10))},
        {"no such hero", 404, EQUIP_TYPE::ERLMET, helm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused("", [&] { return EquipActions::CanWear(c.heroId, c.slot, c.pieceId); },
                      [&] { return EquipActions::Wear(c.heroId, c.slot, c.pieceId); });
    }
}

TEST_F(EquipActionsTest, WearingPutsThePieceOnAndWhatTheSlotHeldOffInOneCommit) {
    const std::int32_t hero = AddHero(1, 10);
    const std::int32_t other = AddHero(1, 10);
    // A helm on another hero shares the slot but not the wearer, and the armour below shares the
    // wearer but not the slot. Neither may move when the helm is changed.
    const std::int32_t othersHelm = AddPiece("4001", 3, 0, other);
    const std::int32_t armour = AddPiece("4003", 1, 0, hero);  // another slot: stays on
    const std::int32_t first = AddPiece("4001", 2, 1);
    const std::int32_t second = AddPiece("4002");

    // With the slot empty only the piece put on is written; the change after it also writes the
    // piece that comes off.
    const auto put = ExpectDone([&] { return EquipActions::CanWear(hero, EQUIP_TYPE::ERLMET, first); },
                                [&] { return EquipActions::Wear(hero, EQUIP_TYPE::ERLMET, first); }, {Key("EquipItem", first)});
    EXPECT_EQ(put.change.takenOffId, 0) << "an empty slot";
    const auto changed = ExpectDone([&] { return EquipActions::CanWear(hero, EQUIP_TYPE::ERLMET, second); },
                                    [&] { return EquipActions::Wear(hero, EQUIP_TYPE::ERLMET, second); },
                                    {Key("EquipItem", second), Key("EquipItem", first)});
    EXPECT_EQ(changed.change.pieceId, second);
    EXPECT_EQ(changed.change.takenOffId, first);

    Data& saved = Reload();
    EXPECT_EQ(saved.equipItems().Find(second)->heroId, hero);
    EXPECT_EQ(saved.equipItems().Find(first)->heroId, 0);
    EXPECT_EQ(saved.equipItems().Find(armour)->heroId, hero);
    EXPECT_EQ(saved.equipItems().Find(othersHelm)->heroId, other);
}

TEST_F(EquipActionsTest, TakingOffFreesThePieceAndNeedsOnlyThePiece) {
    ExpectRefused("", [] { return EquipActions::CanTakeOff(404); }, [] { return EquipActions::TakeOff(404); });
    const std::int32_t hero = AddHero(1, 10);
    const std::int32_t helm = AddPiece("4001", 1, 0, hero);
    // TakeOff is given no hero; it finds the wearer from the piece and reports it in the change.
    const auto off = ExpectDone([&] { return EquipActions::CanTakeOff(helm); }, [&] { return EquipActions::TakeOff(helm); },
                                {Key("EquipItem", helm)});
    EXPECT_EQ(off.change.heroId, hero);
    EXPECT_EQ(Reload().equipItems().Find(helm)->heroId, 0);
    EXPECT_EQ(EquipUtils::GetEquipCount("4001"), 1) << "as it was made, a spare again";
}

TEST_F(EquipActionsTest, LevelUpIsRefusedAtTheTopLevelAndForItsCost) {
    // The short rows miss by one, 9 of 10 stones and 29 of 30 gold, with plenty of the other item,
    // so the message must name what the level really costs. At the top level the refusal is silent
    // even with a full purse.
    const struct {
        const char* what;
        std::int32_t level, stones, gold;
        std::string said;
    } cases[] = {
        {"at the top level, whatever the purse", 5, 999, 999, ""},
        {"stones short", 1, 9, 999, "Not enough Forge stone"},
        {"gold short", 3, 999, 29, "Not enough gold"},
    };
    ExpectRefused("", [] { return EquipActions::CanLevelUp(404); }, [] { return EquipActions::LevelUp(404); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Purse(c.stones, c.gold);
        const std::int32_t id = AddPiece("4001", c.level);
        ExpectRefused(c.said, [&] { return EquipActions::CanLevelUp(id); }, [&] { return EquipActions::LevelUp(id); });
    }
}

TEST_F(EquipActionsTest, LevelUpPaysThePresentLevelsRowUpToTheTopLevel) {
    const struct {
        std::int32_t level;
        const char* costId;
        std::int32_t cost;
    } cases[] = {{1, "1006", 10}, {4, "1002", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Both items get exactly the price, so having just enough must do, and the expected keys
        // show that only the item named by the row is spent.
        Purse(c.cost, c.cost);
        const std::int32_t id = AddPiece("4001", c.level);
        const auto up = ExpectDone([&] { return EquipActions::CanLevelUp(id); }, [&] { return EquipActions::LevelUp(id); },
                                   {Key("EquipItem", id), std::string(c.costId) == "1002" ? UserKey() : StackKey("1006")});
        EXPECT_EQ(up.change.levelAfter, c.level + 1);
        EXPECT_EQ(up.change.costNum, c.cost);
        EXPECT_EQ(Reload().equipItems().Find(id)->level, c.level + 1);
        EXPECT_EQ(Owned(c.costId), 0);
    }
}

// The walk adds up the rows from the present level while they name the same item and the purse
// covers the sum. From level 1 with 25 stones it takes 10 and stops, since 10 + 20 is 30; from
// level 3 with 1000 gold it takes 30 + 40 and stops at level 5.
TEST_F(EquipActionsTest, OneKeyBuysWhatOneItemPaysForAndNeverTheTopLevelsRow) {
    const struct {
        const char* what;
        std::int32_t level, stones, gold;
        std::int32_t count;  // 0: refused for the present level's cost
        const char* costId;
        std::int32_t costNum;
    } cases[] = {
        {"the second level is not paid for", 1, 25, 0, 1, "1006", 10},
        {"a level paid in gold ends a walk paid in stones", 1, 100, 1000, 2, "1006", 30},
        // The top row names 50 gold, which would lead past the top level.
        {"up to the top level and no further", 3, 0, 1000, 2, "1002", 70},
        {"not one level: the present level's cost", 2, 19, 1000, 0, "1006", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Purse(c.stones, c.gold);
        const std::int32_t id = AddPiece("4001", c.level);
        const EquipActions::Offer offer = EquipActions::OneKeyOffer(*Piece(id));
        EXPECT_EQ(offer.count, c.count);
        EXPECT_EQ(offer.costId, c.costId);
        EXPECT_EQ(offer.costNum, c.costNum);
        // When not even one level can be paid, the offer still names the present level's cost,
        // here 20 stones against 19 owned, and the action is refused with that shortage.
        if (c.count == 0) {
            ExpectRefused("Not enough Forge stone", [&] { return EquipActions::CanOneKeyLevelUp(id); },
                          [&] { return EquipActions::OneKeyLevelUp(id); });
            continue;
        }
        const auto up = ExpectDone([&] { return EquipActions::CanOneKeyLevelUp(id); }, [&] { return EquipActions::OneKeyLevelUp(id); },
                                   {Key("EquipItem", id), std::string(c.costId) == "1002" ? UserKey() : StackKey("1006")});
        EXPECT_EQ(up.change.levelAfter, c.level + c.count);
        EXPECT_EQ(Reload().equipItems().Find(id)->level, c.level + c.count);
        // What remains is the purse less the offered cost, so the offer and the action must agree:
        // 100 stones less 30 leaves 70.
        EXPECT_EQ(Owned(c.costId), (std::string(c.costId) == "1002" ? c.gold : c.stones) - c.costNum);
        EXPECT_LE(Piece(id)->level, EquipUtils::GetEquipMaxLevel());
    }
    ExpectRefused("", [] { return EquipActions::CanOneKeyLevelUp(404); }, [] { return EquipActions::OneKeyLevelUp(404); });
    const std::int32_t top = AddPiece("4001", 5);
    ExpectRefused("", [&] { return EquipActions::CanOneKeyLevelUp(top); }, [&] { return EquipActions::OneKeyLevelUp(top); });
}

TEST_F(EquipActionsTest, OneKeyCountsAgainAtTheTapWhatTheOfferShowedBefore) {
    Purse(100, 0);
    const std::int32_t id = AddPiece("4001", 1);
    ASSERT_EQ(EquipActions::OneKeyOffer(*Piece(id)).count, 2) << "the window's offer: 2 levels for 30 stones";
    // With 15 stones the earlier offer of 2 levels cannot be paid. The action is not refused but
    // buys the one level that 15 covers, for 10, and leaves 5.
    Own("1006", 15);  // spent elsewhere since
    const auto up = EquipActions::OneKeyLevelUp(id);
    ASSERT_TRUE(up) << Said(up);
    EXPECT_EQ(up.change.levelAfter, 2);
    EXPECT_EQ(Owned("1006"), 5);
}

TEST_F(EquipActionsTest, StarUpIsRefusedAtTheTopStarAndWithoutEnoughSparesNeverCountingThePieceItself) {
    ExpectRefused("", [] { return EquipActions::CanStarUp(404); }, [] { return EquipActions::StarUp(404); });
    const std::int32_t top = AddPiece("4001", 3, 2);
    // Three spares are more than any star here takes, so only the top star can be the reason for
    // this refusal.
    for (int i = 0; i < 3; ++i) AddPiece("4001");
    ExpectRefused("", [&] { return EquipActions::CanStarUp(top); }, [&] { return EquipActions::StarUp(top); });
    // Without this the three spares above would serve the next piece, which has to be alone.
    Data::inst().equipItems().Clear();

    // An unworn piece as it was made is a spare of its own kind, but never for itself.
    const std::int32_t alone = AddPiece("4001");
    ExpectRefused(Config::inst().tips.equipShortage, [&] { return EquipActions::CanStarUp(alone); },
                  [&] { return EquipActions::StarUp(alone); });
    // Star 1 takes 2 spares; worn, levelled, starred and other pieces are none.
    const std::int32_t piece = AddPiece("4001", 4, 1, AddHero(1, 10));
    AddPiece("4001", 1, 0, AddHero(1, 10));
    AddPiece("4001", 2, 0);
    AddPiece("4001", 1, 1);
    AddPiece("4002");
    ExpectRefused(Config::inst().tips.equipShortage, [&] { return EquipActions::CanStarUp(piece); },
                  [&] { return EquipActions::StarUp(piece); });
}

TEST_F(EquipActionsTest, StarUpRemovesTheSparesOfItsRowAndNeverThePieceItself) {
    // The piece is the newest spare of its kind: the copies are taken newest first, past it.
    const std::int32_t older = AddPiece("4001");
    const std::int32_t piece = AddPiece("4001");
    const auto up = ExpectDone([&] { return EquipActions::CanStarUp(piece); }, [&] { return EquipActions::StarUp(piece); },
                               {Key("EquipItem", piece), Key("EquipItem", older), ListKey()});
    EXPECT_EQ(up.change.starAfter, 1);
    EXPECT_EQ(up.change.spent, 1);
    Data& saved = Reload();
    // Stops the test here if the piece itself was spent, before the next line reads through the
    // result.
    ASSERT_TRUE(saved.equipItems().Find(piece));
    EXPECT_EQ(saved.equipItems().Find(piece)->star, 1);
    EXPECT_FALSE(saved.equipItems().Find(older));

    // Star 1 takes two; a third spare stays.
    const std::int32_t spare1 = AddPiece("4001"), spare2 = AddPiece("4001"), kept = AddPiece("4001");
    ExpectDone([&] { return EquipActions::CanStarUp(piece); }, [&] { return EquipActions::StarUp(piece); },
               {Key("EquipItem", piece), Key("EquipItem", spare2), Key("EquipItem", kept), ListKey()});
    EXPECT_EQ(Reload().equipItems().Find(piece)->star, 2);
    EXPECT_TRUE(Data::inst().equipItems().Find(spare1));
    // Only spare1 counts now; the piece has two stars and is no longer a spare.
    EXPECT_EQ(EquipUtils::GetEquipCount("4001"), 1);
}

}  // namespace
