/*
 * Pins down the edge cases of the text helpers: trimming, number parsing and splitting. The
 * parsers give nullopt rather than a partial value, and the two ways of splitting differ in
 * whether empty parts survive.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Text.h"

using engine::text::ParseFloat;
using engine::text::ParseInt;
using engine::text::Split;
using engine::text::SplitNonEmpty;
using engine::text::Trim;

TEST(Text, TrimTakesBlanksAndNulsFromBothEndsOnly) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    // The length is passed because a string made from the literal alone would stop at the NUL.
    EXPECT_EQ(Trim(std::string("x\0", 2)), "x");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Text, ParseIntReadsOnlyWholeNumbersIn32Bits) {
    // 2147483648 is one above the largest 32-bit value. "+-3" shows that accepting a plus must not
    // let a second sign through.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"12", 12},          {" 12 ", 12},     {"+7", 7},         {"-3", -3},
        {"", std::nullopt},  {"+", std::nullopt}, {"+-3", std::nullopt}, {"12a", std::nullopt},
        {"1.5", std::nullopt}, {"2147483648", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(Text, ParseFloatRefusesWhatWouldPoisonASum) {
    EXPECT_EQ(ParseFloat(" 0.5 "), 0.5f);
    EXPECT_EQ(ParseFloat("+1e2"), 100.0f);
    // An infinity or NaN would carry through later additions, so both are refused although they
    // are valid floats.
    EXPECT_EQ(ParseFloat("inf"), std::nullopt);
    EXPECT_EQ(ParseFloat("nan"), std::nullopt);
    EXPECT_EQ(ParseFloat("3x"), std::nullopt);
}

TEST(Text, SplitKeepsPositionsAndSplitNonEmptyDropsTheGaps) {
    // The empty middle part stays, so "3" keeps index 2.
    EXPECT_EQ(Split(" 1 ,,3"), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(Split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(Split("2026-3-7", '-'), (std::vector<std::string>{"2026", "3", "7"}));
    EXPECT_EQ(SplitNonEmpty("1001, 1002,"), (std::vector<std::string>{"1001", "1002"}));
    EXPECT_TRUE(SplitNonEmpty(" , ").empty());
}
