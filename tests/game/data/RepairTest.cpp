#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "DataTestBase.h"
#include "game/data/Data.h"

namespace {

using datatest::DataTestBase;

class RepairTest : public DataTestBase {
protected:
    bool Logged(const std::string& key) const {
        // The key itself, not a longer one that starts with it ("...:Hero:2" in "...:Hero:21").
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
            for (auto at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
                const auto end = at + key.size();
                if (end == line.size() || (!std::isdigit(static_cast<unsigned char>(line[end])) && line[end] != ':'))
                    return true;
            }
            return false;
        });
    }
    template <typename T>
    void AddRows(DataList<T>& list, int n) {
        for (int i = 0; i < n; ++i) {
            auto row = std::make_shared<T>();
            row->thingId = "10" + std::to_string(i);
            list.Add(row);
        }
    }
};

TEST_F(RepairTest, BrokenEntriesAreSkippedAndRepairedAndTheRestLoads) {
    Data& first = Start("Ann");
    const std::string p = "data" + std::to_string(Data::userIdentify);
    for (int i = 0; i < 4; ++i) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = "32" + std::to_string(i);
        first.heroes().Add(hero);
    }
    for (int i = 0; i < 2; ++i) first.equipItems().Add(std::make_shared<data::EquipItem>());
    AddRows(first.userThingItems(), 2);
    AddRows(first.marketItems(), 3);
    first.user().diamond = 70;
    first.user().Save();
    auto before = Entries();
    ASSERT_EQ(before[p + ":Hero:list"], "[1,2,3,4,5]");

    Store().SetString(p + ":Hero:list", R"([1,2,"x",3,4,5,null])");
    Store().DeleteKey(p + ":Hero:2");                                    // listed, text missing
    Store().SetString(p + ":Hero:3", R"({"id":3,"heroId":"32)");          // cut off
    Store().SetString(p + ":Hero:4", "[4]");                              // not an object
    Store().SetString(p + ":Hero:5", R"({"id":5,"heroId":"323","level":"high"})");  // one bad field
    Store().SetString(p + ":EquipItem:list", "garbage");
    Store().SetString(p + ":MarketInfo", "not json");

    Data& data = Start("Ann");
    EXPECT_EQ(p, "data" + std::to_string(Data::userIdentify));

    // The account loads with what is readable.
    EXPECT_EQ(data.user().diamond, 70);
    ASSERT_EQ(data.heroes().count(), 2);
    EXPECT_EQ(data.heroes()[0].id, 1);
    EXPECT_EQ(data.heroes()[1].id, 5);
    EXPECT_EQ(data.heroes()[1].heroId, "323");
    EXPECT_EQ(data.heroes()[1].level, 0);
    // The unreadable equipment list is made again from the two rows it named.
    ASSERT_EQ(data.equipItems().count(), 2);
    EXPECT_EQ(data.equipItems()[0].id, 1);
    EXPECT_EQ(data.equipItems()[1].id, 2);
    EXPECT_EQ(data.userThingItems().count(), 2);
    EXPECT_EQ(data.marketItems().count(), 3);
    EXPECT_EQ(data.marketInfo().refreshNum, 0);

    // The broken entries are repaired, each named once in the log.
    EXPECT_EQ(Store().GetString(p + ":Hero:list"), "[1,5]");
    EXPECT_EQ(Store().GetString(p + ":EquipItem:list"), "[1,2]");
    EXPECT_EQ(Store().GetString(p + ":MarketInfo"), R"({"refreshTime":0,"refreshNum":0})");
    // What could not be read is kept aside, not lost.
    EXPECT_EQ(Store().GetString("broken:" + p + ":EquipItem:list"), "garbage");
    EXPECT_EQ(Store().GetString("broken:" + p + ":MarketInfo"), "not json");
    // The hero list held junk and an id without a row: one line for the whole list (it names
    // no id), and one for each row that could not be read or was repaired.
    for (const std::string& key : {p + ":Hero:3", p + ":Hero:4", p + ":Hero:5", p + ":Hero:list",
                                  p + ":EquipItem:list", p + ":MarketInfo"})
        EXPECT_TRUE(Logged(key)) << key;
    EXPECT_FALSE(Logged(p + ":Hero:2"));
    EXPECT_EQ(errors.size(), 6u);
    EXPECT_EQ(Store().GetString("broken:" + p + ":Hero:list"), R"([1,2,"x",3,4,5,null])");
    EXPECT_EQ(Store().GetString("broken:" + p + ":Hero:5"), R"({"id":5,"heroId":"323","level":"high"})");
    // A text that could not be read stays where it was, for someone to look at.
    EXPECT_EQ(Store().GetString(p + ":Hero:3"), R"({"id":3,"heroId":"32)");

    // Every intact record is unchanged (sequences move on with every load).
    const auto after = Entries();
    for (const auto& [key, value] : before) {
        const bool broken = key.starts_with(p + ":Hero:") || key.starts_with(p + ":EquipItem:list") ||
                            key == p + ":MarketInfo" || key.ends_with(":sequence");
        if (!broken) {
            EXPECT_EQ(after.at(key), value) << key;
        }
    }
    EXPECT_EQ(after.at(p + ":Hero:1"), before.at(p + ":Hero:1"));
    EXPECT_EQ(after.at(p + ":EquipItem:1"), before.at(p + ":EquipItem:1"));

    // And the repaired list works on: a new hero is listed after the survivors, with a fresh id.
    auto hero = std::make_shared<data::Hero>();
    data.heroes().Add(hero);
    EXPECT_GT(hero->id, 5);
    EXPECT_EQ(Store().GetString(p + ":Hero:list"), "[1,5," + std::to_string(hero->id) + "]");
}

TEST_F(RepairTest, GarbageTextsLoadAsDefaults) {
    const std::string garbage[] = {
        "", "null", "[]", "{", "\"text\"", "1e999", "-0", "{\"a\":", std::string(20000, '['),
        "\xff\xfe{}", std::string("{\"name\":\"a\0b\"}", 14), "{\"battleLineUp\":[1,2],\"name\":{\"x\":1}}",
        "[18446744073709551615,-9223372036854775808,1e3]",
    };
    const char* keys[] = {"User", "MarketInfo", "Hero:list", "Hero:1", "EquipItem:list", "MarketItem:list",
                          "UserThingItem:list", "MarketItem:1"};
    for (const auto& text : garbage) {
        SCOPED_TRACE(text.substr(0, 40));
        Store().DeleteAll();
        Store().SetString("user_name:Dee", "3003");
        Store().SetString("data3003:Hero:list", "[1]");
        for (const char* key : keys) Store().SetString(std::string("data3003:") + key, text);
        Data& data = Start("Dee");
        EXPECT_EQ(Data::userIdentify, 3003);
        EXPECT_LE(data.heroes().count(), 1);
        // An unreadable market list is rebuilt from its one row, which loads if it is an object.
        EXPECT_LE(data.marketItems().count(), 1);
        EXPECT_EQ(data.equipItems().count() + data.userThingItems().count(), 0);
        EXPECT_EQ(data.user().diamond, 0);
        EXPECT_EQ(data.user().level(), 0);
    }
}

TEST_F(RepairTest, AnUnreadableAccountNumberGivesTheNameANewAccountAndIsKeptAside) {
    Store().SetString("user_name:Eve", "12ab");
    Data& data = Start("Eve");
    EXPECT_GE(Data::userIdentify, 1000);
    EXPECT_EQ(Store().GetString("user_name:Eve"), std::to_string(Data::userIdentify));
    EXPECT_EQ(data.heroes().count(), 1);
    EXPECT_EQ(Store().GetString("broken:user_name:Eve"), "12ab");
    EXPECT_TRUE(Logged("user_name:Eve"));
    EXPECT_EQ(errors.size(), 1u);
}

// A damaged save loads with every intact record, keeps the unreadable text aside and says so
// once; a second start finds nothing more to repair.
TEST_F(RepairTest, DamageIsRepairedWithoutLosingWhatWasIntact) {
    struct Case {
        const char* name;
        const char* key;  // after "data{account}:"
        const char* text;
    };
    const Case cases[] = {
        {"unreadable hero list", "Hero:list", "{oops"},
        {"hero list of another type", "Hero:list", R"({"ids":[1,2]})"},
        {"unreadable equipment list", "EquipItem:list", "[1,2"},
        {"garbage User", "User", "\x01garbage"},
        {"User that is not an object", "User", "[1,2,3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        errors.clear();
        Data& first = Start("Ann");
        const std::string p = "data" + std::to_string(Data::userIdentify) + ":";
        first.heroes().Add(std::make_shared<data::Hero>());
        for (int i = 0; i < 3; ++i) first.equipItems().Add(std::make_shared<data::EquipItem>());
        first.user().money = 500;
        first.user().Save();
        auto before = Entries();
        const std::string key = p + c.key;
        Store().SetString(key, c.text);

        Data& data = Start("Ann");
        EXPECT_EQ(p, "data" + std::to_string(Data::userIdentify) + ":");
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Logged(key));
        EXPECT_EQ(Store().GetString("broken:" + key), c.text);
        // Every row is reachable again, in id order; the list is back as it was.
        EXPECT_EQ(data.heroes().count(), 2);
        EXPECT_EQ(data.equipItems().count(), 3);
        EXPECT_EQ(Store().GetString(p + "Hero:list"), before[p + "Hero:list"]);
        EXPECT_EQ(Store().GetString(p + "EquipItem:list"), before[p + "EquipItem:list"]);
        for (const auto& [k, value] : before) {
            if (k != key && k != p + "User" && !k.ends_with(":sequence")) {
                EXPECT_EQ(Store().GetString(k), value) << k;
            }
        }
        // A garbage User gives way to a default one; an intact one is kept.
        EXPECT_EQ(data.user().money, std::string(c.key) == "User" ? 0 : 500);

        // A new row after the repair takes a fresh id and joins the rebuilt list.
        auto hero = std::make_shared<data::Hero>();
        data.heroes().Add(hero);
        EXPECT_GT(hero->id, 2);

        errors.clear();
        Start("Ann");
        EXPECT_TRUE(errors.empty());
    }
}

// A row that cannot be read keeps its text under its key. When the sequence is lost too (a
// save from before sequences, a damaged entry), the next hero must still not take that id and
// write over the text.
TEST_F(RepairTest, AnUnreadableRowsIdIsNotHandedOutAgain) {
    const std::string cut = R"({"id":3,"heroId":"32)";
    for (const bool sequenceAsText : {false, true}) {
        SCOPED_TRACE(sequenceAsText ? "sequence stored as text" : "sequence missing");
        Store().DeleteAll();
        Data& first = Start("Ann");
        const std::string p = "data" + std::to_string(Data::userIdentify);
        for (int i = 0; i < 2; ++i) first.heroes().Add(std::make_shared<data::Hero>());
        ASSERT_EQ(Store().GetString(p + ":Hero:list"), "[1,2,3]");
        Store().SetString(p + ":Hero:3", cut);
        if (sequenceAsText)
            Store().SetString(p + ":Hero:sequence", "x");
        else
            Store().DeleteKey(p + ":Hero:sequence");

        Data& data = Start("Ann");
        ASSERT_EQ(data.heroes().count(), 2);
        auto hero = std::make_shared<data::Hero>();
        data.heroes().Add(hero);
        EXPECT_EQ(hero->id, 4);
        EXPECT_EQ(Store().GetString(p + ":Hero:3"), cut);
        EXPECT_EQ(Store().GetString(p + ":Hero:list"), "[1,2,4]");
    }
}

// Every repair of the same entry keeps its own copy: the first kept text is never written over.
TEST_F(RepairTest, EachRepairOfOneEntryKeepsItsTextBesideTheEarlierOnes) {
    struct Case {
        const char* name;
        const char* key;  // after "data{account}:", or a whole key
        bool whole;
    };
    const Case cases[] = {
        {"User record", "User", false},
        {"id list", "Hero:list", false},
        {"account number", "user_name:Ann", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        Start("Ann");
        for (const char* damage : {"{first", "{second", "{third"}) {
            const std::string key =
                c.whole ? std::string(c.key) : "data" + std::to_string(Data::userIdentify) + ":" + c.key;
            Store().SetString(key, damage);
            Start("Ann");
        }
        const std::string key = c.whole ? std::string(c.key) : "data" + std::to_string(Data::userIdentify) + ":" + c.key;
        EXPECT_EQ(Store().GetString("broken:" + key), "{first");
        EXPECT_EQ(Store().GetString("broken:" + key + ":2"), "{second");
        EXPECT_EQ(Store().GetString("broken:" + key + ":3"), "{third");
        EXPECT_EQ(Store().KeysWithPrefix("broken:").size(), 3u);
    }
}

// Row keys sort as text ("...:10" before "...:2"); a list made again from them is in id order.
TEST_F(RepairTest, AListRebuiltFromManyRowsIsInIdOrder) {
    Data& first = Start("Ann");
    const std::string p = "data" + std::to_string(Data::userIdentify);
    for (int i = 0; i < 11; ++i) first.heroes().Add(std::make_shared<data::Hero>());
    const std::string listed = "[1,2,3,4,5,6,7,8,9,10,11,12]";
    ASSERT_EQ(Store().GetString(p + ":Hero:list"), listed);
    Store().SetString(p + ":Hero:list", "{oops");

    Data& data = Start("Ann");
    EXPECT_EQ(Store().GetString(p + ":Hero:list"), listed);
    ASSERT_EQ(data.heroes().count(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(data.heroes()[i].id, i + 1);
}

}  // namespace

namespace {

// The range repairs need tables with a top: a hero "3201" of stars 0 to 2 and levels up to 60,
// equipment levels 1 to 3, a piece "4001" of stars 0 to 1.
class RangeRepairTest : public RepairTest {
protected:
    void SetUp() override {
        RepairTest::SetUp();
        const std::string tests = std::string(EMBERLINE_SOURCE_DIR) + "/tests/game/data/";
        engine::MainResources().SetRoots({tests + "fixtures_ranges", tests + "fixtures"});
        Config::Reset();
    }
};

constexpr const char* kHero = R"({"id":1,"heroId":"3201","star":1,"level":%s,"evolveLevel":10,"heroUpType":1})";

std::string HeroWith(const char* level) {
    std::string text = kHero;
    text.replace(text.find("%s"), 2, level);
    return text;
}

// What a save holds is put in range on load: each case stores texts (after "data{account}:";
// "#" before an integer), starts again, and sees what loads, what is kept aside and the one line
// that says so. A second start finds nothing more to repair.
TEST_F(RangeRepairTest, OutOfRangeAndSilentDamageIsRepairedSaidOnceAndKeptAside) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> stored;
        std::string asideKey;  // after "data{account}:"; the text kept is the one stored there
        const char* line;      // part of the one line
        std::function<void(Data&, const std::string& p)> loads;
    };
    const std::string hero = R"({"id":%d,"heroId":"3201","star":0,"level":5,"evolveLevel":10,"heroUpType":1})";
    const auto heroRow = [&](int id) {
        std::string text = hero;
        text.replace(text.find("%d"), 2, std::to_string(id));
        return text;
    };
    const Case cases[] = {
        {"hero level past its table's top (overflows level * 150)", {{"Hero:1", HeroWith("14316558")}}, "Hero:1",
         "level 14316558 -> 60",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.heroes()[0].level, 60);
             EXPECT_EQ(d.heroes()[0].heroUpType, data::HERO_UP_TYPE::TYPE_FULL);
         }},
        {"stage stars past three, or below none", {{"LessonStar", R"({"stars":{"1":9,"2":2,"3":-1}})"}}, "LessonStar",
         "stars.1 9 -> 3, stars.3 -1 -> 0",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.lessonStar().Best("1"), 3);
             EXPECT_EQ(d.lessonStar().Best("2"), 2);
             EXPECT_EQ(d.lessonStar().Best("3"), 0);
         }},
        // A damaged guide step ends the guide instead of leading the player through it again.
        {"guide step past the last, hero row below one", {{"GuideState", R"({"step":12,"hero":-3})"}}, "GuideState",
         "step 12 -> 7, hero -3 -> 0",
         [](Data& d, const std::string&) {
             EXPECT_TRUE(d.guideState().Over());
             EXPECT_EQ(d.guideState().hero, 0);
         }},
        {"the day's task counts and points below none",
         {{"DailyTask", R"({"day":"2026-1-1","progress":{"1":-3,"2":2},"claimed":["2"],"points":-5,"chests":[]})"}},
         "DailyTask", "progress.1 -3 -> 0, points -5 -> 0",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.dailyTask().progress.at("1"), 0);
             EXPECT_EQ(d.dailyTask().progress.at("2"), 2);
             EXPECT_EQ(d.dailyTask().points, 0);
             EXPECT_TRUE(d.dailyTask().Claimed("2"));
         }},
        {"hero level below 1", {{"Hero:1", HeroWith("-4")}}, "Hero:1", "level -4 -> 1",
         [](Data& d, const std::string&) { EXPECT_EQ(d.heroes()[0].level, 1); }},
        {"hero level unreadable", {{"Hero:1", HeroWith("\"high\"")}}, "Hero:1", R"(level "high" -> 0; level 0 -> 1)",
         [](Data& d, const std::string&) { EXPECT_EQ(d.heroes()[0].level, 1); }},
        {"hero star past its table's top",
         {{"Hero:1", R"({"id":1,"heroId":"3201","star":7,"level":5,"evolveLevel":10,"heroUpType":1})"}}, "Hero:1",
         "star 7 -> 2",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.heroes()[0].star, 2);
             EXPECT_EQ(d.heroes()[0].level, 5);
         }},
        {"diamonds written as 1e30 saturate", {{"User", R"({"name":"Ann","diamond":1e30,"money":5})"}}, "User",
         "diamond 1e+30 -> 2147483647",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.user().diamond, 2147483647);
             EXPECT_EQ(d.user().money, 5);
         }},
        {"diamonds past 2^63 saturate", {{"User", R"({"name":"Ann","diamond":9223372036854775808})"}}, "User",
         "diamond 9223372036854775808 -> 2147483647",
         [](Data& d, const std::string&) { EXPECT_EQ(d.user().diamond, 2147483647); }},
        {"negative gold is 0", {{"User", R"({"name":"Ann","money":-7,"diamond":3})"}}, "User", "money -7 -> 0",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.user().money, 0);
             EXPECT_EQ(d.user().diamond, 3);
         }},
        {"negative gold past the 32-bit range is 0", {{"User", R"({"name":"Ann","money":-1e30})"}}, "User",
         "money -2147483648 -> 0", [](Data& d, const std::string&) { EXPECT_EQ(d.user().money, 0); }},
        {"a line-up place naming no possible row is left empty",
         {{"User", R"({"name":"Ann","battleLineUp":{"CommonLesson":{"1":1,"2":0}}})"}}, "User",
         "battleLineUp.CommonLesson.2 0 -> -1",
         [](Data& d, const std::string&) {
             EXPECT_EQ(d.user().battleLineUp["CommonLesson"]["1"], 1);
             EXPECT_EQ(d.user().battleLineUp["CommonLesson"]["2"], -1);
         }},
        {"User stored as a number", {{"User", "#5"}}, "User", "is a number",
         [](Data& d, const std::string&) { EXPECT_EQ(d.user().name, ""); }},
        {"negative stack is 0",
         {{"UserThingItem:list", "[1]"}, {"UserThingItem:1", R"({"id":1,"thingId":"1003","number":-3})"}},
         "UserThingItem:1", "number -3 -> 0",
         [](Data& d, const std::string&) {
             ASSERT_EQ(d.userThingItems().count(), 1);
             EXPECT_EQ(d.userThingItems()[0].number, 0);
         }},
        {"a piece worn by no possible hero, past its tops",
         {{"EquipItem:list", "[1]"},
          {"EquipItem:1", R"({"id":1,"equipId":"4001","heroId":-9,"star":5,"level":99})"}},
         "EquipItem:1", "heroId -9 -> 0, star 5 -> 1, level 99 -> 3",
         [](Data& d, const std::string&) {
             ASSERT_EQ(d.equipItems().count(), 1);
             EXPECT_EQ(d.equipItems()[0].heroId, 0);
             EXPECT_EQ(d.equipItems()[0].star, 1);
             EXPECT_EQ(d.equipItems()[0].level, 3);
         }},
        {"an id list with junk, repeats and ids without rows",
         {{"Hero:list", R"(["a",-1,1,1,0])"}, {"Hero:2", heroRow(2)}, {"Hero:3", heroRow(3)}}, "Hero:list",
         "held 4 of 5 entries that name no row",
         [](Data& d, const std::string& p) {
             ASSERT_EQ(d.heroes().count(), 3) << "each hero once, none dropped";
             for (int i = 0; i < 3; ++i) EXPECT_EQ(d.heroes()[i].id, i + 1);
             EXPECT_EQ(d.heroes()[1].level, 5);
             EXPECT_NE(d.heroes().Find(3), nullptr);
             EXPECT_EQ(engine::MainStore().GetString(p + "Hero:list"), "[1,2,3]");
         }},
        {"an id list naming a row that is not there", {{"Hero:list", "[1,7]"}}, "Hero:list",
         "held 1 of 2 entries that name no row",
         [](Data& d, const std::string& p) {
             EXPECT_EQ(d.heroes().count(), 1);
             EXPECT_EQ(engine::MainStore().GetString(p + "Hero:list"), "[1]");
         }},
        {"a row at the top id, which no sequence can follow",
         {{"Hero:list", "[1,2147483647]"}, {"Hero:2147483647", heroRow(2147483647)}}, "Hero:2147483647",
         "has an id out of range; it is row ",
         [](Data& d, const std::string& p) {
             ASSERT_EQ(d.heroes().count(), 2) << "the hero stays in play";
             const std::int32_t id = d.heroes()[1].id;
             EXPECT_GT(id, 1);
             EXPECT_LT(id, 10);
             EXPECT_EQ(d.heroes()[1].level, 5);
             EXPECT_EQ(engine::MainStore().GetString(p + "Hero:list"), "[1," + std::to_string(id) + "]");
             EXPECT_FALSE(engine::MainStore().HasKey(p + "Hero:2147483647"));
             auto next = std::make_shared<data::Hero>();
             EXPECT_EQ(next->id, id + 1) << "the next id follows it";
         }},
        {"a sequence at the top, which wraps the next id", {{"Hero:sequence", "#2147483647"}}, "Hero:sequence",
         "held 2147483647, out of range; set to 1",
         [](Data&, const std::string&) {
             auto next = std::make_shared<data::Hero>();
             EXPECT_GT(next->id, 1);
             EXPECT_LT(next->id, 10);
         }},
        {"a negative row id", {{"Hero:list", "[1,-5]"}, {"Hero:-5", heroRow(-5)}}, "Hero:-5",
         "has an id out of range; it is row ",
         [](Data& d, const std::string&) {
             ASSERT_EQ(d.heroes().count(), 2);
             EXPECT_GT(d.heroes()[1].id, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        Start("Ann");
        const std::string p = "data" + std::to_string(Data::userIdentify) + ":";
        std::string asideText;
        for (const auto& [key, text] : c.stored) {
            if (text.starts_with("#")) {
                Store().SetInt(p + key, std::stoll(text.substr(1)));
            } else {
                Store().SetString(p + key, text);
            }
            if (key == c.asideKey) asideText = text.starts_with("#") ? text.substr(1) : text;
        }
        errors.clear();

        Data& data = Start("Ann");
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
        EXPECT_TRUE(Logged(p + c.asideKey)) << errors[0];
        EXPECT_EQ(Store().GetString("broken:" + p + c.asideKey), asideText);
        EXPECT_NE(errors[0].find("broken:" + p + c.asideKey), std::string::npos) << "the line says where";
        c.loads(data, p);

        errors.clear();
        Start("Ann");
        EXPECT_TRUE(errors.empty()) << errors[0];
        EXPECT_EQ(Store().KeysWithPrefix("broken:").size(), 1u);
    }
}

// An unreadable row keeps its id from new rows, but one under an id out of range must not carry
// the sequence to where the next id wraps.
TEST_F(RepairTest, AnUnreadableRowAtTheTopIdLeavesTheSequenceInRange) {
    Start("Ann");
    const std::string p = "data" + std::to_string(Data::userIdentify);
    Store().SetString(p + ":Hero:list", "[1,2147483647]");
    Store().SetString(p + ":Hero:2147483647", "{cut");
    Data& data = Start("Ann");
    EXPECT_EQ(data.heroes().count(), 1);
    auto hero = std::make_shared<data::Hero>();
    EXPECT_GT(hero->id, 1);
    EXPECT_LT(hero->id, 10);
    EXPECT_EQ(Store().GetString(p + ":Hero:2147483647"), "{cut");
}

// A list of a million ids of which three have rows: three heroes, and one line for the list.
TEST_F(RepairTest, AMillionIdListWithoutRowsIsRebuiltWithOneLine) {
    Data& first = Start("Ann");
    const std::string p = "data" + std::to_string(Data::userIdentify);
    for (int i = 0; i < 2; ++i) first.heroes().Add(std::make_shared<data::Hero>());
    std::string list = "[1,2,3";
    for (int id = 1000; id < 1000 + 999997; ++id) list += "," + std::to_string(id);
    list += "]";
    Store().SetString(p + ":Hero:list", list);
    errors.clear();

    Data& data = Start("Ann");
    EXPECT_EQ(data.heroes().count(), 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("held 999997 of 1000000 entries"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("(0 relisted)"), std::string::npos) << errors[0];
    EXPECT_EQ(Store().GetString(p + ":Hero:list"), "[1,2,3]");
    EXPECT_EQ(Store().GetString("broken:" + p + ":Hero:list").size(), list.size());
}

// A User that is no text at all (a blob, from a hand-edited file) is replaced with a line that
// says it could not be kept; a User stored as a number is in the table above.
TEST_F(RepairTest, AUserStoredAsABlobIsReplacedWithALine) {
    const auto dir = std::filesystem::temp_directory_path() / ("emberline-repair-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto path = dir / "prefs.sqlite";
    std::string error;
    auto file = engine::PrefStore::Open(path, &error);
    ASSERT_TRUE(file) << error;
    engine::SetMainStore(file.get());
    file->SetString("current_user_name", "Ann");
    Data::inst();
    const std::string key = "data" + std::to_string(Data::userIdentify) + ":User";
    Data::Reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE prefs SET value = x'00ff' WHERE key = '" + key + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(file->HasKey(key));
    ASSERT_FALSE(file->Get(key).has_value()) << "neither text nor number";
    errors.clear();

    file->SetString("current_user_name", "Ann");
    Data& data = Data::inst();
    EXPECT_EQ(data.user().name, "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(key), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("blob or null"), std::string::npos) << errors[0];
    EXPECT_TRUE(file->Get(key).has_value()) << "a readable default replaces it";

    Data::Reset();
    engine::SetMainStore(&Store());
    file.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
