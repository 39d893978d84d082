/*
 * Checks the hero summon from the weighted draw to the saved history. BuildGroup turns table rows
 * into whole weights and a total, PickDrop maps one drawn number to an entry, and RecruitHero
 * repeats the draw and grants a hero or, for one already owned, pieces. The history methods store
 * finished draws under a key of the account. Results depend on the shared random generator and on
 * the heroes owned, so a replay needs both the same seed and an equal account.
 */
#include "game/rules/SummonUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RulesTest.h"
#include "engine/core/Random.h"
#include "game/data/DataKey.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"

namespace {

// The total is passed in rather than summed, so a test can make it disagree with the weights and
// reach draws that no entry covers.
RandGroupItem Group(const std::vector<std::pair<std::int32_t, std::int32_t>>& idWeights, std::int32_t totalWeight) {
    RandGroupItem group;
    group.totalWeight = totalWeight;
    for (const auto& [id, weight] : idWeights) group.items.push_back({id, 1, weight});
    return group;
}

TEST(SummonDraw, TheDrawLandsOnTheFirstEntryWhoseRunningSumExceedsIt) {
    const RandGroupItem group = Group({{2001, 3}, {2002, 1}}, 5);  // one more than the weights
    const struct {
        std::int32_t r;
        std::int32_t itemId;  // 0: no entry
    } cases[] = {{0, 2001}, {2, 2001}, {3, 2002}, {4, 0}};
    // The running sums are 3 and 4. Draws 0 to 2 are below 3 and take 2001, draw 3 is below 4 and
    // takes 2002, and draw 4 exceeds no sum, so nothing is picked.
    for (const auto& c : cases) {
        const auto pick = SummonUtils::PickDrop(group, c.r);
        EXPECT_EQ(pick ? pick->itemId : 0, c.itemId) << c.r;
    }
    // With every sum at 0, even a draw of 0 is not below one, so the comparison has to be strict.
    EXPECT_FALSE(SummonUtils::PickDrop(Group({{2001, 0}, {2002, 0}}, 0), 0)) << "weight 0 is never picked";
}

TEST(SummonDraw, AnEmptyOrWeightlessGroupDrawsNothing) {
    // The draw is random, so it is repeated; a total of 0 must give nothing each time and never be
    // used as a range.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(SummonUtils::GetRandDrop(Group({{2001, 0}}, 0)));
        EXPECT_FALSE(SummonUtils::GetRandDrop(RandGroupItem{}));
    }
}

using SummonUtilsTest = RulesTest;

TEST_F(SummonUtilsTest, AHeroDrawnAgainTurnsIntoPieces) {
    const RandGroupItem group = Group({{2001, 1}}, 1);
    // One entry of weight 1 in a total of 1 is hit by every draw, so the ten lines are certain
    // without a seed.
    const std::vector<GetThingItem> lines = SummonUtils::RecruitHero(group, 900, 10);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], (GetThingItem{"2001", 1, "hero"}));
    // The first draw has to count as owned at once. If ownership were checked only before the
    // loop, all ten lines would be heroes.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], (GetThingItem{"2001", 25, "heroPiece"})) << i;

    Data& reloaded = Reload();
    ASSERT_EQ(reloaded.heroes().count(), 1);
    EXPECT_EQ(reloaded.heroes()[0].heroId, "2001");
    ASSERT_EQ(reloaded.userThingItems().count(), 1);
    EXPECT_EQ(reloaded.userThingItems()[0].thingId, "2001");
    EXPECT_EQ(reloaded.userThingItems()[0].thingType, "heroPiece");
    // Nine repeats at 25 pieces each make 225, in one stack under the hero's id.
    EXPECT_EQ(reloaded.userThingItems()[0].number, 9 * 25);
}

TEST_F(SummonUtilsTest, AHeroOwnedBeforeGivesPiecesAtOnce) {
    HeroUtils::AddHero("2002");
    EXPECT_TRUE(SummonUtils::IsExistHeroId(2002));
    EXPECT_FALSE(SummonUtils::IsExistHeroId(2001));
    const auto lines = SummonUtils::RecruitHero(Group({{2002, 1}}, 1), 0, 1);
    // The hero was owned before the call, so even the first line is pieces and no second hero is
    // added.
    EXPECT_EQ(lines, (std::vector<GetThingItem>{{"2002", 25, "heroPiece"}}));
    EXPECT_EQ(data().heroes().count(), 1);
}

TEST_F(SummonUtilsTest, DrawsThatFindNothingAddNoLine) {
    // Only draws of 0 land on an entry: about one in a hundred.
    engine::MainRandom().Seed(7);
    const auto lines = SummonUtils::RecruitHero(Group({{2001, 1}}, 100), 0, 10);
    EXPECT_LT(lines.size(), 10u);
    EXPECT_TRUE(SummonUtils::RecruitHero(RandGroupItem{}, 0, 10).empty());
}

TEST_F(SummonUtilsTest, ASeededSummonReplaysAndItsDrawsDiffer) {
    const RandGroupItem group = Group({{2001, 1}, {2002, 1}, {2003, 1}, {2004, 1}}, 4);
    auto summon = [&] {
        // Seeding inside the lambda starts both summons from the same point of the random
        // sequence.
        engine::MainRandom().Seed(20260307);
        return SummonUtils::RecruitHero(group, 0, 10);
    };
    const std::vector<GetThingItem> first = summon();

    // A second, empty account on a fresh store.
    std::string error;
    // Heroes won in the first run would turn into pieces in the second, so the replay needs an
    // account that owns none. The assignment frees the old store, so the main store is pointed at
    // the new one before Data is reset and read again.
    store_ = engine::PrefStore::Open(":memory:", &error);
    ASSERT_TRUE(store_) << error;
    engine::SetMainStore(store_.get());
    store_->SetString("current_user_name", "Tester");
    store_->SetString("user_name:Tester", "4711");
    Data::Reset();

    EXPECT_EQ(summon(), first);
    std::set<std::string> heroes;
    for (const auto& line : first) heroes.insert(line.thingId);
    // This guards against reseeding for each draw, which would pick the same entry ten times.
    EXPECT_GT(heroes.size(), 1u) << "ten draws in one instant must not all repeat one pick";
}

// The fixture pool: 2.9 / 0.5, -3 / 7.99, "abc" / 1e12, 0 / 2, 5 / -0.5.
TEST_F(SummonUtilsTest, TheDrawGroupCutsTheTableWeightsTowardZeroAndCountsBadOnesAsNothing) {
    // For NorMal, 2.9 is cut to 2, while -3, "abc" and 0 count as 0 and 5 stays, so the total is
    // 7. For Super, 0.5 and -0.5 become 0, 7.99 becomes 7, 2 stays, and 1e12 is too large for a
    // weight and counts as 0, which makes 9.
    const struct {
        SummonType type;
        std::vector<std::int32_t> weights;
        std::int32_t total;
    } cases[] = {{SummonType::NorMal, {2, 0, 0, 0, 5}, 7}, {SummonType::Super, {0, 7, 0, 2, 0}, 9}};
    for (const auto& c : cases) {
        const RandGroupItem group = SummonUtils::BuildGroup(c.type);
        // Rows of weight 0 stay in the group, so positions match the table even though such rows
        // can never be drawn.
        ASSERT_EQ(group.items.size(), 5u);
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            EXPECT_EQ(group.items[i].itemId, 3101 + static_cast<std::int32_t>(i));
            EXPECT_EQ(group.items[i].weight, c.weights[i]) << static_cast<int>(c.type) << " row " << i;
            EXPECT_EQ(group.items[i].num, 1);
        }
        EXPECT_EQ(group.totalWeight, c.total);
    }
}

// Builds a draw with as many results as times says: first a hero, then stacks of 10 pieces, with
// ids counting up from 3101.
SummonRecord Record(std::int64_t time, SummonType type, std::int32_t times, std::int32_t diamond) {
    SummonRecord r;
    r.time = time;
    r.summonType = type;
    r.times = times;
    r.diamond = diamond;
    for (std::int32_t i = 0; i < times; ++i)
        r.things.push_back({std::to_string(3101 + i), i ? 10 : 1, i ? "heroPiece" : "hero"});
    return r;
}

TEST_F(SummonUtilsTest, TheHistoryKeepsTheLastTwoHundredDrawsUnderTheAccountsOwnKey) {
    // Type, times and diamond all follow from i, so a record found later shows which append it
    // came from.
    for (std::int64_t i = 0; i < 205; ++i)
        SummonUtils::AppendHistory(Record(1767225600 + i, i % 2 ? SummonType::Super : SummonType::NorMal, i % 3 ? 1 : 10,
                                          static_cast<std::int32_t>(i)));
    EXPECT_TRUE(store_->HasKey(DataKey::One(4711, "SummonHistory")));
    Reload();
    const std::vector<SummonRecord> history = SummonUtils::LoadHistory();
    ASSERT_EQ(history.size(), SummonUtils::kHistoryMax);
    // Of the appends 0 to 204 the last 200 remain, so the first kept is i = 5: odd, hence Super,
    // and no multiple of 3, hence a single draw. The last is i = 204: even and a multiple of 3,
    // hence NorMal with ten.
    EXPECT_EQ(history.front(), Record(1767225605, SummonType::Super, 1, 5)) << "the oldest five are gone";
    EXPECT_EQ(history.back(), Record(1767225804, SummonType::NorMal, 10, 204));
}

TEST_F(SummonUtilsTest, AnUnreadableHistoryReadsAsEmptyAndStartsAfresh) {
    const std::string key = SummonUtils::HistoryKey();
    // A readable draw followed by too deep a nesting, or by padding beyond the size limit.
    const std::string draw = R"({"time": 7, "summonType": 1, "times": 1, "diamond": 200, "things": []})";
    const std::string deep = "[" + draw + "," + std::string(100000, '[') + std::string(100000, ']') + "]";
    const std::string huge = "[" + draw + std::string(1 << 20, ' ') + "]";
    // All four texts load as an empty list, even where a valid draw stands at the front. The
    // append then replaces the text, so just the new record is there afterwards.
    for (const std::string& text : {std::string("not json"), std::string("{}"), deep, huge}) {
        store_->SetString(key, text);
        EXPECT_TRUE(SummonUtils::LoadHistory().empty()) << text.substr(0, 20);
        SummonUtils::AppendHistory(Record(7, SummonType::Super, 1, 200));
        EXPECT_EQ(SummonUtils::LoadHistory(), (std::vector<SummonRecord>{Record(7, SummonType::Super, 1, 200)}));
    }
    // One draw a line: a damaged line or result is skipped, the rest is kept.
    store_->SetString(key, "[7,\n{\"time\": 5, \"things\": [[\"3101\", \"x\", \"hero\"], [\"3102\", 10, \"heroPiece\"]]},\n"
                           "{\"time\": 6, \"things\": [}]");
    const auto history = SummonUtils::LoadHistory();
    // The bare 7 and the broken third line are dropped. The middle line is kept, but its first
    // result has "x" for a count and is left out, so only 3102 remains.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].time, 5);
    EXPECT_EQ(history[0].things, (std::vector<GetThingItem>{{"3102", 10, "heroPiece"}}));
}

}  // namespace

