/*
 * Checks Params, a string-keyed bag of mixed values read through typed getters. A getter gives its
 * type's default when the key is missing, the value is absent or the stored type does not fit, so
 * callers need no check first. The tests go from missing keys through plain round trips to the
 * special cases: enumerations, absent values, objects made on demand and nested Params.
 */
#include "game/base/Params.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The gap between 0 and 4 makes the number itself count: reading back a position in the list
// instead of the value would fail.
enum class Kind { None = 0, Fourth = 4, Fifth = 5 };

struct Thing {
    // A value other than zero shows that the not-null getter really constructed a Thing.
    int n = 3;
};

TEST(ParamsTest, MissingKeysGiveDefaults) {
    const Params p;
    EXPECT_EQ(p.GetString("k"), "");
    EXPECT_EQ(p.GetInt("k"), 0);
    EXPECT_EQ(p.GetShort("k"), 0);
    EXPECT_EQ(p.GetLong("k"), 0);
    EXPECT_EQ(p.GetFloat("k"), 0.0f);
    EXPECT_FALSE(p.GetBool("k"));
    EXPECT_TRUE(p.GetObject("k").IsAbsent());
    EXPECT_EQ(p.GetObject<Kind>("k"), Kind::None);
    EXPECT_EQ(p.GetObject<std::shared_ptr<Thing>>("k"), nullptr);
    EXPECT_FALSE(p.GetAction("k"));
    EXPECT_FALSE(p.Contains("k"));
}

TEST(ParamsTest, StoredValuesReadBackThroughTheirGetter) {
    Params p;
    p["text"] = "3";
    p["int"] = 42;
    p["short"] = std::int16_t{7};
    p["long"] = std::int64_t{9000000000};
    p["float"] = 1.5f;
    p["bool"] = true;
    p["list"] = std::vector<int>{1, 2};
    int called = 0;
    // Captures called by reference, so the count proves that the action read back runs the stored
    // body.
    p["okAction"] = [&called] { ++called; };

    EXPECT_EQ(p.GetString("text"), "3");
    EXPECT_EQ(p.GetInt("int"), 42);
    EXPECT_EQ(p.GetShort("short"), 7);
    EXPECT_EQ(p.GetLong("long"), 9000000000);
    EXPECT_EQ(p.GetFloat("float"), 1.5f);
    EXPECT_TRUE(p.GetBool("bool"));
    EXPECT_EQ(p.GetObject<std::vector<int>>("list"), (std::vector<int>{1, 2}));
    auto action = p.GetAction("okAction");
    ASSERT_TRUE(action);
    action();
    EXPECT_EQ(called, 1);
}

TEST(ParamsTest, SettingAPresentKeyReplacesItsValue) {
    Params p{{"heroId", 12}};
    // Replaces an int with a string under the same key: the value's type may change while the
    // count stays 1.
    p["heroId"] = "1001";
    EXPECT_EQ(p.GetString("heroId"), "1001");
    EXPECT_EQ(p.Count(), 1u);
}

TEST(ParamsTest, EnumerationIsReadAsItsNumberOrAsItsType) {
    Params p{{"battleType", Kind::Fifth}, {"fromInt", 4}};
    EXPECT_EQ(p.GetInt("battleType"), 5);
    EXPECT_EQ(p.GetObject<Kind>("battleType"), Kind::Fifth);
    // The conversion works both ways: a plain 4 reads as Kind::Fourth, just as Kind::Fifth reads
    // as 5 above.
    EXPECT_EQ(p.GetObject<Kind>("fromInt"), Kind::Fourth);
}

TEST(ParamsTest, AbsentValueIsPresentButReadsAsDefault) {
    Params p;
    // Storing null is not the same as leaving the key out: Contains says true, although the
    // getters answer as for a missing key.
    p["tips"] = nullptr;
    p["obj"] = std::shared_ptr<Thing>();
    EXPECT_TRUE(p.Contains("tips"));
    EXPECT_EQ(p.GetString("tips"), "");
    EXPECT_EQ(p.GetInt("tips"), 0);
    EXPECT_TRUE(p.GetObject("tips").IsAbsent());
    // A stored absent value stays absent, even for the not-null getter.
    EXPECT_EQ(p.GetObjectNotNull<std::shared_ptr<Thing>>("obj"), nullptr);
    EXPECT_EQ(p.GetObjectNotNull<std::shared_ptr<Thing>>("tips"), nullptr);
}

TEST(ParamsTest, NotNullGetterMakesAFreshObjectForAMissingKey) {
    const Params p;
    // p is const, so the new object is handed to the caller and not stored under the key.
    auto thing = p.GetObjectNotNull<std::shared_ptr<Thing>>("k");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->n, 3);
    EXPECT_TRUE(p.GetObjectNotNull<std::vector<int>>("k").empty());
    EXPECT_NE(p.GetObjectNotNull<std::shared_ptr<Params>>("varDict"), nullptr);
}

TEST(ParamsTest, NestedParamsAreShared) {
    Params p;
    p["varDict"] = Params{{"diamond", 20}, {"itemName", "Gold"}};
    // A Params stored by value can be read as a shared pointer or, as below, as a value.
    auto vars = p.GetObject<std::shared_ptr<Params>>("varDict");
    ASSERT_NE(vars, nullptr);
    EXPECT_EQ(vars->GetInt("diamond"), 20);
    EXPECT_EQ(p.GetObject<Params>("varDict").GetString("itemName"), "Gold");
}

TEST(ParamsTest, WrongTypeGivesTheGettersDefault) {
    Params p{{"text", "abc"}, {"int", 3}};
    // Nothing is parsed or converted here: "abc" gives 0, and the int 3 gives neither "3" nor
    // 3.0f.
    EXPECT_EQ(p.GetInt("text"), 0);
    EXPECT_EQ(p.GetString("int"), "");
    EXPECT_EQ(p.GetFloat("int"), 0.0f);
}

}  // namespace
