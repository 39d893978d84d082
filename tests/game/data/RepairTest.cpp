#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
    for (const std::string& key : {p + ":Hero:2", p + ":Hero:3", p + ":Hero:4", p + ":Hero:list",
                                  p + ":EquipItem:list", p + ":MarketInfo"})
        EXPECT_TRUE(Logged(key)) << key;
    EXPECT_EQ(errors.size(), 6u);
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
