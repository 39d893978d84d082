// Lifetime totals counted from the actions, and the achievements claimed from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ActionsTest.h"
#include "game/rules/Achievements.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/ActionEvents.h"
#include "game/rules/HeroActions.h"
#include "game/rules/Statistics.h"

namespace {

// Midnight exactly, so adding or taking away whole multiples of 86400 lands on the start of
// another day.
constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC

// Achievements "stage" (2 stages, 10 diamonds), "draws" (3 summons, 20 diamonds and 3 cards),
// "day" (1 day played, 100 gold), "team" (2 heroes, 5 diamonds).
class GoalsTest : public ActionsTest {
protected:
    // The order matters. The clock is set first so that the base set-up already runs at kNow; the
    // roots are replaced after it, and Config::Reset follows so that the tables are read from the
    // new roots. Attach comes last and makes the totals listen to the events.
    void SetUp() override {
        engine::SetMainClock(engine::Clock::Virtual(kNow, 0));
        ActionsTest::SetUp();
        const std::filesystem::path rules = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/rules";
        engine::MainResources().SetRoots({rules / "goals", rules / "actions", rules / "fixtures"});
        Config::Reset();
        Statistics::Attach();
    }
    void TearDown() override {
        // Ends the listening that SetUp began, so the next test's Attach does not count on top of
        // this one's.
        ActionEvents::Clear();
        ActionsTest::TearDown();
    }

    // Events told inside one action's commit, as an action tells them.
    static void Act(const std::vector<ActionEvent>& events) {
        // The commit is open before the first event is told, so the totals the events change are
        // saved together when it closes.
        ActionCommit commit;
        for (const ActionEvent& e : events) ActionEvents::Publish(e);
        commit.Close();
    }
    // Leaving out the zeros lets a test name just the totals it expects. A total that moved by
    // mistake then shows up as an extra entry and fails the comparison.
    static std::map<std::string, std::int64_t> NonZero() {
        std::map<std::string, std::int64_t> out;
        const nlohmann::ordered_json report = Statistics::Report();
        for (const auto& [name, n] : report.items())
            if (n.get<std::int64_t>() != 0) out[name] = n.get<std::int64_t>();
        return out;
    }
    // The reference points into a static list that each call fills anew, so it holds only until
    // the next call of Entry. Read what is needed at once and ask again after an action.
    static const Achievements::Entry& Entry(const std::string& id) {
        static std::vector<Achievements::Entry> all;
        all = Achievements::All();
        for (const auto& e : all)
            if (e.row->id == id) return e;
        ADD_FAILURE() << "no achievement " << id;
        return all.front();
    }
};

TEST_F(GoalsTest, EachActionCountsIntoItsTotals) {
    const std::string diamond = std::to_string(GameUtils::DIAMOND), gold = std::to_string(GameUtils::GOLD);
    struct Case {
        const char* what;
        // Each event has a kind, an amount and at times an id. Some totals add the amount, such as
        // 10 cards for one SuperSummon; others count the event itself, so BattleLost with 5 is one
        // battle lost and PackCredited with 300 is one pack bought.
        std::vector<ActionEvent> events;
        std::map<std::string, std::int64_t> totals;  // besides the first day played
    };
    const std::vector<Case> cases = {
        {"a stage won", {{ActionKind::BattleWon, 1, "0"}, {ActionKind::StageCleared, 1, "3"}},
         {{"battlesWon", 1}, {"stagesCleared", 1}}},
        {"a battle lost", {{ActionKind::BattleLost, 5, "0"}}, {{"battlesLost", 1}}},
        {"a dungeon won", {{ActionKind::BattleWon, 0, "2"}, {ActionKind::DungeonCleared, 1, "2"}},
         {{"battlesWon", 1}, {"dungeonsCleared", 1}}},
        {"ten advanced cards with two top heroes", {{ActionKind::SuperSummon, 10}, {ActionKind::TopHeroDrawn, 2}},
         {{"advancedSummons", 10}, {"topHeroesDrawn", 2}}},
        {"one normal card", {{ActionKind::NormalSummon, 1}}, {{"normalSummons", 1}}},
        {"three hours collected", {{ActionKind::IdleCollected, 10800}}, {{"idleSeconds", 10800}, {"longestAbsence", 10800}}},
        {"a pack: its diamonds are counted once, as earned", {{ActionKind::PackCredited, 300}, {ActionKind::CurrencyEarned, 300, diamond}},
         {{"packsBought", 1}, {"diamondsEarned", 300}}},
        {"gold spent and earned", {{ActionKind::CurrencySpent, 40, gold}, {ActionKind::CurrencyEarned, 7, gold}},
         {{"goldSpent", 40}, {"goldEarned", 7}}},
        {"an item that is no currency", {{ActionKind::CurrencyEarned, 9, "1004"}}, {}},
        {"a negative amount", {{ActionKind::IdleCollected, -50}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared and saved, so neither memory nor the store carries totals over from the case
        // before.
        data().playStats() = {};
        data().playStats().Save();
        Act(c.events);
        auto want = c.totals;
        // Telling an event also marks the day as played, even when its amount is ignored: the last
        // two cases expect this single entry and nothing else.
        want["daysPlayed"] = 1;
        EXPECT_EQ(NonZero(), want);
        // Saved, not only in memory.
        EXPECT_EQ(Reload().playStats().ToJson(), data().playStats().ToJson());
    }
}

// The grants and spends of currencies are told where they happen, for the account played only.
TEST_F(GoalsTest, CurrencyMovesAreCountedWhereTheyHappen) {
    {
        // Closes at the end of the block, before the totals are read below.
        ActionCommit commit;
        GameUtils::AddThingsItem("1001", 50, "basis");
        GameUtils::AddThingsItem("1002", 70, "basis");
        GameUtils::AddThingsItem("1004", 3, "basis");
        // Earned and spent are separate totals and not a balance: 70 gold earned and 30 spent stay
        // 70 and 30. The cards granted above are no currency and appear in neither.
        EXPECT_TRUE(GameUtils::ExpendThingsItem("1002", 30));
        EXPECT_FALSE(GameUtils::ExpendThingsItem("1001", 51));  // refused: not a spend
    }
    EXPECT_EQ(NonZero(), (std::map<std::string, std::int64_t>{
                             {"daysPlayed", 1}, {"diamondsEarned", 50}, {"goldEarned", 70}, {"goldSpent", 30}}));
}

TEST_F(GoalsTest, ARefusedCommitLeavesTheTotalsAsTheyWere) {
    Own("1004", 99);
    Own("1002", 99999);
    // A first level-up that succeeds gives the totals something to lose, so the comparison after
    // the failure is not between two empty maps.
    ASSERT_TRUE(HeroActions::LevelUp(AddHero(5, 10, 0, "2001")));
    const auto kept = NonZero();
    ASSERT_EQ(kept.at("heroLevelUps"), 1);
    const std::int32_t next = AddHero(9, 10, 0, "2001");
    // Makes sure the rules allow the next level-up, so the refusal that follows can only come from
    // the store.
    ASSERT_TRUE(HeroActions::CanLevelUp(next));
    // Makes the next commit fail. The level-up has counted by then, so both the totals in memory
    // and the saved ones must be back at one level-up.
    store_->FailCommitsForTest(1);
    EXPECT_TRUE(ActionCommit::IsNotSaved(HeroActions::LevelUp(next)));
    store_->FailCommitsForTest(0);
    EXPECT_EQ(NonZero(), kept);
    EXPECT_EQ(Reload().playStats().Total("heroLevelUps"), 1);
}

TEST_F(GoalsTest, DaysAndAbsencesCountFromStartsAndNeverFromAClockSetBack) {
    ASSERT_TRUE(Statistics::Start());
    ASSERT_TRUE(Statistics::Start());  // the same day
    EXPECT_EQ(Statistics::Total("daysPlayed"), 1);
    EXPECT_EQ(Statistics::Total("starts"), 2);
    EXPECT_EQ(Statistics::Total("longestAbsence"), 0);
    // Days count when they are played, not when they pass: the jump of two days and a minute adds
    // one day, from 1 to 2. The gap since the last start, 172860 seconds, becomes the longest
    // absence.
    engine::MainClock().Advance(2 * 86400 + 60);
    ASSERT_TRUE(Statistics::Start());
    EXPECT_EQ(Statistics::Total("daysPlayed"), 2);
    EXPECT_EQ(Statistics::Total("longestAbsence"), 2 * 86400 + 60);
    // Back by three days: no day again, no gap, and a day after the latest counts once.
    engine::SetMainClock(engine::Clock::Virtual(kNow - 86400, 0));
    ASSERT_TRUE(Statistics::Start());
    // An action marks the day as well as a start does, so both are tried on the earlier date.
    Act({{ActionKind::HeroLevelUp}});
    EXPECT_EQ(Statistics::Total("daysPlayed"), 2);
    EXPECT_EQ(Statistics::Total("longestAbsence"), 2 * 86400 + 60);
    // One day after the latest day played, which was kNow plus two days. The first action here
    // makes it the third day, and the second adds nothing.
    engine::SetMainClock(engine::Clock::Virtual(kNow + 3 * 86400, 0));
    Act({{ActionKind::HeroLevelUp}});
    Act({{ActionKind::HeroLevelUp}});
    EXPECT_EQ(Statistics::Total("daysPlayed"), 3);
}

TEST_F(GoalsTest, AnAchievementIsClaimedOnceAndOnlyWhenReached) {
    // ExpectRefused takes the check and the action together, because the screen asks CanClaim and
    // the player triggers Claim, and both must give the same answer.
    const auto notReached = [] { return Achievements::CanClaim("draws"); };
    ExpectRefused("Not reached yet.", notReached, [] { return Achievements::Claim("draws"); });
    // Normal and advanced summons count towards the same goal: one of each makes 2 of the 3
    // needed, and the third below completes it.
    Act({{ActionKind::NormalSummon, 1}, {ActionKind::SuperSummon, 1}});
    EXPECT_EQ(Entry("draws").progress, 2);
    EXPECT_FALSE(Achievements::CanClaim("draws"));
    Act({{ActionKind::NormalSummon, 1}});
    EXPECT_TRUE(Entry("draws").done);
    EXPECT_TRUE(Achievements::AnyClaimable());

    const std::int32_t diamonds = data().user().diamond;
    // These are the records one claim writes: diamonds on the user, the claimed mark in PlayStats,
    // and three for the cards. No card was owned before, so a new stack needs its own record, the
    // list and the sequence.
    const auto claimed = ExpectDone([] { return Achievements::CanClaim("draws"); },
                                    [] { return Achievements::Claim("draws"); },
                                    {UserKey(), "data4711:PlayStats", "data4711:UserThingItem:1",
                                     "data4711:UserThingItem:list", "data4711:UserThingItem:sequence"});
    EXPECT_EQ(claimed.change.rewards, (std::vector<GetThingItem>{{"1001", 20, "basis"}, {"1004", 3, "basis"}}));
    EXPECT_EQ(data().user().diamond, diamonds + 20);
    EXPECT_EQ(Owned("1004"), 3);
    EXPECT_TRUE(Reload().playStats().claimed.contains("draws"));

    ExpectRefused("Already claimed.", [] { return Achievements::CanClaim("draws"); },
                  [] { return Achievements::Claim("draws"); });
    // The refused second claim paid nothing more.
    EXPECT_EQ(data().user().diamond, diamonds + 20);
    // An id with no achievement is refused without a message.
    ExpectRefused("", [] { return Achievements::CanClaim("nothing"); }, [] { return Achievements::Claim("nothing"); });
}

TEST_F(GoalsTest, AClaimTheStoreRefusesIsNeitherClaimedNorPaid) {
    // A start counts the first day played, which is all that "day" asks for.
    ASSERT_TRUE(Statistics::Start());
    const std::int32_t gold = data().user().money;
    store_->FailCommitsForTest(1);
    EXPECT_TRUE(ActionCommit::IsNotSaved(Achievements::Claim("day")));
    store_->FailCommitsForTest(0);
    EXPECT_FALSE(Entry("day").claimed);
    EXPECT_EQ(data().user().money, gold);
    // The failed attempt must leave no claimed mark behind, or this second try would be refused
    // and the reward lost.
    ASSERT_TRUE(Achievements::Claim("day"));
    EXPECT_EQ(data().user().money, gold + 100);
}

// Progress that the live records hold counts for an account that played before totals were kept.
TEST_F(GoalsTest, ProgressReadsTheLiveRecords) {
    // Heroes are put straight into the data and no event is told, so progress towards "team" has
    // to come from counting the heroes owned.
    AddHero(1, 10);
    EXPECT_FALSE(Entry("team").done);
    AddHero(1, 10);
    EXPECT_TRUE(Entry("team").done);
    // The current stage is the one still to be won, so "3" means that two are cleared.
    data().user().currentLesson = "3";
    EXPECT_EQ(Entry("stage").progress, 2);
    const auto report = Achievements::Report();
    ASSERT_EQ(report.size(), 4u);
    // The report is compared as text, so the order of its fields is part of what is checked.
    EXPECT_EQ(report[0].dump(), R"({"id":"stage","progress":2,"target":2,"done":true,"claimed":false})");
}

}  // namespace
