/*
 * Checks how loosely typed JSON values are read as numbers, booleans and text. The nullable
 * readers return an empty optional for a value they cannot read, while the NotNull ones return
 * zero, false or empty text and log a line. The parameterised tests run both forms on the same key
 * of one shared document, and a later test listens to the log to pin down which calls write to it.
 */
#include "game/base/ConvertUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/base/LogUtils.h"

namespace {

using Json = ConvertUtils::Json;

// Parsed once, on first use, and only read afterwards. The key "nul" holds a JSON null, while
// "missing", used in the cases below, is not in the document at all.
const Json& Data() {
    static const Json data = Json::parse(R"({
        "int": 12, "str": "12", "half": 12.5, "empty": "", "nul": null, "t": true, "T": "TRUE",
        "F": "False", "f": 1.5, "fs": "1.5", "whole": 12.0, "neg": "-3", "space": " 7 ",
        "big": 9999999999, "word": "abc", "obj": {"a": 1}, "plus": "+4", "inf": "inf"
    })");
    return data;
}

// An empty expected value means the key cannot be read as an integer.
struct IntCase {
    const char* key;
    std::optional<std::int32_t> expected;
};

class IntReaderTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntReaderTest, ReadsThroughTheTextForm) {
    const auto& c = GetParam();
    EXPECT_EQ(ConvertUtils::GetDictInt(c.key, Data()), c.expected) << c.key;
    // The NotNull form folds an unreadable value into 0, so only the nullable form can tell it
    // from a real zero.
    EXPECT_EQ(ConvertUtils::GetDictIntNotNull(c.key, Data()), c.expected.value_or(0)) << c.key;
}

// A whole number passes in several spellings: 12, "12", 12.0, " 7 " and "+4". A fraction such as
// 12.5 is not cut down, and 9999999999 is above the 32-bit maximum of 2147483647, so both give no
// value.
INSTANTIATE_TEST_SUITE_P(Cases, IntReaderTest,
                         ::testing::Values(IntCase{"int", 12}, IntCase{"str", 12}, IntCase{"whole", 12},
                                           IntCase{"neg", -3}, IntCase{"space", 7}, IntCase{"plus", 4},
                                           IntCase{"half", std::nullopt}, IntCase{"empty", std::nullopt},
                                           IntCase{"nul", std::nullopt}, IntCase{"missing", std::nullopt},
                                           IntCase{"t", std::nullopt}, IntCase{"big", std::nullopt},
                                           IntCase{"word", std::nullopt}, IntCase{"obj", std::nullopt}));

struct FloatCase {
    const char* key;
    std::optional<float> expected;
};

class FloatReaderTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatReaderTest, ReadsThroughTheTextForm) {
    const auto& c = GetParam();
    EXPECT_EQ(ConvertUtils::GetDictFloat(c.key, Data()), c.expected) << c.key;
    EXPECT_EQ(ConvertUtils::GetDictFloatNotNull(c.key, Data()), c.expected.value_or(0.0f)) << c.key;
}

// The text "inf" is refused even though common float parsers accept it, and true does not count as
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, FloatReaderTest,
                         ::testing::Values(FloatCase{"f", 1.5f}, FloatCase{"fs", 1.5f}, FloatCase{"int", 12.0f},
                                           FloatCase{"half", 12.5f}, FloatCase{"neg", -3.0f},
                                           FloatCase{"word", std::nullopt}, FloatCase{"nul", std::nullopt},
                                           FloatCase{"t", std::nullopt}, FloatCase{"empty", std::nullopt},
                                           FloatCase{"inf", std::nullopt}, FloatCase{"missing", std::nullopt}));

// Only true itself or its text in any letter case gives true. The number 12 does not, although it
// is not zero.
TEST(ConvertUtilsTest, BooleansParseInAnyLetterCase) {
    const std::vector<std::pair<const char*, bool>> cases{{"t", true},    {"T", true},      {"F", false},
                                                          {"int", false}, {"word", false}, {"missing", false}};
    for (const auto& [key, expected] : cases) EXPECT_EQ(ConvertUtils::GetDictBoolNotNull(key, Data()), expected) << key;
}

// The text form drops the empty fraction of 12.0 and spells true as "True". Null, a missing key
// and an object all become empty text.
TEST(ConvertUtilsTest, TextFormOfEveryKindOfValue) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"int", "12"},   {"half", "12.5"}, {"whole", "12"}, {"t", "True"},   {"str", "12"},
        {"empty", ""},   {"nul", ""},      {"missing", ""}, {"obj", ""}};
    for (const auto& [key, expected] : cases) EXPECT_EQ(ConvertUtils::GetDictStringNotNull(key, Data()), expected) << key;
    EXPECT_EQ(ConvertUtils::GetDictString("nul", Data()), std::nullopt);
    EXPECT_EQ(ConvertUtils::GetDictString("missing", Data()), std::nullopt);
    // The nullable reader keeps an empty string that is present apart from a null or missing key.
    EXPECT_EQ(ConvertUtils::GetDictString("empty", Data()), std::optional<std::string>(""));
}

TEST(ConvertUtilsTest, OverlayTextWinsWhenReadable) {
    const Json base = Json::parse(R"({"name": "Base", "gone": null})");
    const Json overlay = Json::parse(R"({"name": "Overlay", "nulled": null})");
    const Json nulled = Json::parse(R"({"name": null})");
    EXPECT_EQ(ConvertUtils::GetDictStringNotNullI18N("name", &base, &overlay), "Overlay");
    // A null in the overlay does not hide the base text.
    EXPECT_EQ(ConvertUtils::GetDictStringNotNullI18N("name", &base, &nulled), "Base");
    EXPECT_EQ(ConvertUtils::GetDictStringNotNullI18N("name", &base, nullptr), "Base");
    // The overlay lacks this key and the base holds null, so neither has a text to give.
    EXPECT_EQ(ConvertUtils::GetDictStringNotNullI18N("gone", &base, &overlay), "");
    EXPECT_EQ(ConvertUtils::GetDictStringNotNullI18N("name", nullptr, &overlay), "Overlay");
    EXPECT_EQ(ConvertUtils::GetDictStringNotNullI18N("name", nullptr, &nulled), "");
}

TEST(ConvertUtilsTest, ArrayElementsReadAsFloats) {
    const Json arr = Json::parse(R"([0.5, "2", null, "x"])");
    // Index 4 is one past the end and -1 lies before the start; both read as 0, like the null and
    // the word.
    const std::vector<std::pair<int, float>> cases{{0, 0.5f}, {1, 2.0f}, {2, 0.0f}, {3, 0.0f}, {4, 0.0f}, {-1, 0.0f}};
    for (const auto& [index, expected] : cases) EXPECT_EQ(ConvertUtils::GetArrayFloatNotNull(index, arr), expected) << index;
    // An object in place of an array also reads as 0.
    EXPECT_EQ(ConvertUtils::GetArrayFloatNotNull(0, Data()), 0.0f);
}

TEST(ConvertUtilsTest, UnreadableValuesLogOneLineNamingReaderAndKey) {
    std::vector<std::string> lines;
    // The listener writes to a local vector, so it has to be removed before the test ends. Each
    // line arrives as a view and is stored as a copy.
    LogUtils::SetListener([&](LogUtils::Kind, std::string_view line) { lines.emplace_back(line); });
    const Json base = Json::parse(R"({"name": null})");
    const Json overlay = Json::parse(R"({"other": 1})");
    const Json arr = Json::parse("[1]");

    ConvertUtils::GetDictIntNotNull("int", Data());  // readable: no line
    ConvertUtils::GetDictInt("nul", Data());         // the nullable readers are silent
    ConvertUtils::GetDictIntNotNull("nul", nullptr); // no JSON value given: no line
    ConvertUtils::GetDictIntNotNull("half", Data());
    ConvertUtils::GetDictFloatNotNull("missing", Data());
    ConvertUtils::GetDictStringNotNull("nul", Data());
    ConvertUtils::GetDictBoolNotNull("word", Data());
    // The name is null in the base and absent from the overlay, so both sources fail, yet only one
    // line is logged.
    ConvertUtils::GetDictStringNotNullI18N("name", &base, &overlay);
    ConvertUtils::GetArrayFloatNotNull(3, arr);
    LogUtils::SetListener(nullptr);

    // In the order of the calls above. The logged reader name ends in "I18n", unlike the method's
    // "I18N".
    const std::vector<std::string> prefixes{"GetDictIntNotNull:half,", "GetDictFloatNotNull:missing,",
                                            "GetDictStringNotNull:nul,", "GetDictBoolNotNull:word,",
                                            "GetDictStringNotNullI18n:name,", "GetArrayFloatNotNull:3,"};
    // Fatal, because the loop indexes both vectors with one counter.
    ASSERT_EQ(lines.size(), prefixes.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the line begins with the prefix.
        EXPECT_EQ(lines[i].rfind(prefixes[i], 0), 0u) << lines[i];
        EXPECT_GT(lines[i].size(), prefixes[i].size()) << "no error message: " << lines[i];
    }
}

TEST(ConvertUtilsTest, ClampOrdersAnyType) {
    EXPECT_EQ(ConvertUtils::Clamp(5, 0, 2), 2);
    EXPECT_EQ(ConvertUtils::Clamp(-1, 0, 2), 0);
    EXPECT_EQ(ConvertUtils::Clamp(1.5f, 0.0f, 2.0f), 1.5f);
    // Clamp works on strings too: "b" sorts before the lower bound "c", so the bound is returned.
    EXPECT_EQ(ConvertUtils::Clamp(std::string("b"), std::string("c"), std::string("d")), "c");
}

}  // namespace
