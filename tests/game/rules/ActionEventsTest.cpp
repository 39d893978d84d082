/*
 * Checks that listeners are called in the order they were added, fall silent once forgotten, and
 * hear an action's events while its commit is still open. The tests collect what was heard in a
 * vector and compare it whole, so a missing, extra or misplaced event fails.
 */
#include "game/rules/ActionEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsTest.h"
#include "game/rules/HeroActions.h"

namespace {

class ActionEventsTest : public ActionsTest {
protected:
    void TearDown() override {
        // The listeners capture locals of the test body, which are gone by now, so none may stay
        // to hear a later event.
        ActionEvents::Clear();
        ActionsTest::TearDown();
    }
};

TEST_F(ActionEventsTest, ListenersHearEachEventInOrderUntilForgotten) {
    std::vector<std::string> heard;
    const int first = ActionEvents::Listen([&](const ActionEvent& e) { heard.push_back("a:" + std::string(ActionEvents::Name(e.kind))); });
    ActionEvents::Listen([&](const ActionEvent& e) { heard.push_back("b:" + std::to_string(e.amount)); });
    ActionEvents::Publish({ActionKind::SuperSummon, 10});
    ActionEvents::Forget(first);
    ActionEvents::Publish({ActionKind::HeroLevelUp});
    // The first event reaches both listeners; the second reaches only b, and its amount reads 1
    // because none was given.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:superSummon", "b:10", "b:1"}));
}

TEST_F(ActionEventsTest, AnActionTellsItsEventOnlyWhenItActsAndInsideItsCommit) {
    Own("1004", 99);
    Own("1002", 99999);
    const std::int32_t id = AddHero(5, 10, 0, "2001");
    std::vector<ActionKind> heard;
    // No commit count is negative, so -1 would show that the listener never ran.
    std::int64_t commitsWhenHeard = -1;
    ActionEvents::Listen([&](const ActionEvent& e) {
        heard.push_back(e.kind);
        commitsWhenHeard = engine::PrefStore::Commits();
    });
    const std::int64_t before = engine::PrefStore::Commits();
    ASSERT_TRUE(HeroActions::LevelUp(id));
    // Told before the action's own commit closed: a listener's writes join it.
    EXPECT_EQ(commitsWhenHeard, before);
    EXPECT_EQ(engine::PrefStore::Commits(), before + 1);
    // No hero has row 404, so this refused call must add nothing to what was heard.
    EXPECT_FALSE(HeroActions::LevelUp(404));
    // The level-up's gold is told where it is spent, then the level-up.
    EXPECT_EQ(heard, (std::vector<ActionKind>{ActionKind::CurrencySpent, ActionKind::HeroLevelUp}));
}

}  // namespace
