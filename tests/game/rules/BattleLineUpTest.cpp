/*
 * Checks how a stored line-up, a map from place text to hero row id for each battle type, is read
 * into five places and written back. The tests put a line-up in through the user's map, Save or
 * Field and read it with Places; a Reload in between proves that the store holds it and not just
 * memory. The last test covers the mapping from numbers to battle types.
 */
#include <memory>

#include "RulesTest.h"
#include "game/data/Hero.h"
#include "game/rules/BattleLineUp.h"

namespace {
class BattleLineUpTest : public RulesTest {
protected:
    static std::int32_t Own(const char* heroId) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = heroId;
        return data().heroes().Add(hero).id;
    }
    // The row ids by place, 0 for an empty one.
    static std::vector<std::int32_t> Places(BattleType type) {
        std::vector<std::int32_t> ids;
        for (const auto& hero : BattleLineUp::Read(type)) ids.push_back(hero ? hero->id : 0);
        return ids;
    }
};
}  // namespace

TEST_F(BattleLineUpTest, OnlyOwnedHeroesInPlacesOneToFiveEachOnceAndFirstComeFirstServed) {
    const std::int32_t a = Own("1001"), b = Own("1002"), c = Own("1003");
    data().user().battleLineUp["CommonLesson"] = {
        {" 2", a},   // blanks around a place are read as the place ("2" comes later in the map)
        {"2", b},    // the place is taken: b stays out
        {"3", a},    // a stands already: not twice
        {"4", 9999}, // nobody owns this row
        {"5", c},
        {"6", b},    // no such place
        {"x", b},
        {"1", -1},   // empty
    };
    // The row b appears nowhere: its three entries name a taken place, place 6 and the text x.
    EXPECT_EQ(Places(BattleType::CommonLesson), (std::vector<std::int32_t>{0, a, 0, 0, c}));
    // A type with nothing stored still reads as five empty places.
    EXPECT_EQ(Places(BattleType::BreachLesson), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(BattleLineUpTest, SavingWritesEveryPlaceOfThatKindOnlyAndSurvivesAReload) {
    const std::int32_t a = Own("1001");
    data().user().battleLineUp["EquipLesson"] = {{"1", a}};
    BattleLineUp::Save(BattleType::CommonLesson, {-1, -1, a, -1, -1});
    Data& reloaded = Reload();
    const auto& stored = reloaded.user().battleLineUp;
    ASSERT_TRUE(stored.count("CommonLesson"));
    // Empty places are stored as -1 rather than left out, so saving also overwrites a place that
    // has been emptied.
    EXPECT_EQ(stored.at("CommonLesson"),
              (std::map<std::string, std::int32_t>{{"1", -1}, {"2", -1}, {"3", a}, {"4", -1}, {"5", -1}}));
    EXPECT_EQ(Places(BattleType::CommonLesson), (std::vector<std::int32_t>{0, 0, a, 0, 0}));
}

TEST_F(BattleLineUpTest, ABattleStartsOnlyWithAHeroPlacedAndStoresThePlacesInOneCommit) {
    const std::int32_t a = Own("1001");
    const BattleLineUp::RowIds none{-1, -1, -1, -1, -1};
    EXPECT_EQ(BattleLineUp::CanField(none).refusal.tip, "Place a hero first");
    // Both counts below are measured from here: the refused call must add no commit, the accepted
    // one exactly one.
    const std::int64_t commits = engine::PrefStore::Commits();
    const ActionOutcome refused = BattleLineUp::Field(BattleType::BreachLesson, none);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.refusal.tip, "Place a hero first");
    EXPECT_EQ(engine::PrefStore::Commits(), commits);

    EXPECT_TRUE(BattleLineUp::Field(BattleType::BreachLesson, {-1, -1, -1, -1, a}));
    EXPECT_EQ(engine::PrefStore::Commits(), commits + 1);
    Reload();
    EXPECT_EQ(Places(BattleType::BreachLesson), (std::vector<std::int32_t>{0, 0, 0, 0, a}));
}

TEST(BattleTypeOf, NumbersOutsideTheKindsAreStages) {
    EXPECT_EQ(BattleTypeOf(1), BattleType::ResourceLesson);
    EXPECT_EQ(BattleTypeOf(5), BattleType::BreachLesson);
    // 0 and 6 are the nearest numbers outside the range whose ends, 1 and 5, are checked above.
    for (std::int32_t n : {0, -1, 6, 1000}) EXPECT_EQ(BattleTypeOf(n), BattleType::CommonLesson) << n;
}
