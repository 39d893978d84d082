/*
 * Loads damaged or extreme saved data and checks that the damage stays contained. An account is
 * first created normally, one stored text is then overwritten, and a second start must warn on
 * standard error and still offer the remaining records. Separately, stored numbers are parsed
 * straight into a User to show how they are fitted to its fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DataTestBase.h"
#include "game/data/Data.h"
#include "game/data/RecordJson.h"

namespace {

using datatest::DataTestBase;

// 87,000 nested arrays, 175 KB: enough to overflow the stack of anything that walks the tree.
std::string Deep() { return "{\"name\":" + std::string(87000, '[') + std::string(87000, ']') + "}"; }

class BoundedRecordTest : public DataTestBase {
protected:
    // Starts "Ann" again after `damage`, with warnings on standard error caught.
    std::string RestartAfter(const std::function<void(const std::string& prefix)>& damage) {
        // The first start creates the account and sets userIdentify, without which the key prefix
        // is unknown. Capture begins after the damage, so the returned text covers the second
        // start only.
        Start("Ann");
        const std::string p = "data" + std::to_string(Data::userIdentify);
        damage(p);
        engine::log::SetMinimum(engine::log::Level::Warn);
        testing::internal::CaptureStderr();
        Start("Ann");
        const std::string said = testing::internal::GetCapturedStderr();
        engine::log::SetMinimum(engine::log::Level::Error);
        return said;
    }
};

TEST_F(BoundedRecordTest, ADeepUserRecordIsRefusedWithOneLineAndTheRestLoads) {
    std::string prefix;
    const std::string said = RestartAfter([&](const std::string& p) {
        prefix = p;
        Store().SetString(p + ":User", Deep());
    });
    EXPECT_NE(said.find("nested deeper than 256 levels"), std::string::npos) << said;
    // Searches again from one character past the first match, which the check above has shown to
    // exist.
    EXPECT_EQ(said.find("nested deeper", said.find("nested deeper") + 1), std::string::npos) << "said once: " << said;
    Data& data = Data::inst();
    EXPECT_EQ(data.user().name, "") << "a default record stands in";
    ASSERT_EQ(data.heroes().count(), 1) << "the intact rows are reachable";
    EXPECT_EQ(data.heroes()[0].heroId, "3201");
}

TEST_F(BoundedRecordTest, ADeepRowIsLeftOutAndItsNeighboursLoad) {
    const std::string said = RestartAfter([&](const std::string& p) {
        // The starter hero has row 1, so breaking that row leaves the new 3202 as the only
        // readable one.
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = "3202";
        Data::inst().heroes().Add(hero);
        Store().SetString(p + ":Hero:1", Deep());
    });
    EXPECT_NE(said.find("nested deeper than 256 levels"), std::string::npos) << said;
    ASSERT_EQ(Data::inst().heroes().count(), 1);
    EXPECT_EQ(Data::inst().heroes()[0].heroId, "3202");
}

// Counts that grew past what a field holds saturate rather than wrap or reset to 0.
TEST_F(BoundedRecordTest, HugeCountsInASaveLoadSaturated) {
    // 9223372036854775808 is one past INT64_MAX and clamps in both fields. Its negative still fits
    // 64 bits but clamps to INT32_MIN in money. Digits stored as text are read as numbers, while
    // fractions give 0 and are not truncated to 1 or 2.
    struct Case {
        const char* stored;
        std::int32_t money;
        std::int64_t onHookReceiveTime;
    } cases[] = {
        {R"({"money":9223372036854775808,"onHookReceiveTime":9223372036854775808})", 2147483647, INT64_MAX},
        {R"({"money":-9223372036854775808,"onHookReceiveTime":-1})", INT32_MIN, -1},
        {R"({"money":"12","onHookReceiveTime":"4102444800"})", 12, 4102444800},
        {R"({"money":1.5,"onHookReceiveTime":2.5})", 0, 0},
    };
    for (const Case& c : cases) {
        RecordJson::Json json;
        ASSERT_TRUE(RecordJson::ParseObject(c.stored, json));
        data::User user;
        user.FromJson(json);
        EXPECT_EQ(user.money, c.money) << c.stored;
        EXPECT_EQ(user.onHookReceiveTime, c.onHookReceiveTime) << c.stored;
    }
}

}  // namespace
