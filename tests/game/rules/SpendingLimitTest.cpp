// What a price text is worth, how an amount is written back in its currency, and which
// payments fall in the player's month.
#include "game/rules/SpendingLimit.h"

#include <gtest/gtest.h>

namespace {

TEST(SpendingLimit, PricesAreReadAndWrittenInTheirOwnCurrency) {
    const struct {
        const char* price;
        std::optional<std::int64_t> cents;
    } prices[] = {{"$4.99", 499}, {"4,99 €", 499}, {"¥6", 600}, {"$0.5", 50}, {"US$ 19.99", 1999}, {"free", std::nullopt},
                  {"", std::nullopt}};
    for (const auto& p : prices) EXPECT_EQ(SpendingLimit::Cents(p.price), p.cents) << p.price;
    EXPECT_EQ(SpendingLimit::Format(1000, "$4.99"), "$10");
    EXPECT_EQ(SpendingLimit::Format(998, "$4.99"), "$9.98");
    EXPECT_EQ(SpendingLimit::Format(1050, "4,99 €"), "10,50 €");
    EXPECT_EQ(SpendingLimit::Format(0, "¥6"), "¥0");
}

TEST(SpendingLimit, TheMonthIsThePlayersLocalCalendarMonth) {
    using engine::purchase::Transaction;
    constexpr std::int64_t kFeb1Utc = 1769904000;  // 2026-02-01 00:00 UTC
    const std::vector<Transaction> paid = {
        {"a", "p", "1", "$1.00", kFeb1Utc - 1800, true},   // 31 January 23:30 UTC
        {"b", "p", "1", "$2.00", kFeb1Utc + 1800, false},  // held, paid all the same
        {"c", "p", "1", "", kFeb1Utc + 60, true},          // no price kept: the pack's now
        {"d", "p", "1", "$8.00", 0, true},                 // no time kept: in no month
    };
    const auto priceNow = [](const std::string&) { return std::string("$4.00"); };
    EXPECT_EQ(SpendingLimit::SpentInMonth(paid, kFeb1Utc + 3600, 0, priceNow), 600);
    // An hour east of UTC, 23:30 UTC on the 31st is already February.
    EXPECT_EQ(SpendingLimit::SpentInMonth(paid, kFeb1Utc + 3600, 3600, priceNow), 700);
    EXPECT_EQ(SpendingLimit::SpentInMonth(paid, kFeb1Utc - 3600, 0, priceNow), 100);
}

}  // namespace
