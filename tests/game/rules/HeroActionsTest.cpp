/*
 * Checks the three ways to raise a hero: gaining a level, evolving to move the gate that stops
 * levels, and waking up to gain a star that lifts the level cap. Each test is built on cases: Make
 * sets up a hero and what the player owns, then ExpectRefused or ExpectDone runs the check and the
 * action as a pair. Refusals pin which reason is told first, successes pin the change reported,
 * the records written and the amounts left. Saved heroes are read back through Reload.
 */
#include "game/rules/HeroActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsTest.h"
#include "game/rules/HeroUtils.h"

namespace {

using data::HERO_UP_TYPE;

// A hero as a case sets it up, with what the player owns; heroId 0 asks for no hero at all.
struct HeroState {
    // The gate is the hero's evolveLevel: on reaching it the hero must evolve before gaining
    // another level. These come first so that a case can give them in braces, as in {10, 10, 0}.
    std::int32_t level = 1, gate = 10, star = 0;
    std::vector<std::pair<std::string, std::int32_t>> owned = {};
    const char* heroId = "2001";
};

class HeroActionsTest : public ActionsTest {
protected:
    std::int32_t Make(const HeroState& s) {
        // Each case owns only what it names.
        data().userThingItems().Clear();
        // Gold is a number on the user and not a stack, so clearing the stacks does not reach it.
        Own("1002", 0);
        // Stands for an id that belongs to no hero, and returns before anything is granted or
        // created.
        if (s.heroId == nullptr) return 404;
        for (const auto& [thing, num] : s.owned) Own(thing, num);
        const std::int32_t id = AddHero(s.level, s.gate, s.star, s.heroId);
        Hero(id).heroUpType = HERO_UP_TYPE::TYPE_EVOLVE;  // to see whether an action sets it
        // Saved so that the store holds the same hero as memory before the action runs.
        Hero(id).Save();
        return id;
    }
    static const config::Tips& Tips() { return Config::inst().tips; }
    // The values as the panel reads them, straight from the hero utilities.
    static HeroActions::Values Read(std::int32_t id) {
        return {HeroUtils::GetHeroAttack(id), HeroUtils::GetHeroHp(id), HeroUtils::GetHeroArmor(id), HeroUtils::GetHeroPower(id)};
    }
};

TEST_F(HeroActionsTest, LevelUpRefusesInTheOrderGateTopLevelStarCapFirstCostSecondCost) {
    // Where it can, a row also meets a later reason, so the answer shows which is tested first. At
    // level 60 with two stars the hero is at the top level and at the star cap, and the top level
    // is told. An empty text means a refusal without any message.
    const struct {
        const char* what;
        HeroState hero;
        std::string said;
    } cases[] = {
        {"no such hero", {.heroId = nullptr}, ""},
        {"at the gate: evolve first", {10, 10, 0, {{"1004", 99}, {"1002", 99999}}}, ""},
        {"at the gate that is also the star cap", {20, 20, 0, {{"1004", 99}, {"1002", 99999}}}, ""},
        {"the top level before the star cap it also is", {60, 70, 2, {{"1004", 99}, {"1002", 99999}}}, Tips().heroLevelMax},
        {"at the star cap", {20, 30, 0, {{"1004", 99}, {"1002", 99999}}}, Tips().starUpUpgrade},
        {"both costs short: the first", {5, 10, 0, {{"1004", 0}, {"1002", 0}}}, "Not enough Experience card"},
        {"the second cost short", {5, 10, 0, {{"1004", 2}, {"1002", 699}}}, "Not enough gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = Make(c.hero);
        ExpectRefused(c.said, [&] { return HeroActions::CanLevelUp(id); }, [&] { return HeroActions::LevelUp(id); });
    }
}

TEST_F(HeroActionsTest, LevelUpSpendsBothCostsOfTheLevelAndSaysWhatComesNext) {
    const struct {
        const char* what;
        HeroState hero;
        // The price is that of the level being left: going from 5 to 6 costs 2 cards and 700 gold,
        // which is why 699 gold is refused above.
        std::int32_t cards, gold;  // the level's costs
        // What the screen should offer next. Level 9 becomes 10 and meets its gate, so evolving
        // comes next; 59 becomes 60 and meets a gate too, but 60 is the top, so the hero counts as
        // full.
        HERO_UP_TYPE next;
    } cases[] = {
        {"below the gate", {5, 10, 0}, 2, 700, HERO_UP_TYPE::TYPE_LEVEL},
        {"reaching the gate", {9, 10, 0}, 3, 900, HERO_UP_TYPE::TYPE_EVOLVE},
        {"reaching the top level, at the gate too", {59, 60, 2}, 9, 5900, HERO_UP_TYPE::TYPE_FULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeroState s = c.hero;
        // One card and five gold more than the price, so the leftovers checked below show that
        // exactly the cost was taken.
        s.owned = {{"1004", c.cards + 1}, {"1002", c.gold + 5}};
        const std::int32_t id = Make(s);
        // Read before the action, which changes the hero these values are worked out from.
        const HeroActions::Values before = Read(id);
        const auto outcome = ExpectDone([&] { return HeroActions::CanLevelUp(id); }, [&] { return HeroActions::LevelUp(id); },
                                        {Key("Hero", id), UserKey(), StackKey("1004")});
        // What rose, for the screen to show: the values before and after, not a stage's row.
        EXPECT_EQ(outcome.change.before, before);
        EXPECT_EQ(outcome.change.after, Read(id));
        EXPECT_EQ(outcome.change.levelBefore, s.level);
        EXPECT_EQ(outcome.change.levelAfter, s.level + 1);
        EXPECT_EQ(outcome.change.heroUpType, c.next);
        const data::Hero& saved = *Reload().heroes().Find(id);
        EXPECT_EQ(saved.level, s.level + 1);
        EXPECT_EQ(saved.heroUpType, c.next);
        EXPECT_EQ(Owned("1004"), 1);
        EXPECT_EQ(Owned("1002"), 5);
    }
}

TEST_F(HeroActionsTest, EvolveRefusesAtTheTopOrTheStarCapThenForEitherCostBeforeSpendingAny) {
    // Evolving from gate 10 costs 4 cards and 1 crystal. The last row owns all 4 cards but no
    // crystal, so spending the cards before checking the crystal would lose them.
    const struct {
        const char* what;
        HeroState hero;
        std::string said;
    } cases[] = {
        {"no such hero", {.heroId = nullptr}, ""},
        {"a gate at the top level", {60, 60, 1, {{"1005", 99}, {"1007", 99}}}, ""},
        {"a gate at the star cap: a star first", {20, 20, 0, {{"1005", 99}, {"1007", 99}}}, ""},
        {"the first cost short", {10, 10, 0, {{"1005", 3}, {"1007", 0}}}, "Not enough Evolve card"},
        {"the second cost short: the first is not spent either", {10, 10, 0, {{"1005", 4}, {"1007", 0}}}, "Not enough Crystal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = Make(c.hero);
        ExpectRefused(c.said, [&] { return HeroActions::CanEvolve(id); }, [&] { return HeroActions::Evolve(id); });
    }
}

TEST_F(HeroActionsTest, EvolveMovesTheGateToTheNextStageOrPastTheLastToTheTopLevel) {
    const struct {
        const char* what;
        HeroState hero;
        // The next gate comes from the stage table and not from adding ten: after 20 comes 40, and
        // after the last stage at 40 comes the top level, 60.
        std::int32_t cards, crystals, nextGate;
    } cases[] = {
        {"to the next stage, for the present stage's costs", {10, 10, 0}, 4, 1, 20},
        {"a stage on the table skips a level", {20, 20, 1}, 8, 2, 40},
        {"past the last stage", {40, 40, 2}, 16, 4, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeroState s = c.hero;
        // Owning exactly the price must be enough, and both stacks end at 0. Gold plays no part,
        // so the user's record is not among those written.
        s.owned = {{"1005", c.cards}, {"1007", c.crystals}};
        const std::int32_t id = Make(s);
        // Asked before evolving, while the hero still stands at the old gate.
        EXPECT_EQ(HeroActions::NextEvolveLevel(Hero(id)), c.nextGate);
        const HeroActions::Values before = Read(id);
        const auto outcome = ExpectDone([&] { return HeroActions::CanEvolve(id); }, [&] { return HeroActions::Evolve(id); },
                                        {Key("Hero", id), StackKey("1005"), StackKey("1007")});
        EXPECT_EQ(outcome.change.before, before);
        EXPECT_EQ(outcome.change.after, Read(id));
        EXPECT_NE(outcome.change.after, before) << "an evolve adds its stage's bonus";
        EXPECT_EQ(outcome.change.gateBefore, s.gate);
        EXPECT_EQ(outcome.change.gateAfter, c.nextGate);
        const data::Hero& saved = *Reload().heroes().Find(id);
        EXPECT_EQ(saved.evolveLevel, c.nextGate);
        // With the gate moved up, levels can be gained again. Make had set TYPE_EVOLVE, so this
        // shows that the action changed it.
        EXPECT_EQ(saved.heroUpType, HERO_UP_TYPE::TYPE_LEVEL);
        EXPECT_EQ(Owned("1005"), 0);
        EXPECT_EQ(Owned("1007"), 0);
    }
}

TEST_F(HeroActionsTest, WakeUpRefusesWithoutAFurtherStarThenForThePieces) {
    // Two stars are the most hero "2001" can have. The row for "2002" asks for a negative number
    // of pieces, which would add some if it were spent, so it is refused silently even though none
    // are owned.
    const struct {
        const char* what;
        HeroState hero;
        std::string said;
    } cases[] = {
        {"no such hero", {.heroId = nullptr}, ""},
        {"every star gained", {20, 30, 2, {{"2001", 99}}}, Tips().heroStarMax},
        {"a row asking a negative count spends nothing", {20, 30, 0, {}, "2002"}, ""},
        {"no stack of pieces", {20, 30, 0}, "Not enough Knight piece"},
        {"one piece short", {20, 30, 0, {{"2001", 9}}}, "Not enough Knight piece"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t id = Make(c.hero);
        ExpectRefused(c.said, [&] { return HeroActions::CanWakeUp(id); }, [&] { return HeroActions::WakeUp(id); });
    }
}

TEST_F(HeroActionsTest, WakeUpSpendsThePiecesOfTheNextStarAndLiftsTheCap) {
    // The next star costs 10 of the 15 pieces, leaving 5. Pieces are stacked under the hero's id,
    // hence the stack key "2001" below.
    const std::int32_t id = Make({20, 30, 0, {{"2001", 15}}});
    const auto outcome = ExpectDone([&] { return HeroActions::CanWakeUp(id); }, [&] { return HeroActions::WakeUp(id); },
                                    {Key("Hero", id), StackKey("2001")});
    EXPECT_EQ(outcome.change.starBefore, 0);
    EXPECT_EQ(outcome.change.starAfter, 1);
    // The cap rises from 20 to 40 with the first star. The hero's gate at 30 is a separate limit
    // that still stops it earlier.
    EXPECT_EQ(outcome.change.levelCap, 40);
    EXPECT_EQ(outcome.change.piecesSpent, 10);
    const data::Hero& saved = *Reload().heroes().Find(id);
    EXPECT_EQ(saved.star, 1);
    EXPECT_EQ(saved.heroUpType, HERO_UP_TYPE::TYPE_EVOLVE) << "left as it was";
    EXPECT_EQ(HeroActions::StarCap(saved), 40);
    EXPECT_EQ(Owned("2001"), 5);
}

}  // namespace
