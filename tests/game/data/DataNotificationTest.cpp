/*
 * Exercises the registry that tells observers about changes to named record types. Callbacks are
 * built from an object and a member function and registered under type names in one of three maps:
 * change, before-change and delete. Sending a name calls what is registered for it in that map.
 * The recorders append text to a shared list, so the tests compare both who was called and in
 * which order. The registry is a single shared instance, so it is reset around each test.
 */
#include "game/data/DataNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/Params.h"

namespace {

// Turns a call into one line of text. It has no constructor and is filled as {name, calls}, so the
// order of those two fields matters. The reference lets several recorders write into one sequence.
class Recorder {
public:
    void OnChange(const std::string& type) { calls.push_back(name + ":" + type); }
    void OnOther(const std::string& type) { calls.push_back(name + "/other:" + type); }
    void OnBefore(const std::string& type, const Params* params) {
        calls.push_back(name + ":before:" + type + ":" + (params ? params->GetString("k") : "none"));
    }
    void OnDelete(const std::string& type, std::int64_t id) {
        calls.push_back(name + ":delete:" + type + ":" + std::to_string(id));
    }
    std::string name;
    std::vector<std::string>& calls;
};

class DataNotificationTest : public ::testing::Test {
protected:
    // Resetting on both sides drops callbacks that would otherwise refer to recorders of a
    // finished test.
    void SetUp() override { DataNotification::Reset(); }
    void TearDown() override { DataNotification::Reset(); }
    DataNotification& N() { return DataNotification::Inst(); }
    // Declared ahead of the recorders that hold a reference to it, so it outlives them.
    std::vector<std::string> calls;
    Recorder a{"a", calls};
    Recorder b{"b", calls};
};

TEST_F(DataNotificationTest, DuplicatesAreKeptAndOneRemovalTakesOne) {
    N().AddObservers({"User"}, DataChangeCallback(&a, &Recorder::OnChange));
    N().AddObservers({"User"}, DataChangeCallback(&a, &Recorder::OnChange));
    // Naming Hero twice in a single call also registers the callback twice.
    N().AddObservers({"Hero", "Hero"}, DataChangeCallback(&b, &Recorder::OnChange));
    EXPECT_EQ(N().notifyMap().at("Hero").size(), 2u);

    N().SendDataChange("User");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:User", "a:User"}));

    calls.clear();
    N().RemoveObserver(DataChangeCallback(&a, &Recorder::OnChange));  // built afresh: equal by (object, method)
    N().SendDataChange("User");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:User"}));
}

TEST_F(DataNotificationTest, RemovalMatchesObjectAndMethodAndDropsEmptiedNames) {
    N().AddObservers({"Hero", "EquipItem"}, DataChangeCallback(&a, &Recorder::OnChange));
    N().AddObservers({"EquipItem"}, DataChangeCallback(&a, &Recorder::OnOther));
    N().AddObservers({"MarketItem"}, DataChangeCallback(&b, &Recorder::OnChange));

    // b is registered with OnChange and a with OnOther, so this pair shares one half with each and
    // must still match neither.
    N().RemoveObserver(DataChangeCallback(&b, &Recorder::OnOther));  // neither pair registered
    // One removal covers both names: Hero is left without callbacks and loses its key, while
    // EquipItem keeps a's OnOther.
    N().RemoveObserver(DataChangeCallback(&a, &Recorder::OnChange));
    EXPECT_FALSE(N().notifyMap().contains("Hero"));
    ASSERT_TRUE(N().notifyMap().contains("EquipItem"));
    EXPECT_EQ(N().notifyMap().at("EquipItem").size(), 1u);

    N().SendDataChange("Hero");
    N().SendDataChange("EquipItem");
    N().SendDataChange("MarketItem");
    N().SendDataChange("User");  // nobody listens: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"a/other:EquipItem", "b:MarketItem"}));
}

// Registers or removes callbacks while it is being called.
class Reentrant {
public:
    void RemoveSelfAddOther(const std::string& type) {
        calls.push_back("self:" + type);
        DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &Reentrant::RemoveSelfAddOther));
        // Registers under the very type being sent, so a pass over the live list could reach Late
        // at once.
        DataNotification::Inst().AddObservers({type}, DataChangeCallback(this, &Reentrant::Late));
    }
    void Late(const std::string& type) { calls.push_back("late:" + type); }
    void ResetAll(const std::string&) {
        calls.push_back("reset");
        DataNotification::Reset();
    }
    std::vector<std::string> calls;
};

TEST_F(DataNotificationTest, DispatchRunsOnACopyOfTheList) {
    Reentrant r;
    N().AddObservers({"User"}, DataChangeCallback(&r, &Reentrant::RemoveSelfAddOther));
    N().AddObservers({"User"}, DataChangeCallback(&a, &Recorder::OnChange));
    N().SendDataChange("User");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"self:User"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:User"}));  // still called in the pass

    // By now the list holds a's OnChange and Late, so RemoveSelfAddOther is not called again.
    N().SendDataChange("User");
    EXPECT_EQ(r.calls, (std::vector<std::string>{"self:User", "late:User"}));

    // Even dropping the whole registry mid-dispatch lets the pass finish.
    Reentrant q;
    // q is registered first, so the reset happens before b's turn.
    N().AddObservers({"Hero"}, DataChangeCallback(&q, &Reentrant::ResetAll));
    N().AddObservers({"Hero"}, DataChangeCallback(&b, &Recorder::OnChange));
    N().SendDataChange("Hero");
    EXPECT_EQ(calls.back(), "b:Hero");
    EXPECT_TRUE(DataNotification::Inst().notifyMap().empty());
}

TEST_F(DataNotificationTest, TheThreeChannelsAreSeparate) {
    N().AddObservers({"Hero"}, DataChangeCallback(&a, &Recorder::OnChange));
    N().AddBeforeChangeObservers({"Hero"}, DataBeforeChangeCallback(&a, &Recorder::OnBefore));
    N().AddDeleteNotObservers({"Hero"}, DataDeleteCallback(&a, &Recorder::OnDelete));

    Params params;
    params["k"] = "v";
    N().SendBeforeDataChange("Hero", &params);
    N().SendBeforeDataChange("Hero", nullptr);
    // The id needs more than 32 bits, so narrowing it on the way would change the recorded text.
    N().SendDataDelete("Hero", 5000000000LL);
    N().SendDataChange("Hero");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:before:Hero:v", "a:before:Hero:none",
                                               "a:delete:Hero:5000000000", "a:Hero"}));

    // Removing from one channel leaves the others.
    N().RemoveBeforeChangeObserver(DataBeforeChangeCallback(&a, &Recorder::OnBefore));
    EXPECT_TRUE(N().beforeChangeMap().empty());
    EXPECT_EQ(N().notifyMap().size(), 1u);
    N().RemoveDeleteObserver(DataDeleteCallback(&a, &Recorder::OnDelete));
    EXPECT_TRUE(N().deleteNotMap().empty());
    EXPECT_EQ(N().notifyMap().size(), 1u);
}

}  // namespace
