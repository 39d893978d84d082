#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ActionTest.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/data/AccountTransfer.h"
#include "game/data/DataKey.h"
#include "game/rules/SummonActions.h"
#include "game/rules/SummonUtils.h"

namespace {

constexpr std::int64_t kNow = 1767225600;

// The advanced summon's guarantee on the shipped tables: the pool, the qualities and the limit
// the player meets.
class SummonPityTest : public ActionTest {
protected:
    void SetUp() override {
        engine::SetMainClock(engine::Clock::Virtual(kNow, 0));
        ActionTest::SetUp();
        engine::MainResources().SetRoots({std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources"});
        Config::Reset();
        Data::Reset();
        engine::MainRandom().Seed(7);
        data::User& user = Data::inst().user();
        user.diamond = 100'000'000;
        user.normalSummonTime = user.superSummonTime = kNow + 3600;  // every draw paid
        user.Save();
    }
    static std::int32_t Limit() { return Config::inst().constant.superSummonPity; }
};

TEST_F(SummonPityTest, NoRunOfAdvancedCardsGoesPastTheLimitWithoutAnOrangeHero) {
    ASSERT_EQ(Limit(), 60);
    std::int32_t run = 0, longest = 0, cards = 0, forced = 0;
    // Singles and ten-folds mixed: a ten-fold's cards count one by one.
    for (int draw = 0; cards < 3000; ++draw) {
        const std::int32_t times = draw % 4 == 0 ? SummonActions::kOne : SummonActions::kTen;
        auto drawn = SummonActions::Summon(SummonType::Super, times);
        ASSERT_TRUE(drawn);
        for (const GetThingItem& card : drawn.change.things) {
            ++cards;
            if (SummonUtils::IsTopQuality(std::stoi(card.thingId))) {
                if (run == Limit()) ++forced;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        // The count is saved in the draw's own commit: a reload finds it.
        ASSERT_EQ(Reload().user().superSummonMisses, run) << "after card " << cards;
    }
    EXPECT_LE(longest, Limit());
    EXPECT_GT(forced, 0) << "the run never reached the limit: the guarantee was not put to the test";

    // The normal summon keeps its own odds and leaves the count alone.
    ASSERT_TRUE(SummonActions::Summon(SummonType::NorMal, SummonActions::kTen));
    EXPECT_EQ(Reload().user().superSummonMisses, run);
}

TEST_F(SummonPityTest, TheCountTravelsWithTheAccountExport) {
    data::User& user = Data::inst().user();
    user.superSummonMisses = 47;
    user.Save();
    AccountTransfer::Json document;
    ASSERT_TRUE(AccountTransfer::Export("Tester", document));
    AccountTransfer::Parsed parsed;
    ASSERT_TRUE(AccountTransfer::Check(document.dump(), parsed));
    const AccountTransfer::Result imported = AccountTransfer::Import(parsed, "Copy", false);
    ASSERT_TRUE(imported) << imported.message;
    const auto stored = AccountTransfer::Json::parse(store_->GetString(DataKey::One(imported.account, "User")));
    EXPECT_EQ(stored.value("superSummonMisses", -1), 47);

    // A count below zero is no count an account can have: refused like any other field.
    document["records"]["User"]["superSummonMisses"] = -5;
    document["sha256"] = AccountTransfer::Checksum(document["records"]);
    EXPECT_EQ(AccountTransfer::Check(document.dump(), parsed).problem, AccountTransfer::Problem::BadRecords);
}

// The published chance per card, guarantee included, against the rule itself.
TEST_F(SummonPityTest, ThePublishedChanceAgreesWithSeededDraws) {
    const RandGroupItem group = SummonUtils::BuildGroup(SummonType::Super);
    const RandGroupItem top = SummonUtils::TopGroup(group);
    ASSERT_GT(top.totalWeight, 0);
    const double chance = SummonUtils::PityTopChance(group, Limit());
    const double table = static_cast<double>(top.totalWeight) / group.totalWeight;
    EXPECT_GT(chance, table) << "the guarantee only ever adds";

    constexpr int kDraws = 100'000;
    std::int32_t misses = 0;
    int orange = 0;
    for (int i = 0; i < kDraws; ++i) {
        const auto drop = SummonUtils::GetPityDrop(group, top, Limit(), misses);
        ASSERT_TRUE(drop);
        orange += SummonUtils::IsTopQuality(drop->itemId);
    }
    // The guarantee makes the runs more even than independent draws: the binomial deviation
    // is the larger one, so 4 of it is a fair bound.
    const double sd = std::sqrt(kDraws * chance * (1 - chance));
    EXPECT_NEAR(orange, kDraws * chance, 4 * sd) << "published " << chance << ", table " << table;
    EXPECT_GT(orange, kDraws * table + 4 * std::sqrt(kDraws * table * (1 - table)))
        << "the draws must tell the published figure from the table's";
}

TEST_F(SummonPityTest, TheChainOfASmallGroupIsWhatHandWorkGives) {
    // One orange hero and one green of equal weight.
    RandGroupItem group;
    std::int32_t orangeId = 0, greenId = 0;
    for (const config::Hero& hero : Config::inst().heroHash.Values()) {
        if (!orangeId && hero.quality == "orange") orangeId = std::stoi(hero.id);
        if (!greenId && hero.quality == "green") greenId = std::stoi(hero.id);
    }
    ASSERT_TRUE(orangeId && greenId);
    group.items = {{orangeId, 1, 1}, {greenId, 1, 1}};
    group.totalWeight = 2;
    const struct {
        std::int32_t limit;
        double chance;
    } cases[] = {
        {0, 0.5},          // no guarantee: the table
        {1, 2.0 / 3.0},    // 0 -> (1/2 orange, 1/2 one miss), 1 -> orange: stationary 2/3, 1/3
        {2, 4.0 / 7.0},    // weights 1, 1/2, 1/4; orange 1/2 + 1/4 + 1/4 of 7/4
    };
    for (const auto& c : cases) EXPECT_NEAR(SummonUtils::PityTopChance(group, c.limit), c.chance, 1e-12) << c.limit;
}

}  // namespace
