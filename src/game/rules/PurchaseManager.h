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
//
// It opens no view: it reports on the bus that a purchase went to the store (PurchaseStarted),
// that the store answered (PurchaseAnswered) and what was credited (ShowGetThings, after the
// credit is on disk); the screens show the loading panel and the reward window for them.
#include <map>
#include <string>

#include "engine/purchase/Purchasing.h"
#include "game/base/ConvertUtils.h"

class PurchaseManager : public engine::purchase::IStoreListener {
public:
    using Json = ConvertUtils::Json;

    static PurchaseManager& inst();
    static void Reset();
    ~PurchaseManager() override;

    void Init();
    bool IsInitialized() const { return controller && extensions; }
    void Purchase(const std::string& productId);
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

    bool initStarted_ = false;
    engine::purchase::PurchaseService* service_ = nullptr;
};
