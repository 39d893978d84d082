/*
 * Turns price texts into cents, sums a month's payments and decides whether one more purchase fits
 * under the chosen limit. Check does not read the transactions itself: its caller passes the spent
 * amount, which SpentInMonth works out. Both read prices through Cents, so the sum and the new
 * price are in the same unit, with no conversion between currencies. Get and Set keep the choice
 * in the main store, and both accept only values from kChoices.
 */
#include "game/rules/SpendingLimit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/store/PrefStore.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/rules/ActionCommit.h"

namespace {
// A month of the local calendar, as a number that grows by one a month.
std::int64_t MonthOf(std::int64_t utc, std::int64_t localOffset) {
    using namespace std::chrono;
    // The offset is added before rounding down to days, so the date is the local one. A payment at
    // 23:30 UTC on the last day of a month belongs to the next month for a player at +1 hour.
    const year_month_day ymd{floor<days>(sys_seconds{seconds{utc + localOffset}})};
    // December 2024 gives 2024 * 12 + 12 = 24300 and January 2025 gives 24301, so no two months
    // share a number.
    return static_cast<std::int64_t>(static_cast<int>(ymd.year())) * 12 + static_cast<unsigned>(ymd.month());
}
}  // namespace

int SpendingLimit::Get() {
    if (!engine::HasMainStore()) return 0;
    const int stored = engine::MainStore().GetInt(kKey, 0);
    return std::find(std::begin(kChoices), std::end(kChoices), stored) != std::end(kChoices) ? stored : 0;
}

ActionOutcome SpendingLimit::Set(int limit) {
    if (std::find(std::begin(kChoices), std::end(kChoices), limit) == std::end(kChoices)) return ActionOutcome::Refused();
    // Opened before the write, so that the stored value belongs to this commit.
    ActionCommit commit;
    engine::MainStore().SetInt(kKey, limit);
    return commit.Finish(ActionOutcome::Done());
}

int SpendingLimit::Next(int limit) {
    const auto* at = std::find(std::begin(kChoices), std::end(kChoices), limit);
    // The first test must come first, since at + 1 may not be formed from the end. An unknown
    // value and the last choice both lead back to the first.
    if (at == std::end(kChoices) || at + 1 == std::end(kChoices)) return kChoices[0];
    return *(at + 1);
}

std::optional<std::int64_t> SpendingLimit::Cents(std::string_view price) {
    size_t i = 0;
    while (i < price.size() && (price[i] < '0' || price[i] > '9')) ++i;
    // No number is kept apart from an amount of 0: Check lets such a price pass, and SpentInMonth
    // adds nothing for it.
    if (i == price.size()) return std::nullopt;
    std::int64_t whole = 0;
    // Digit groups ("1,299.00") are not a pack price we sell; a long run of digits is capped.
    for (; i < price.size() && price[i] >= '0' && price[i] <= '9'; ++i)
        whole = std::min<std::int64_t>(whole * 10 + (price[i] - '0'), std::numeric_limits<std::int32_t>::max());
    std::int64_t cents = 0;
    // The separator counts only with a digit right behind it. "4.5" gives 400 + 50 = 450, "5."
    // gives 500, and a third decimal is ignored, so "4.999" gives 499.
    if (i + 1 < price.size() && (price[i] == '.' || price[i] == ',') && price[i + 1] >= '0' && price[i + 1] <= '9') {
        cents = (price[i + 1] - '0') * 10;
        if (i + 2 < price.size() && price[i + 2] >= '0' && price[i + 2] <= '9') cents += price[i + 2] - '0';
    }
    // The cap on the whole part keeps this product well inside 64 bits.
    return whole * 100 + cents;
}

// Splits `like` into the text before its amount, the amount and the text after it, then swaps the
// amount: 1250 like "4,99 €" gives "12,50 €".
std::string SpendingLimit::Format(std::int64_t cents, std::string_view like) {
    size_t start = 0;
    while (start < like.size() && (like[start] < '0' || like[start] > '9')) ++start;
    size_t end = start;
    while (end < like.size() && ((like[end] >= '0' && like[end] <= '9') || like[end] == '.' || like[end] == ',')) ++end;
    const bool comma = like.substr(start, end - start).find(',') != std::string_view::npos;
    char amount[32];
    if (cents % 100 == 0)
        std::snprintf(amount, sizeof amount, "%lld", static_cast<long long>(cents / 100));
    else
        std::snprintf(amount, sizeof amount, "%lld%c%02lld", static_cast<long long>(cents / 100), comma ? ',' : '.',
                      static_cast<long long>(cents % 100));
    if (start == like.size()) return amount;  // no amount to copy the currency from
    return std::string(like.substr(0, start)) + amount + std::string(like.substr(end));
}

std::int64_t SpendingLimit::SpentInMonth(const std::vector<engine::purchase::Transaction>& paid, std::int64_t nowUtc,
                                         std::int64_t localOffset,
                                         const std::function<std::string(const std::string&)>& priceOf) {
    const std::int64_t month = MonthOf(nowUtc, localOffset);
    std::int64_t spent = 0;
    for (const auto& tx : paid) {
        // One offset serves both sides, so a payment and the present moment are placed in the same
        // calendar.
        if (tx.paidAt <= 0 || MonthOf(tx.paidAt, localOffset) != month) continue;
        // An empty priceOf is not called; the price then stays empty and counts as 0.
        const std::string price = tx.price.empty() && priceOf ? priceOf(tx.productId) : tx.price;
        spent += Cents(price).value_or(0);
    }
    return spent;
}

ActionOutcome SpendingLimit::Check(std::string_view price, std::int64_t spentCents) {
    const int limit = Get();
    const auto cents = Cents(price);
    if (limit == 0 || !cents) return ActionOutcome::Done();
    const std::int64_t limitCents = static_cast<std::int64_t>(limit) * 100;
    // Reaching the limit exactly is allowed: with a limit of 10 and a price of "$4.99", 501 spent
    // makes 1000 and passes, while 502 makes 1001 and is refused.
    if (spentCents + *cents <= limitCents) return ActionOutcome::Done();
    auto vars = std::make_shared<Params>();
    (*vars)["limit"] = Format(limitCents, price);
    (*vars)["spent"] = Format(spentCents, price);
    // Never a silent refusal, even with tables that lack the text.
    const std::string& tip = Config::inst().tips.spendingLimit;
    return ActionOutcome::Refused(tip.empty() ? kRefusedFallback : tip, vars);
}
