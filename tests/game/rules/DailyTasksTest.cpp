/*
 * Drives the daily tasks from published actions through counting, claiming and chests to what the
 * store keeps. The fixture swaps in small tables, fixes the clock and starts from fresh data;
 * after that ActionEvents::Publish moves progress through the listener that DailyTasks::Listen
 * sets up. A task can be claimed once its count reaches the target, its claim pays things and
 * points, and the points open chests. The rule for when a new day begins is also checked alone, on
 * plain date strings.
 */
#include "game/rules/DailyTasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsTest.h"
#include "game/data/DataKey.h"
#include "game/rules/ActionCommit.h"

namespace {

// Tasks over their own small tables (tests/game/rules/daily): 7 levels up twice (30 points,
// 500 gold and 3 experience cards), 3 draws ten summons (40 points, 20 diamonds), 5 collects
// once (30 points, 5 diamonds); chests at 30 and 100 points.
class DailyTasksTest : public ActionsTest {
protected:
    // The order matters: the roots change after the base set-up and before Config::Reset, so the
    // daily tables are the ones read, and the clock is fixed before the data is made afresh.
    void SetUp() override {
        ActionsTest::SetUp();
        const std::filesystem::path rules = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/rules";
        engine::MainResources().SetRoots({rules / "daily", rules / "actions", rules / "fixtures"});
        Config::Reset();
        At(kNoon);
        Data::Reset();
        Data::inst();
        DailyTasks::Listen();
    }
    // The listeners belong to ActionEvents and not to the fixture, so they are cleared here before
    // the next SetUp calls Listen again.
    void TearDown() override {
        ActionEvents::Clear();
        ActionsTest::TearDown();
    }

    // 2027-01-04 12:00 UTC, and the zone in hours.
    static constexpr double kNoon = 1799064000;
    // The zone shifts UTC to local time: At(kNoon, 8) reads 20:00 on the 4th.
    static void At(double utc, double zone = 0) { engine::SetMainClock(engine::Clock::Virtual(utc, zone)); }

    // Keeps the order of Report, so comparing the result checks the order of the tasks as well as
    // their counts.
    static std::vector<std::int32_t> Counts() {
        std::vector<std::int32_t> counts;
        for (const auto& task : DailyTasks::Report()) counts.push_back(task["progress"].get<std::int32_t>());
        return counts;
    }
    static std::string Stored() { return engine::MainStore().GetString(DataKey::One(Data::userIdentify, "DailyTask")); }
};

// The parts of a date compare as numbers; as text, 2027-1-10 would sort before 2027-1-9. A stored
// day that does not read as a date counts as past, while an empty today starts nothing.
TEST(DailyDayRule, OnlyALaterDayStartsAfresh) {
    const struct {
        const char* today;
        const char* stored;
        bool later;
    } cases[] = {
        {"2027-1-5", "2027-1-4", true},
        {"2027-1-4", "2027-1-4", false},
        {"2027-2-1", "2027-1-31", true},
        {"2028-1-1", "2027-12-31", true},
        // A clock set back to the 20th of the month before: the dungeons' own rule would refill.
        {"2026-12-20", "2027-1-5", false},
        {"2027-1-3", "2027-1-4", false},
        {"2027-1-10", "2027-1-9", true},
        {"2027-1-4", "", true},
        {"2027-1-4", "yesterday", true},
        {"2027-1-4", "2027-1-4-1", true},
        {"", "2027-1-4", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DailyTasks::IsLaterDay(c.today, c.stored), c.later) << c.today << " / " << c.stored;
}

TEST_F(DailyTasksTest, ActionsCountIntoTheirTasksUpToTheTargetAndSaveWithThem) {
    // The third level-up goes past the target of 2 and the count stays at 2. One summon event
    // carries 10 and fills its task at once, and no task here counts the evolve.
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    ActionEvents::Publish({ActionKind::SuperSummon, 10});
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    ActionEvents::Publish({ActionKind::HeroEvolve});
    // Window order: order, then id.
    EXPECT_EQ(Counts(), (std::vector<std::int32_t>{2, 10, 0}));
    EXPECT_EQ(DailyTasks::Report()[1]["id"], "3");
    // Task 5 has no entry in the stored progress, though Report gives it as 0.
    EXPECT_NE(Stored().find(R"("progress":{"3":10,"7":2})"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find(R"("day":"2027-1-4")"), std::string::npos) << Stored();
}

TEST_F(DailyTasksTest, TheDayTurnsAtLocalMidnightAndNeverBack) {
    At(kNoon, 8);  // 20:00 local on the 4th
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    ASSERT_TRUE(DailyTasks::Claim("7"));
    const struct {
        double utc;
        double zone;
        std::int32_t count;
        bool claimed;
    } clocks[] = {
        {kNoon + 3 * 3600 + 3599, 8, 2, true},  // 23:59:59 local: the same day
        {kNoon - 86400 * 20, 8, 2, true},  // set back three weeks: nothing starts afresh
        {kNoon + 4 * 3600, 0, 2, true},  // 16:00 UTC is still the 4th where the zone is UTC
        {kNoon + 4 * 3600, 8, 0, false},  // 00:00 local on the 5th
        {kNoon, 8, 0, false},  // back to the 4th: the 5th's fresh tasks stay
    };
    // The rows run in order on the same data: the fourth starts the 5th, and the fifth row passes
    // only because that day has already been reached.
    for (const auto& c : clocks) {
        At(c.utc, c.zone);
        EXPECT_EQ(DailyTasks::Progress("7"), c.count) << c.utc << " " << c.zone;
        EXPECT_EQ(DailyTasks::Claimed("7"), c.claimed) << c.utc << " " << c.zone;
    }
    // And the 4th's claim cannot be made again on the set-back clock.
    EXPECT_EQ(DailyTasks::CanClaim("7").refusal.tip, "Not done yet");
}

TEST_F(DailyTasksTest, AClaimPaysOnceInOneCommitAndAChestOpensAtItsPoints) {
    // Starting without gold makes the 500 checked below exactly the reward.
    Own("1002", 0);
    const std::int32_t diamonds = data().user().diamond;
    EXPECT_EQ(DailyTasks::CanClaim("7").refusal.tip, "Not done yet");
    EXPECT_TRUE(DailyTasks::CanClaim("no such task").refusal.Silent());
    EXPECT_FALSE(DailyTasks::CanClaim("no such task"));
    EXPECT_EQ(DailyTasks::CanOpenChest(30).refusal.tip, "Not done yet");
    EXPECT_FALSE(DailyTasks::AnyToClaim());
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    EXPECT_TRUE(DailyTasks::AnyToClaim());

    const std::int64_t commits = engine::PrefStore::Commits();
    const auto claim = DailyTasks::Claim("7");
    ASSERT_TRUE(claim);
    // One commit holds both the claimed mark and the reward, so neither can be saved without the
    // other.
    EXPECT_EQ(engine::PrefStore::Commits(), commits + 1);
    EXPECT_EQ(claim.change.points, 30);
    EXPECT_EQ(claim.change.things, (std::vector<GetThingItem>{{"1002", 500, "basis"}, {"1004", 3, "basis"}}));
    EXPECT_EQ(Owned("1002"), 500);
    EXPECT_EQ(DailyTasks::Claim("7").refusal.tip, "Claimed already");
    EXPECT_EQ(Owned("1002"), 500);

    EXPECT_EQ(DailyTasks::CanOpenChest(100).refusal.tip, "Not done yet");
    EXPECT_FALSE(DailyTasks::CanOpenChest(31));  // no chest there
    const auto chest = DailyTasks::OpenChest(30);
    ASSERT_TRUE(chest);
    EXPECT_EQ(engine::PrefStore::Commits(), commits + 2);
    EXPECT_EQ(data().user().diamond, diamonds + 7);
    EXPECT_EQ(DailyTasks::OpenChest(30).refusal.tip, "Claimed already");
    EXPECT_EQ(data().user().diamond, diamonds + 7);
    // Nothing is left: task 7 is claimed, the chest at 30 is open, the other tasks are not done
    // and 30 points do not reach 100.
    EXPECT_FALSE(DailyTasks::AnyToClaim());
    EXPECT_EQ(DailyTasks::ChestReport(), nlohmann::ordered_json::parse(R"({"points":30,"claimed":[30]})"));
    // What the store holds is what memory says.
    Data::Reset();
    EXPECT_TRUE(DailyTasks::Claimed("7"));
    EXPECT_TRUE(DailyTasks::Opened(30));
    EXPECT_EQ(DailyTasks::Points(), 30);
}

TEST_F(DailyTasksTest, AClaimTheStoreRefusesLeavesNeitherTheMarkNorTheReward) {
    ActionEvents::Publish({ActionKind::IdleCollected, 3600});
    const std::int32_t diamonds = data().user().diamond;
    // Set after the publish, so that the commit that fails is the claim's and not the one saving
    // the progress.
    engine::MainStore().FailCommitsForTest(1);
    const auto claim = DailyTasks::Claim("5");
    EXPECT_TRUE(ActionCommit::IsNotSaved(claim));
    EXPECT_FALSE(DailyTasks::Claimed("5"));
    EXPECT_EQ(DailyTasks::Points(), 0);
    EXPECT_EQ(data().user().diamond, diamonds);
    // The second try pays, which shows that the failed one kept the progress and left the task
    // claimable.
    EXPECT_TRUE(DailyTasks::Claim("5"));
    EXPECT_EQ(data().user().diamond, diamonds + 5);
}

}  // namespace
