#pragma once
// The monthly limit on real-money packs, a preference of the device (not of an account), off
// unless the player sets it in the settings window. A purchase that would take this calendar
// month's payments past it is refused before the purchase service is asked.
//
// Amounts are in cents of the packs' own currency, read from their price texts ("$4.99" is
// 499). A month's payments are the paid transactions the service keeps, of every account on the
// device, whose payment falls in the player's local calendar month; one kept before the service
// recorded times falls in no month.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/purchase/Purchasing.h"
#include "game/rules/ActionOutcome.h"

class SpendingLimit {
public:
    static constexpr const char* kKey = "monthly_spending_limit";
    // The choices of the settings button, in whole units of the currency; 0 is off.
    static constexpr int kChoices[] = {0, 10, 20, 50, 100};

    // The stored limit; anything not among the choices (nothing stored, a hand-edited value) is off.
    static int Get();
    // Stores `limit`, one of the choices, as one commit.
    static ActionOutcome Set(int limit);
    // The choice after `limit` on the button: off → 10 → 20 → 50 → 100 → off.
    static int Next(int limit);

    // The amount of a price text in cents: its first number, with up to two decimals after a
    // point or a comma ("$4.99", "4,99 €", "¥6"); nothing when it holds no number.
    static std::optional<std::int64_t> Cents(std::string_view price);
    // `cents` written as `like` writes its amount, whole amounts without decimals: like "$4.99",
    // 1000 gives "$10" and 499 "$4.99".
    static std::string Format(std::int64_t cents, std::string_view like);

    // Cents paid in the local calendar month of `nowUtc` (local time is UTC + `localOffset`).
    // `priceOf` gives the price text of a transaction that kept none (the pack's price now).
    static std::int64_t SpentInMonth(const std::vector<engine::purchase::Transaction>& paid, std::int64_t nowUtc,
                                     std::int64_t localOffset,
                                     const std::function<std::string(const std::string& productId)>& priceOf);

    // Whether a purchase at `price` may go to the service now: the refusal Tips.spendingLimit
    // ({limit}, {spent}) when it would pass the limit. Off, or a price without a number, passes.
    static ActionOutcome Check(std::string_view price, std::int64_t spentCents);
    static constexpr const char* kRefusedFallback =
        "Not bought: this would pass your monthly spending limit of {limit} ({spent} spent this month).";
};
