/*
 * Pins how the config record types turn a JSON object into typed fields. The tests parse small
 * literals, hand a pointer to the parsed value to a record's constructor with null as the second
 * argument, and compare fields or the results of GetString, GetInt and GetFloat. What a record
 * cannot match or convert ends as an empty text or zero, so a mistake in the data shows up as a
 * default and not as an error.
 */
#include <gtest/gtest.h>

#include "game/config/Constant.h"
#include "game/config/EquipDungeon.h"
#include "game/config/Hero.h"
#include "game/config/HeroLevel.h"
#include "game/config/Lesson.h"
#include "game/config/Partner.h"
#include "game/config/Thing.h"

namespace {

using Json = BaseConfig::Json;

TEST(ConfigRecordsTest, DefaultRecordHasEmptyTextsAndZeros) {
    const config::Thing thing;
    EXPECT_EQ(thing.id, "");
    EXPECT_EQ(thing.name, "");
    EXPECT_EQ(thing.money, 0.0f);
    EXPECT_EQ(thing.max, 0);
    const config::Lesson lesson;
    EXPECT_EQ(lesson.GetString("drop", 5), "");
    EXPECT_EQ(lesson.GetFloat("efficiency", 4), 0.0f);
}

// The lower-case normalsummonfreetime does not feed normalSummonFreeTime, which stays 0. Spellings
// such as herodecompose and vaule are therefore part of the data format, and tidying one in the
// class alone would silently read 0.
TEST(ConfigRecordsTest, MemberNamesAreMatchedExactlyWithLetterCase) {
    const Json base = Json::parse(R"({"HighSummonFreeTime": 60, "normalsummonfreetime": 30,
                                      "MaxbenefitTime": 8, "herodecompose": 5})");
    const config::Constant constant(&base, nullptr);
    EXPECT_EQ(constant.HighSummonFreeTime, 60);
    EXPECT_EQ(constant.normalSummonFreeTime, 0);
    EXPECT_EQ(constant.MaxbenefitTime, 8);
    EXPECT_EQ(constant.herodecompose, 5);

    const Json bond = Json::parse(R"({"vaule": 0.25, "value": 9})");
    EXPECT_EQ(config::Partner(&bond, nullptr).vaule, 0.25f);
    const Json wrongSpelling = Json::parse(R"({"value": 9})");
    EXPECT_EQ(config::Partner(&wrongSpelling, nullptr).vaule, 0.0f);
}

TEST(ConfigRecordsTest, IntegerFieldsReadThroughTheirText) {
    // Digits as text and a JSON number give the same 7. The number 7.5 gives 0 rather than 7,
    // because its text is not a whole integer.
    const std::vector<std::pair<const char*, int>> cases{{R"({"speed": "7"})", 7}, {R"({"speed": 7.5})", 0},
                                                         {R"({"speed": 7})", 7},   {R"({"speed": ""})", 0},
                                                         {R"({"speed": null})", 0}};
    for (const auto& [text, expected] : cases) {
        const Json base = Json::parse(text);
        EXPECT_EQ(config::Hero(&base, nullptr).speed, expected) << text;
    }
}

TEST(ConfigRecordsTest, NumberedFamiliesAreReachableByComposedName) {
    // Slot 3 has a count but an empty id, and slot 4 an id with count 0. Both come back as stored,
    // so a half-filled slot is left for the caller to judge.
    const Json base = Json::parse(R"({"drop1": "1002", "num1": 100, "drop3": "", "num3": 5, "drop4": "1002",
                                      "num4": 0, "item2": "1004", "efficiency2": 0.5, "name": "Stage"})");
    const config::Lesson lesson(&base, nullptr);
    // Base name and number are joined before the lookup, so this call and the next reach the same
    // field.
    EXPECT_EQ(lesson.GetString("drop", 1), "1002");
    EXPECT_EQ(lesson.GetString("drop1"), "1002");
    EXPECT_EQ(lesson.GetInt("num", 1), 100);
    EXPECT_EQ(lesson.GetString("drop", 3), "");
    EXPECT_EQ(lesson.GetInt("num", 3), 5);
    EXPECT_EQ(lesson.GetInt("num", 4), 0);
    EXPECT_EQ(lesson.GetString("item", 2), "1004");
    EXPECT_EQ(lesson.GetFloat("efficiency", 2), 0.5f);
    EXPECT_EQ(lesson.GetString("name"), "Stage");
    // Names that are no field, or of another type, give the default.
    EXPECT_EQ(lesson.GetString("drop", 6), "");
    EXPECT_EQ(lesson.GetInt("drop", 1), 0);

    const Json award = Json::parse(R"({"awardItem2": "7", "awardNum2": 3})");
    const config::EquipDungeon dungeon(&award, nullptr);
    EXPECT_EQ(dungeon.GetString("awardItem", 2), "7");
    EXPECT_EQ(dungeon.GetInt("awardNum", 2), 3);

    const Json level = Json::parse(R"({"costID2": "1002", "num2": 40})");
    const config::HeroLevel heroLevel(&level, nullptr);
    EXPECT_EQ(heroLevel.GetString("costID", 2), "1002");
    EXPECT_EQ(heroLevel.GetInt("num", 2), 40);
}

}  // namespace
