/*
 * Runs hero draws at a frozen time and checks who is refused, what a draw costs and what it leaves
 * behind. SetUser places the diamonds and both free-draw timers relative to that time, and the
 * pool is passed in by the test. Refusals compare the query with the action; successful draws are
 * watched for a single commit, then checked against the reloaded user and the history.
 */
#include "game/rules/SummonActions.h"

#include <gtest/gtest.h>

#include "ActionTest.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/rules/GameUtils.h"
#include "game/rules/SummonUtils.h"

namespace {

constexpr std::int64_t kNow = 1767225600;

class SummonActionsTest : public ActionTest {
protected:
    void SetUp() override {
        // Set ahead of the base setup so that it too runs at kNow; with time standing still,
        // timers can be compared exactly.
        engine::SetMainClock(engine::Clock::Virtual(kNow, 0));
        ActionTest::SetUp();
        engine::MainRandom().Seed(7);
    }
    // timersIn is in seconds from now and applies to both timers: 0 or less means the free draw is
    // ready, 1 means it is not yet.
    static void SetUser(std::int32_t diamond, std::int64_t timersIn) {
        data::User& user = Data::inst().user();
        user.diamond = diamond;
        user.normalSummonTime = static_cast<std::int32_t>(kNow + timersIn);
        user.superSummonTime = static_cast<std::int32_t>(kNow + timersIn);
        user.Save();
    }
    // With a single entry in the pool, the outcome does not hang on the random numbers.
    static RandGroupItem OneHero() { return RandGroupItem{1, {{3101, 1, 1}}}; }
};

// The shortage cases sit one diamond below the price, such as 539 against 540. Both draws of ten
// are refused although their timers are ready, so a free draw covers a single one only.
TEST_F(SummonActionsTest, RefusalsComeInOrderAndTheQueryAgrees) {
    // The same entry as OneHero with its first and last numbers at 0, which makes a pool that
    // gives nothing.
    const RandGroupItem empty{0, {{3101, 1, 0}}};
    const struct {
        const char* name;
        SummonType type;
        std::int32_t times;
        RandGroupItem group;
        std::int32_t diamond;
        std::int64_t timersIn;
        std::string tip;
    } cases[] = {
        // Each case also fails every later check: the first one speaks.
        {"a count of 3", SummonType::NorMal, 3, empty, 0, 100, ""},
        {"a group that gives nothing, free draw ready", SummonType::NorMal, 1, empty, 0, 0, SummonActions::EmptyPoolTip()},
        {"ten are never free", SummonType::NorMal, 10, OneHero(), 539, 0, "Not enough diamonds"},
        {"a single paid normal draw", SummonType::NorMal, 1, OneHero(), 59, 1, "Not enough diamonds"},
        {"a single paid advanced draw", SummonType::Super, 1, OneHero(), 199, 1, "Not enough diamonds"},
        {"ten advanced", SummonType::Super, 10, OneHero(), 1799, -5, "Not enough diamonds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUser(c.diamond, c.timersIn);
        ExpectRefused([&] { return SummonActions::CanSummon(c.type, c.times, c.group); },
                      [&] { return SummonActions::Summon(c.type, c.times, c.group); }, c.tip);
    }
}

// A free draw restarts its own timer from now, not from when it ran out: the advanced one, ready
// for 30 seconds, moves to kNow + 86400 while the normal one stays at kNow - 30. Paid draws move
// neither timer. Ten normal draws cost 540, the price of nine single ones at 60.
TEST_F(SummonActionsTest, ADrawChargesOrUsesTheFreeOneGrantsAndRecordsInOneCommit) {
    const struct {
        SummonType type;
        std::int32_t times;
        std::int64_t timersIn;
        bool free;
        std::int32_t cost;
        std::int64_t normalTimer, superTimer;  // after the draw
    } cases[] = {
        {SummonType::NorMal, 1, 0, true, 0, kNow + 14400, kNow},
        {SummonType::Super, 1, -30, true, 0, kNow - 30, kNow + 86400},
        {SummonType::NorMal, 1, 1, false, 60, kNow + 1, kNow + 1},
        {SummonType::NorMal, 10, 0, false, 540, kNow, kNow},
        {SummonType::Super, 10, 0, false, 1800, kNow, kNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.times));
        SetUser(5000, c.timersIn);
        // Taken before the draw, and 0 only in the first case, since the cases share one account
        // and its history grows.
        const std::size_t history = SummonUtils::LoadHistory().size();
        EXPECT_TRUE(SummonActions::CanSummon(c.type, c.times, OneHero()));
        Outcome<SummonActions::Drawn> drawn;
        const Written w = Watch([&] { drawn = SummonActions::Summon(c.type, c.times, OneHero()); });
        ASSERT_TRUE(drawn);
        EXPECT_EQ(w.commits, 1);
        // The first case adds the hero; it is owned in every later one, which adds pieces.
        EXPECT_EQ(w.kinds, (std::set<std::string>{"User", "SummonHistory", history == 0 ? "Hero" : "UserThingItem"}));
        EXPECT_EQ(drawn.change.free, c.free);
        EXPECT_EQ(drawn.change.diamond, c.cost);
        // One entry per draw, even when the same hero comes up ten times.
        ASSERT_EQ(static_cast<std::int32_t>(drawn.change.things.size()), c.times);
        const data::User& user = Reload().user();
        EXPECT_EQ(user.diamond, 5000 - c.cost);
        EXPECT_EQ(user.normalSummonTime, c.normalTimer);
        EXPECT_EQ(user.superSummonTime, c.superTimer);
        const auto records = SummonUtils::LoadHistory();
        // A draw of ten adds one record, not ten, and the record holds the cost actually paid, 0
        // for a free draw.
        ASSERT_EQ(records.size(), history + 1);
        EXPECT_EQ(records.back(), (SummonRecord{kNow, c.type, c.times, c.cost, drawn.change.things}));
    }
}

}  // namespace
