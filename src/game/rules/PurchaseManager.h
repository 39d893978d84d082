#pragma once
// The shop's side of the in-app purchase service: registers the diamond packs of
// "Setting/shop_list" as consumable products, starts purchases and credits what the store
// says was paid.
//
// Money is never lost and never credited twice:
//   1. A pack's diamonds and the mark that its transaction was credited are one commit.
//   2. A transaction delivered again (the program died before the store heard "complete") is
//      only finished when its mark is there, and credited when it is not.
//   3. A transaction the shop cannot credit (a product id it does not sell) stays pending at
//      the store, never consumed.
//   4. A purchase refused as pending or duplicate never starts a second payment: the pending
//      transaction is credited (if paid) and confirmed, and the player may buy again.
//   5. A pack belongs to its buyer. A purchase names the account played when it starts, and
//      every delivery of it (at once, held until the next start, or delivered again at a start)
//      credits that account, whoever plays then: another account's User record is written in
//      the store, in the same commit as the mark, and the played account's data in memory is
//      not touched. A buyer that no longer exists, or a transaction that names none (bought by
//      an earlier build), credits the account played, the first with one log line.
//   6. With a monthly spending limit set (SpendingLimit), a purchase that would pass it is
//      refused before the service is asked.
//
// It opens no view: it reports on the bus that a purchase went to the store (PurchaseStarted),
// that the store answered (PurchaseAnswered) and what was credited (ShowGetThings, after the
// credit is on disk); the screens show the loading panel and the reward window for them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/purchase/Purchasing.h"
#include "game/base/ConvertUtils.h"
#include "game/rules/ActionOutcome.h"

class PurchaseManager : public engine::purchase::IStoreListener {
public:
    using Json = ConvertUtils::Json;

    static PurchaseManager& inst();
    static void Reset();
    ~PurchaseManager() override;

    void Init();
    bool IsInitialized() const { return controller && extensions; }
    // Starts a purchase of the product for the account played. Refused without a word when the
    // service is not ready or does not sell it (an error line), and with Tips.spendingLimit when
    // it would pass the monthly limit; the service is asked only when it is done.
    ActionOutcome Purchase(const std::string& productId);
    // The same checks, acting on nothing.
    ActionOutcome CanPurchase(const std::string& productId) const;
    // Every paid transaction the service knows of, oldest first; none without a service.
    std::vector<engine::purchase::Transaction> Transactions() const;
    // The price text of a product of the shop now; empty for one it does not sell.
    std::string PriceOf(const std::string& productId) const;
    // Cents paid for packs this local calendar month, on every account of the device.
    std::int64_t SpentThisMonth() const;
    void CompletePurchase(const engine::purchase::Product& product);

    void OnInitialized(engine::purchase::IStoreController& c, engine::purchase::IExtensionProvider& e) override;
    void OnInitializeFailed(engine::purchase::InitializationFailureReason reason) override;
    engine::purchase::PurchaseProcessingResult ProcessPurchase(const engine::purchase::Product& product) override;
    void OnPurchaseFailed(const engine::purchase::Product& product,
                          engine::purchase::PurchaseFailureReason reason) override;

    // The free mode ("openShop" false): the pack's diamonds at once, reported as ShowGetThings.
    static void GiveFree(const Json& pack);
    // "Setting/shop_list" as JSON (an empty object when missing or unreadable).
    static Json ReadShopData();
    // The store key that marks a transaction as credited.
    static std::string CreditedKey(const std::string& transactionId);

    engine::purchase::IStoreController* controller = nullptr;
    engine::purchase::IExtensionProvider* extensions = nullptr;
    Json shopData;
    Json shopList;
    std::map<std::string, Json> _shopDict;

private:
    PurchaseManager() = default;
    enum class Credit { Done, AlreadyDone, NotSold, Deferred };
    // Credits a paid transaction once; says whether the store may consume it.
    Credit CreditOnce(const engine::purchase::Product& product);
    static void CloseLoadingPanel();
    static void ShowDiamonds(std::int32_t diamonds);
    // Which account a delivery credits: its buyer when that account exists, else the one played.
    static std::int32_t CreditedAccount(const engine::purchase::Product& product);

    bool initStarted_ = false;
    engine::purchase::PurchaseService* service_ = nullptr;
};
