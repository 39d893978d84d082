/*
 * Tests the containers that turn parsed JSON into typed records: one looked up by key, one by
 * position, and one that holds a list for each key. Each takes a base tree and an optional
 * overlay, which may replace texts but not numbers or the key field. Lookups that find nothing and
 * trees of the wrong shape lead to default records or empty tables instead of errors, so callers
 * can read a field without checking first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/ConfigHash.h"
#include "game/config/ConfigHashList.h"
#include "game/config/ConfigList.h"
#include "game/config/EquipStar.h"
#include "game/config/Partner.h"
#include "game/config/Thing.h"

namespace {

using Json = BaseConfig::Json;

TEST(ConfigHashTest, MissingKeyGivesADefaultRecordThatIsNotStored) {
    const Json base = Json::parse(R"({"1001": {"id": "1001", "name": "Diamond", "money": 3}})");
    const ConfigHash<config::Thing> things(&base, nullptr);

    const config::Thing& missing = things["9999"];
    EXPECT_EQ(missing.id, "");
    EXPECT_EQ(missing.name, "");
    EXPECT_EQ(missing.money, 0.0f);
    // The lookup above must not have inserted the key, as operator[] of a std::map would.
    EXPECT_FALSE(things.Contains("9999"));
    EXPECT_EQ(things.Count(), 1u);
    EXPECT_EQ(things["1001"].money, 3.0f);
}

TEST(ConfigHashTest, KeepsTheFileOrderOfKeys) {
    // The keys are sorted neither as numbers (4, 30, 100) nor as texts ("100", "30", "4"), so only
    // the order in the file can give the expected result.
    const Json base = Json::parse(R"({"30": {"id": "30"}, "4": {"id": "4"}, "100": {"id": "100"}})");
    const ConfigHash<config::Thing> things(&base, nullptr);
    EXPECT_EQ(things.Keys(), (std::vector<std::string>{"30", "4", "100"}));
    ASSERT_EQ(things.Values().size(), 3u);
    EXPECT_EQ(things.Values()[1].id, "4");
}

TEST(ConfigHashTest, OverlayReplacesTextsFieldByField) {
    const Json base = Json::parse(R"({
        "1": {"id": "1", "name": "Base", "color": "blue", "min": 2},
        "2": {"id": "2", "name": "Second", "description": null},
        "3": {"id": "3", "name": "Third"}})");
    // The overlay also sets id and min, to show that both are ignored. Record 2 has a null on
    // either side, each of which gives way to the text in the other tree.
    const Json overlay = Json::parse(R"({
        "1": {"id": "X", "name": "Overlay", "min": 9},
        "2": {"name": null, "description": "Only here"}})");
    const ConfigHash<config::Thing> things(&base, &overlay);

    EXPECT_EQ(things["1"].name, "Overlay");
    EXPECT_EQ(things["1"].color, "blue");
    EXPECT_EQ(things["1"].id, "1") << "the key field is read from the base only";
    EXPECT_EQ(things["1"].min, 2) << "numbers are read from the base only";
    EXPECT_EQ(things["2"].name, "Second") << "a null overlay member falls back to the base";
    EXPECT_EQ(things["2"].description, "Only here");
    EXPECT_EQ(things["3"].name, "Third") << "no overlay member for the key";
}

TEST(ConfigHashTest, BaseNullGivesEmptyText) {
    const Json base = Json::parse(R"({"1": {"id": "1", "name": null}})");
    EXPECT_EQ((ConfigHash<config::Thing>(&base, nullptr)["1"].name), "");
}

TEST(ConfigHashTest, WrongShapesGiveEmptyTablesOrDefaultRecords) {
    // All of these are valid JSON, but none is an object, so there are no keys to read.
    for (const char* text : {"[]", "[{\"id\": \"1\"}]", "\"text\"", "null", "7"}) {
        const Json base = Json::parse(text);
        EXPECT_EQ((ConfigHash<config::Thing>(&base, nullptr).Count()), 0u) << text;
    }
    EXPECT_EQ((ConfigHash<config::Thing>(nullptr, nullptr).Count()), 0u);

    // A member that is not an object still takes its key, with default fields; so does a
    // malformed overlay.
    const Json base = Json::parse(R"({"1": 5, "2": {"id": "2", "name": "Two"}})");
    const Json overlay = Json::parse(R"({"2": "not an object"})");
    const ConfigHash<config::Thing> things(&base, &overlay);
    // Contains speaks only for the key: it is true here although the record holds nothing but
    // defaults.
    EXPECT_TRUE(things.Contains("1"));
    EXPECT_EQ(things["1"].id, "");
    EXPECT_EQ(things["2"].name, "Two");
}

TEST(ConfigListTest, PositionsAreClampedIntoRange) {
    const Json base = Json::parse(R"([{"id": "a", "star": 0}, {"id": "b", "star": 1}, {"id": "c", "star": 2}])");
    const ConfigList<config::EquipStar> stars(&base, nullptr);
    // The index is signed, so -1 means a place before the start and is moved to the first record;
    // 3 and 5 are moved to the last, index 2.
    const std::vector<std::pair<long long, const char*>> cases{{0, "a"}, {1, "b"}, {2, "c"}, {3, "c"}, {5, "c"}, {-1, "a"}};
    for (const auto& [index, id] : cases) EXPECT_EQ(stars[index].id, id) << index;
}

TEST(ConfigListTest, EmptyOrWrongShapeGivesDefaultRecords) {
    // The object with the member "0" resembles a list, but only a real array is accepted.
    for (const char* text : {"[]", "{}", "{\"0\": {\"id\": \"a\"}}", "null"}) {
        const Json base = Json::parse(text);
        const ConfigList<config::EquipStar> stars(&base, nullptr);
        EXPECT_TRUE(stars.Empty()) << text;
        // With no element to clamp to, index 0 and index -1 both give the default record.
        EXPECT_EQ(stars[0].id, "") << text;
        EXPECT_EQ(stars[-1].star, 0) << text;
    }
}

TEST(ConfigListTest, OverlayElementsMatchByPosition) {
    const Json base = Json::parse(R"([{"name": "A", "vaule": 1}, {"name": "B", "vaule": 2}])");
    const Json overlay = Json::parse(R"([{"name": "A2"}])");
    const ConfigList<config::Partner> bonds(&base, &overlay);
    EXPECT_EQ(bonds[0].name, "A2");
    EXPECT_EQ(bonds[1].name, "B") << "the overlay is too short for the second record";
    // The spelling "vaule" is the same in the JSON and in the record; changing it on one side only
    // would lose the value.
    EXPECT_EQ(bonds[1].vaule, 2.0f);
}

TEST(ConfigHashListTest, ListsPerKeyWithOverlayByPosition) {
    const Json base = Json::parse(R"({
        "20": [{"heroID": "20", "name": "X"}, {"heroID": "20", "name": "Y"}],
        "10": [{"heroID": "10", "name": "Z"}],
        "30": {"heroID": "30"}})");
    // Inside a key the entries are matched by position, so the empty object keeps the first place
    // and "Y2" reaches the second entry. Key "10" has no overlay and keeps its base texts.
    const Json overlay = Json::parse(R"({"20": [{}, {"name": "Y2"}]})");
    const ConfigHashList<config::Partner> bonds(&base, &overlay);

    EXPECT_EQ(bonds.Keys(), (std::vector<std::string>{"20", "10", "30"}));
    EXPECT_EQ(bonds["20"][0].name, "X");
    EXPECT_EQ(bonds["20"][1].name, "Y2");
    EXPECT_EQ(bonds["10"].Count(), 1u);
    EXPECT_TRUE(bonds["30"].Empty()) << "a member that is not an array gives an empty list";

    // A missing key gives an empty list, and that list gives a default record, so both lookups can
    // be chained without asking Contains.
    EXPECT_TRUE(bonds["missing"].Empty());
    EXPECT_EQ(bonds["missing"][0].name, "");
    EXPECT_FALSE(bonds.Contains("missing"));
    EXPECT_EQ(bonds.Count(), 3u);
}

TEST(ConfigHashListTest, BaseThatIsNotAnObjectGivesAnEmptyTable) {
    const Json base = Json::parse(R"([[{"name": "X"}]])");
    EXPECT_EQ((ConfigHashList<config::Partner>(&base, nullptr).Count()), 0u);
}

}  // namespace
