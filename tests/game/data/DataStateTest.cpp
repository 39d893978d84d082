/*
 * Checks the JSON snapshot that DataState::Dump gives of the account in play. The cases change the
 * account through Data and compare the dump with the stored text or with the objects' own JSON.
 * Without an account in play the dump is just the number 0, and asking for it must not create one.
 */
#include "game/data/DataState.h"

#include <gtest/gtest.h>

#include "DataTestBase.h"

namespace {

using datatest::DataTestBase;
using Json = nlohmann::ordered_json;

class DataStateTest : public DataTestBase {};

TEST_F(DataStateTest, NoAccountBeforeOneIsChosen) {
    EXPECT_EQ(DataState::Dump().dump(), R"({"account":0})");
    EXPECT_FALSE(Data::HasInst());  // dumping does not choose one
    EXPECT_TRUE(Entries().empty());
}

// The order of the members is part of the result, so the keys are collected in sequence and the
// JSON type used is the one that keeps insertion order.
TEST_F(DataStateTest, TheAccountsRecordsInStoredFormAndListOrder) {
    Data& data = Start("Ann");
    for (const char* id : {"3202", "3203"}) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = id;
        data.heroes().Add(hero);
    }
    // Index 1 is 3202, behind the new game's own hero 3201. What remains is 3201 and 3203, in list
    // order.
    data.heroes().Remove(data.heroes()[1]);
    auto stack = std::make_shared<data::UserThingItem>();
    stack->thingId = "1004";
    data.userThingItems().Add(stack);

    const Json state = DataState::Dump();
    std::vector<std::string> members;
    for (const auto& m : state.items()) members.push_back(m.key());
    EXPECT_EQ(members, (std::vector<std::string>{"account", "User", "MarketInfo", "Hero", "EquipItem",
                                                 "UserThingItem", "MarketItem", "LessonStar", "GuideState",
                                                 "DailyTask", "PlayStats"}));
    EXPECT_EQ(state["account"], Data::userIdentify);

    // The stored User text with the derived level after the name.
    Json user = state["User"];
    auto it = user.begin();
    EXPECT_EQ(it.key(), "name");
    EXPECT_EQ((++it).key(), "level");
    EXPECT_EQ(user["level"], 1);
    // The level is derived and not stored, so it has to go before the text can equal the stored
    // record.
    user.erase("level");
    EXPECT_EQ(user.dump(), Store().GetString("data" + std::to_string(Data::userIdentify) + ":User"));

    ASSERT_EQ(state["Hero"].size(), 2u);
    EXPECT_EQ(state["Hero"][0]["heroId"], "3201");
    EXPECT_EQ(state["Hero"][1]["heroId"], "3203");
    EXPECT_EQ(state["UserThingItem"][0].dump(), stack->ToJson().dump());
    EXPECT_EQ(state["EquipItem"], Json::array());
    EXPECT_EQ(state["MarketInfo"].dump(), R"({"refreshTime":0,"refreshNum":0})");
}

}  // namespace
