/*
 * Checks the global notification bus: who is called, in what order, with which params, and what
 * its map holds afterwards. Observers append their names to one journal owned by the fixture, so a
 * single comparison proves both the calls and their order. Callbacks are rebuilt from object and
 * method wherever they are needed, which works because the bus compares them by that pair. The bus
 * outlives a test, so the fixture resets it on both sides.
 */
#include "game/base/NotifyCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/Params.h"

namespace {

// Only its address matters: lastParams starts out pointing here, so a call that passed a null
// pointer can be told from no call at all.
const Params kNotCalled;

// Observers that write what happened into a shared journal.
struct Observer {
    std::string name;
    // Not owned; the fixture's journal has to outlive the observer.
    std::vector<std::string>* journal;
    const Params* lastParams = &kNotCalled;

    void OnEvent(const Params* params) {
        journal->push_back(name);
        lastParams = params;
    }
    // Changes the observer list while the bus is still walking it. The callback built here equals
    // the registered one, so no handle from the registration needs to be kept.
    void RemoveSelf(const Params*) {
        journal->push_back(name);
        NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(this, &Observer::RemoveSelf));
    }
    // Must be set before AddOther runs, since its address goes straight into the new callback.
    Observer* toAdd = nullptr;
    void AddOther(const Params*) {
        journal->push_back(name);
        NotifyCenter::GlobalCenter().AddObserver(NotifyType::BattleWin, NotifyCallback(toAdd, &Observer::OnEvent));
    }
};

class NotifyCenterTest : public ::testing::Test {
protected:
    void SetUp() override { NotifyCenter::Reset(); }
    // Observers are locals of the test bodies and are gone by now. Resetting drops the callbacks
    // that still point at them before another test can send anything.
    void TearDown() override { NotifyCenter::Reset(); }
    // Asks for the bus on each call instead of keeping a reference, so a test that calls Reset()
    // halfway goes on with the new one.
    NotifyCenter& bus() { return NotifyCenter::GlobalCenter(); }
    std::vector<std::string> journal;
};

TEST_F(NotifyCenterTest, CallsObserversInRegistrationOrderAndKeepsDuplicatesOnce) {
    Observer a{"a", &journal}, b{"b", &journal};
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&a, &Observer::OnEvent));
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&b, &Observer::OnEvent));
    // Built afresh for the same object and method: equal, so not added again.
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&a, &Observer::OnEvent));

    bus().SendNotifiaction(NotifyType::BattleWin);

    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // The size is checked besides the journal: it shows that the duplicate was refused on
    // registration and not merely skipped while sending.
    EXPECT_EQ(bus().notifyMap().at(NotifyType::BattleWin).size(), 2u);
}

TEST_F(NotifyCenterTest, SameObjectWithAnotherMethodIsAnotherObserver) {
    Observer a{"a", &journal};
    bus().AddObserver(NotifyType::StartGame, NotifyCallback(&a, &Observer::OnEvent));
    bus().AddObserver(NotifyType::StartGame, NotifyCallback(&a, &Observer::RemoveSelf));
    EXPECT_EQ(bus().notifyMap().at(NotifyType::StartGame).size(), 2u);
}

TEST_F(NotifyCenterTest, RemovalReachesEveryTypeAndDropsEmptiedLists) {
    Observer a{"a", &journal}, b{"b", &journal};
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&a, &Observer::OnEvent));
    bus().AddObserver(NotifyType::BattleFail, NotifyCallback(&a, &Observer::OnEvent));
    bus().AddObserver(NotifyType::BattleFail, NotifyCallback(&b, &Observer::OnEvent));

    // No type is named, so one call takes a out of both BattleWin and BattleFail. The first list
    // becomes empty and its key disappears; the second keeps b.
    bus().RemoveObserver(NotifyCallback(&a, &Observer::OnEvent));

    EXPECT_FALSE(bus().notifyMap().contains(NotifyType::BattleWin));
    ASSERT_TRUE(bus().notifyMap().contains(NotifyType::BattleFail));
    bus().SendNotifiaction(NotifyType::BattleWin);
    bus().SendNotifiaction(NotifyType::BattleFail);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));

    // A dropped type starts a new list on its next registration.
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&b, &Observer::OnEvent));
    EXPECT_EQ(bus().notifyMap().at(NotifyType::BattleWin).size(), 1u);
}

TEST_F(NotifyCenterTest, RemovingAnUnknownObserverChangesNothing) {
    Observer a{"a", &journal}, b{"b", &journal};
    bus().AddObserver(NotifyType::SendLog, NotifyCallback(&a, &Observer::OnEvent));
    bus().RemoveObserver(NotifyCallback(&b, &Observer::OnEvent));
    EXPECT_EQ(bus().notifyMap().at(NotifyType::SendLog).size(), 1u);
}

// The first pass runs over the observers present when it began: self leaves without making the bus
// skip after, and late joins without being called yet.
TEST_F(NotifyCenterTest, ChangesDuringDispatchApplyToTheNextPass) {
    Observer self{"self", &journal}, after{"after", &journal}, adder{"adder", &journal}, late{"late", &journal};
    adder.toAdd = &late;
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&self, &Observer::RemoveSelf));
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&adder, &Observer::AddOther));
    bus().AddObserver(NotifyType::BattleWin, NotifyCallback(&after, &Observer::OnEvent));

    bus().SendNotifiaction(NotifyType::BattleWin);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "adder", "after"}));

    journal.clear();
    bus().SendNotifiaction(NotifyType::BattleWin);
    // adder has registered late again during this pass, but an equal callback is already there, so
    // late appears once.
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "after", "late"}));
}

TEST_F(NotifyCenterTest, ParamsArePassedAsGivenIncludingAbsent) {
    Observer a{"a", &journal};
    bus().AddObserver(NotifyType::ShowWarScene, NotifyCallback(&a, &Observer::OnEvent));

    bus().SendNotifiaction(NotifyType::ShowWarScene);
    // Sending without params hands over a null pointer, so an observer must check it before
    // reading.
    EXPECT_EQ(a.lastParams, nullptr);

    Params p{{"battleId", "3"}};
    bus().SendNotifiaction(NotifyType::ShowWarScene, p);
    // Compares addresses: the observer gets the sender's own object and not a copy, so the pointer
    // is good only as long as the sender's Params lives.
    EXPECT_EQ(a.lastParams, &p);
}

TEST_F(NotifyCenterTest, ClearAndUnobservedTypes) {
    Observer a{"a", &journal};
    bus().SendNotifiaction(NotifyType::AdjustColor);  // nobody listens: nothing happens
    bus().AddObserver(NotifyType::AdjustColor, NotifyCallback(&a, &Observer::OnEvent));
    bus().ClearObservers(NotifyType::AdjustColor);
    bus().SendNotifiaction(NotifyType::AdjustColor);
    EXPECT_TRUE(journal.empty());
    // Clearing a type removes its key, and sending to an unobserved type does not create one.
    EXPECT_TRUE(bus().notifyMap().empty());
}

TEST_F(NotifyCenterTest, ResetMakesAFreshBus) {
    Observer a{"a", &journal};
    bus().AddObserver(NotifyType::StartGame, NotifyCallback(&a, &Observer::OnEvent));
    NotifyCenter::Reset();
    EXPECT_TRUE(bus().notifyMap().empty());
    bus().SendNotifiaction(NotifyType::StartGame);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
