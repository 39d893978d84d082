/*
 * Checks that the typed records of the config tables find each field under its exact name and in
 * the right one of two JSON rows, base and overlay. Small tests fix the rules for defaults, letter
 * case, integers and numbered names. The last test runs through a table of Case entries, each with
 * a list of fields and a function that reads the members in the same order. Its loop builds both
 * rows from the list, works out the expected texts and compares them with the members and, where
 * byName is set, with the lookup by name.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/config/Config.h"

namespace {

using Json = BaseConfig::Json;

// A field of a table as its record reads it.
enum Kind { Key, Text, Int, Float };
// The list drives both the rows that are built and the values expected, so a name must be spelled
// as the record reads it, letter case included.
struct Field {
    const char* name;
    // Key and Text are both strings and differ in their source: Key comes from the base, Text from
    // the overlay. Int and Float both come from the base and differ in the getter that ByName
    // calls.
    Kind kind;
};

// Values of different types are compared as text, so that one vector can hold a whole record. For
// a std::string this overload is preferred to the template.
std::string Str(const std::string& v) { return v; }
template <typename N>
std::string Str(N v) {
    // A stream writes 3.0f as 3, the same text that std::to_string gives for the whole number 3.
    // std::to_string of the float would be 3.000000 and would not match.
    std::ostringstream out;
    out << v;
    return out.str();
}
template <typename... V>
std::vector<std::string> Values(const V&... v) {
    // The pack keeps the order of its arguments, so a position in the result stands for a field.
    return {Str(v)...};
}

// A field's value as the record's lookup by name gives it.
template <typename R>
std::string ByName(const Json* base, const Json* overlay, const Field& f) {
    const R r(base, overlay);
    if (f.kind == Int) return Str(r.GetInt(f.name));
    // A record may lack GetFloat. As the type of r depends on R, the requires expression is then
    // simply false and the call is dropped instead of failing to compile.
    if constexpr (requires { r.GetFloat(f.name); }) {
        if (f.kind == Float) return Str(r.GetFloat(f.name));
    }
    // Reached by Key and Text, and by a Float whose record has no GetFloat. Of the records passed
    // to ByName below, Lesson alone lists Float fields.
    return r.GetString(f.name);
}

struct Case {
    // Used for the failure trace alone; nothing is looked up by it.
    const char* table;
    std::vector<Field> fields;                                                // in member order
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    std::vector<std::string> (*read)(const Json* base, const Json* overlay);  // the members in that order
    // Null for a record that is checked through its members alone.
    std::string (*byName)(const Json* base, const Json* overlay, const Field& field);
};

TEST(ConfigRecordsTest, DefaultRecordHasEmptyTextsAndZeros) {
    const config::Thing thing;
    EXPECT_EQ(thing.id, "");
    EXPECT_EQ(thing.name, "");
    EXPECT_EQ(thing.money, 0.0f);
    EXPECT_EQ(thing.max, 0);
    const config::Lesson lesson;
    // The lookup by name works without a row as well and gives the same defaults as the members.
    EXPECT_EQ(lesson.GetString("drop", 5), "");
    EXPECT_EQ(lesson.GetFloat("efficiency", 4), 0.0f);
}

TEST(ConfigRecordsTest, MemberNamesAreMatchedExactlyWithLetterCase) {
    // The second key is in lower case throughout, so normalSummonFreeTime does not find it and
    // stays 0 in spite of the 30. The other three are spelled as the record reads them.
    const Json base = Json::parse(R"({"HighSummonFreeTime": 60, "normalsummonfreetime": 30,
                                      "MaxbenefitTime": 8, "herodecompose": 5})");
    const config::Constant constant(&base, nullptr);
    EXPECT_EQ(constant.HighSummonFreeTime, 60);
    EXPECT_EQ(constant.normalSummonFreeTime, 0);
    EXPECT_EQ(constant.MaxbenefitTime, 8);
    EXPECT_EQ(constant.herodecompose, 5);

    // The key is vaule, spelled just so. A row that has only value gives 0 without an error, so
    // changing the spelling in the table or the record alone would silently lose the number.
    const Json bond = Json::parse(R"({"vaule": 0.25, "value": 9})");
    EXPECT_EQ(config::Partner(&bond, nullptr).vaule, 0.25f);
    const Json wrongSpelling = Json::parse(R"({"value": 9})");
    EXPECT_EQ(config::Partner(&wrongSpelling, nullptr).vaule, 0.0f);
}

TEST(ConfigRecordsTest, IntegerFieldsReadThroughTheirText) {
    // The string 7 and the number 7 both give 7. The text of 7.5 is no whole number and gives 0,
    // not a truncated 7; empty text and null give 0 too.
    const std::vector<std::pair<const char*, int>> cases{{R"({"speed": "7"})", 7}, {R"({"speed": 7.5})", 0},
                                                         {R"({"speed": 7})", 7},   {R"({"speed": ""})", 0},
                                                         {R"({"speed": null})", 0}};
    for (const auto& [text, expected] : cases) {
        const Json base = Json::parse(text);
        EXPECT_EQ(config::Hero(&base, nullptr).speed, expected) << text;
    }
}

TEST(ConfigRecordsTest, NumberedFamiliesAreReachableByComposedName) {
    // Slot 3 has a number without an item and slot 4 an item with the number 0. Such half-filled
    // slots are read back as they stand.
    const Json base = Json::parse(R"({"drop1": "1002", "num1": 100, "drop3": "", "num3": 5, "drop4": "1002",
                                      "num4": 0, "item2": "1004", "efficiency2": 0.5, "name": "Stage"})");
    const config::Lesson lesson(&base, nullptr);
    // Stem and number are joined, so drop with 1 finds drop1, the same field that the full name
    // finds on the next line.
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
    // drop1 holds 1002, which would pass for a number, but it is a text field, so GetInt gives 0
    // and does not convert it.
    EXPECT_EQ(lesson.GetInt("drop", 1), 0);

    // Other records use other stems for their numbered names: awardItem and awardNum here, costID
    // and num below.
    const Json award = Json::parse(R"({"awardItem2": "7", "awardNum2": 3})");
    const config::EquipDungeon dungeon(&award, nullptr);
    EXPECT_EQ(dungeon.GetString("awardItem", 2), "7");
    EXPECT_EQ(dungeon.GetInt("awardNum", 2), 3);

    const Json level = Json::parse(R"({"costID2": "1002", "num2": 40})");
    const config::HeroLevel heroLevel(&level, nullptr);
    EXPECT_EQ(heroLevel.GetString("costID", 2), "1002");
    EXPECT_EQ(heroLevel.GetInt("num", 2), 40);
}

// Each record is read from its table by the member names below, in member order: ids and
// numbers from the base only, every other text from the overlay when it has one. Records with
// numbered families reach every field by name as well. The four dungeons share one record.
TEST(ConfigRecordsTest, EveryRecordReadsEachFieldByItsNameFromBaseOrOverlay) {
    // To cover a new field, add its name and kind to the list and its member to the lambda at the
    // same position. The position also sets the number that is expected.
    const Case cases[] = {
        {"Constant",
         {{"dungeonFreeTimes", Float},
          {"normalSummonFreeTime", Int},
          {"HighSummonFreeTime", Int},
          {"oneNormalSummonCost", Int},
          {"tenNormalSummonCost", Int},
          {"oneHighSummonCost", Int},
          {"tenHighSummonCost", Int},
          {"herodecompose", Int},
          {"initHeroId", Text},
          {"initLessonId", Text},
          {"diamondId", Text},
          {"firstEvolveLevel", Int},
          {"attackFightParm", Int},
          {"hpFightParm", Int},
          {"armorFightParm", Int},
          {"MaxbenefitTime", Int}},
         [](const Json* b, const Json* o) {
             // The members follow the list above one to one. Each field carries a value of its
             // own, so two members or two keys that changed places would show.
             const config::Constant r(b, o);
             return Values(r.dungeonFreeTimes, r.normalSummonFreeTime, r.HighSummonFreeTime, r.oneNormalSummonCost,
                           r.tenNormalSummonCost, r.oneHighSummonCost, r.tenHighSummonCost, r.herodecompose,
                           r.initHeroId, r.initLessonId, r.diamondId, r.firstEvolveLevel, r.attackFightParm,
                           r.hpFightParm, r.armorFightParm, r.MaxbenefitTime);
         },
         nullptr},
        {"Tips",
         {{"diamondShortage", Text},
          {"moneyShortage", Text},
          {"exchange", Text},
          {"refresh", Text},
          {"lessonChallengeNum", Text},
          {"heroStarMax", Text},
          {"heroLevelMax", Text},
          {"starUpUpgrade", Text},
          {"itemNameShortage", Text},
          {"itemShortage", Text},
          {"equipShortage", Text},
          {"setHeadSuccess", Text},
          {"battleTimesShortage", Text},
          {"pleaseCompleteLastLesson", Text},
          {"alreadyPassed", Text},
          {"positionFull", Text},
          {"setHeroPosition", Text},
          {"getFree", Text},
          {"needLevel", Text},
          {"leaveBattle", Text},
          {"notSaved", Text}},
         [](const Json* b, const Json* o) {
             // Text throughout, so the overlay's wording is expected in each field.
             const config::Tips r(b, o);
             return Values(r.diamondShortage, r.moneyShortage, r.exchange, r.refresh, r.lessonChallengeNum,
                           r.heroStarMax, r.heroLevelMax, r.starUpUpgrade, r.itemNameShortage, r.itemShortage,
                           r.equipShortage, r.setHeadSuccess, r.battleTimesShortage, r.pleaseCompleteLastLesson,
                           r.alreadyPassed, r.positionFull, r.setHeroPosition, r.getFree, r.needLevel, r.leaveBattle,
                           r.notSaved);
         },
         nullptr},
        {"JingyanDungeon",
         {{"id", Key},
          {"levelNeeded", Int},
          {"enemyList", Text},
          {"enemyLevel", Int},
          {"awardShow", Text},
          {"awardItem1", Text},
          {"awardNum1", Int},
          {"awardItem2", Text},
          {"awardNum2", Int}},
         [](const Json* b, const Json* o) {
             // enemyLevel is a single Int here, while Lesson has a Text under the same name.
             const config::JingyanDungeon r(b, o);
             return Values(r.id, r.levelNeeded, r.enemyList, r.enemyLevel, r.awardShow, r.awardItem1, r.awardNum1,
                           r.awardItem2, r.awardNum2);
         },
         &ByName<config::JingyanDungeon>},
        {"EquipDrop",
         {{"dropID", Text}, {"item", Text}, {"weight", Float}},
         [](const Json* b, const Json* o) {
             // dropID is Text although it is named as an id, so the overlay's value is expected.
             // The kind decides the source, not the name.
             const config::EquipDrop r(b, o);
             return Values(r.dropID, r.item, r.weight);
         },
         nullptr},
        {"DungeonBuy",
         {{"times", Float}, {"costID", Text}, {"num", Int}},
         [](const Json* b, const Json* o) {
             // times is a Float and num an Int, yet the expected 1 and 3 are written alike.
             const config::DungeonBuy r(b, o);
             return Values(r.times, r.costID, r.num);
         },
         nullptr},
        {"EquipInfo",
         {{"id", Key}, {"name", Text}, {"quality", Text}, {"qualityValue", Float}, {"equipType", Int}},
         [](const Json* b, const Json* o) {
             // quality is Text and comes from the overlay; qualityValue is a separate Float and
             // comes from the base, as 4.
             const config::EquipInfo r(b, o);
             return Values(r.id, r.name, r.quality, r.qualityValue, r.equipType);
         },
         nullptr},
        {"EquipLevel",
         {{"id", Int}, {"costID", Text}, {"num", Int}, {"attack", Int}, {"hp", Int}},
         [](const Json* b, const Json* o) {
             // The id is an Int here, unlike the Key in the entries before and after, so it
             // expects the number 1 and not a b- text.
             const config::EquipLevel r(b, o);
             return Values(r.id, r.costID, r.num, r.attack, r.hp);
         },
         nullptr},
        {"EquipStar",
         {{"id", Key}, {"star", Int}, {"costID", Text}, {"num", Int}, {"attack", Int}, {"hp", Int}},
         [](const Json* b, const Json* o) {
             // One record mixes both rows: id from the base, costID from the overlay, the numbers
             // from the base again.
             const config::EquipStar r(b, o);
             return Values(r.id, r.star, r.costID, r.num, r.attack, r.hp);
         },
         nullptr},
        {"Hero",
         {{"id", Key},
          {"name", Text},
          {"quality", Text},
          {"type", Text},
          {"skillType", Text},
          {"speed", Int},
          {"totalStar", Int}},
         [](const Json* b, const Json* o) {
             // type and skillType are Text as well, so code that compares them sees the overlay's
             // value where there is one.
             const config::Hero r(b, o);
             return Values(r.id, r.name, r.quality, r.type, r.skillType, r.speed, r.totalStar);
         },
         nullptr},
        {"HeroLevel",
         {{"level", Int},
          {"attack", Int},
          {"armor", Int},
          {"hp", Int},
          {"costID1", Text},
          {"num1", Int},
          {"costID2", Text},
          {"num2", Int}},
         [](const Json* b, const Json* o) {
             // The numbered pairs of costID and num are also reached by composed name, which is
             // why this entry sets byName.
             const config::HeroLevel r(b, o);
             return Values(r.level, r.attack, r.armor, r.hp, r.costID1, r.num1, r.costID2, r.num2);
         },
         &ByName<config::HeroLevel>},
        {"HeroEvolve",
         {{"level", Int},
          {"attack", Int},
          {"hp", Int},
          {"costID1", Text},
          {"num1", Int},
          {"costID2", Text},
          {"num2", Int}},
         [](const Json* b, const Json* o) {
             // The fields of HeroLevel without armor, so from hp on each stands one position
             // earlier and expects a number one lower.
             const config::HeroEvolve r(b, o);
             return Values(r.level, r.attack, r.hp, r.costID1, r.num1, r.costID2, r.num2);
         },
         &ByName<config::HeroEvolve>},
        {"HeroWakeUp",
         {{"id", Key}, {"star", Int}, {"costID", Text}, {"num", Int}, {"level", Int}},
         [](const Json* b, const Json* o) {
             // level comes last here and expects 5, not 1 as in the records that begin with it.
             const config::HeroWakeUp r(b, o);
             return Values(r.id, r.star, r.costID, r.num, r.level);
         },
         nullptr},
        {"Partner",
         {{"heroID", Text}, {"name", Text}, {"partner", Text}, {"ability", Text}, {"vaule", Float}},
         [](const Json* b, const Json* o) {
             // The spelling vaule is needed here as well, since the name in the list becomes the
             // key in the row.
             const config::Partner r(b, o);
             return Values(r.heroID, r.name, r.partner, r.ability, r.vaule);
         },
         nullptr},
        {"Lesson",
         {{"id", Key},
          {"name", Text},
          {"desc", Text},
          {"lessonid", Text},
          {"enemyList", Text},
          {"enemyLevel", Text},
          {"showDrop", Text},
          {"drop1", Text},
          {"num1", Int},
          {"drop2", Text},
          {"num2", Int},
          {"drop3", Text},
          {"num3", Int},
          {"drop4", Text},
          {"num4", Int},
          {"drop5", Text},
          {"num5", Int},
          {"item1", Text},
          {"efficiency1", Float},
          {"item2", Text},
          {"efficiency2", Float},
          {"item3", Text},
          {"efficiency3", Float},
          {"item4", Text},
          {"efficiency4", Float}},
         [](const Json* b, const Json* o) {
             // Five pairs of drop and num are followed by four of item and efficiency. enemyLevel
             // is Text, so it can hold a list such as 12,15.
             const config::Lesson r(b, o);
             return Values(r.id, r.name, r.desc, r.lessonid, r.enemyList, r.enemyLevel, r.showDrop, r.drop1, r.num1,
                           r.drop2, r.num2, r.drop3, r.num3, r.drop4, r.num4, r.drop5, r.num5, r.item1, r.efficiency1,
                           r.item2, r.efficiency2, r.item3, r.efficiency3, r.item4, r.efficiency4);
         },
         &ByName<config::Lesson>},
        {"Monster",
         {{"level", Int}, {"hp", Int}, {"armor", Int}, {"attack", Int}, {"speed", Int}},
         [](const Json* b, const Json* o) {
             // Numbers throughout, so the overlay's 900 to 904 must all be ignored.
             const config::Monster r(b, o);
             return Values(r.level, r.hp, r.armor, r.attack, r.speed);
         },
         nullptr},
        {"PlayLevel",
         {{"level", Int}, {"costExp", Int}},
         [](const Json* b, const Json* o) {
             const config::PlayLevel r(b, o);
             return Values(r.level, r.costExp);
         },
         nullptr},
        {"SummonPool",
         {{"id", Key}, {"heroID", Text}, {"randomNormal", Float}, {"randomHigh", Float}},
         [](const Json* b, const Json* o) {
             // id expects b-id and heroID expects o-heroID, so mixing up the two would show.
             const config::SummonPool r(b, o);
             return Values(r.id, r.heroID, r.randomNormal, r.randomHigh);
         },
         nullptr},
        {"Thing",
         {{"id", Key},
          {"name", Text},
          {"color", Text},
          {"description", Text},
          {"thingsType", Text},
          {"money", Float},
          {"diamond", Float},
          {"min", Int},
          {"max", Int}},
         [](const Json* b, const Json* o) {
             const config::Thing r(b, o);
             return Values(r.id, r.name, r.color, r.description, r.thingsType, r.money, r.diamond, r.min, r.max);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Json base = Json::object(), overlay = Json::object();
        std::vector<std::string> expected, empty;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            const Field& f = c.fields[i];
            const bool number = f.kind == Int || f.kind == Float;
            if (number) {
                // i + 1 differs from field to field and is not the default 0, so both a field that
                // is not found and one read from another's key stand out.
                base[f.name] = i + 1;
                // Put there to be ignored: a number in third position expects 3 and would come out
                // as 902 if the overlay were read.
                overlay[f.name] = 900 + i;
            } else {
                // The prefix tells the row and the rest tells the key: a Text called name expects
                // o-name, a Key called id expects b-id.
                base[f.name] = std::string("b-") + f.name;
                overlay[f.name] = std::string("o-") + f.name;
            }
            expected.push_back(number ? std::to_string(i + 1) : std::string(f.kind == Text ? "o-" : "b-") + f.name);
            empty.push_back(number ? "0" : "");
        }
        EXPECT_EQ(c.read(&base, &overlay), expected);
        // Both rows may be null at once; the members then hold the defaults, zeros and empty
        // texts.
        EXPECT_EQ(c.read(nullptr, nullptr), empty);
        if (c.byName == nullptr) continue;
        // The same expected values serve again, so the lookup by name has to agree with the
        // members, including the choice between base and overlay.
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(c.byName(&base, &overlay, c.fields[i]), expected[i]) << c.fields[i].name;
    }
}

}  // namespace
