/*
 * Holds ConfigJson::Parse against the JSON library's own parser: valid texts must give equal trees
 * and no error, invalid ones a null tree and a reason. Members written twice are tested
 * separately, for small and large objects.
 */
#include "game/config/ConfigJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = ConfigJson::Json;

// An object of n members "k0".."k{n-1}", with k1 written again at the end.
std::string WithRepeat(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    return text + "\"k1\": \"again\"}";
}

TEST(ConfigJsonTest, BuildsTheSameTreeAsTheLibraryParser) {
    // 18446744073709551615 is the largest unsigned 64-bit number and would not fit a signed one.
    for (const std::string& text : {std::string(R"({"b": 1, "a": [true, null, 1.5, -2, "x", {"c": {}}], "e": []})"),
                                    std::string("[1, [2, [3]], {\"z\": 0, \"y\": 1}]"), std::string("\"top\""),
                                    std::string("18446744073709551615"), WithRepeat(3), WithRepeat(100)}) {
        std::string error;
        const Json ours = ConfigJson::Parse(text, &error);
        EXPECT_EQ(ours, Json::parse(text)) << text;
        EXPECT_EQ(error, "");
    }
}

TEST(ConfigJsonTest, RepeatedMemberKeepsItsPlaceAndTakesTheLastValue) {
    for (int n : {3, 100}) {
        const Json tree = ConfigJson::Parse(WithRepeat(n));
        ASSERT_EQ(tree.size(), static_cast<std::size_t>(n));
        // The second member is read by position: "k1" must stay there with the value "again", and
        // not move to the end where it was repeated.
        EXPECT_EQ(std::next(tree.begin())->get<std::string>(), "again");
        EXPECT_EQ(std::next(tree.begin()).key(), "k1");
    }
}

TEST(ConfigJsonTest, InvalidTextGivesNullAndTheReason) {
    for (const char* text : {"", "{", "{\"a\": }", "[1,]", "{} trailing", "{\"a\" 1}"}) {
        std::string error;
        EXPECT_TRUE(ConfigJson::Parse(text, &error).is_null()) << text;
        EXPECT_NE(error, "") << text;
    }
}

}  // namespace
