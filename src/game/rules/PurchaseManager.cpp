/*
 * Registers the diamond packs with the purchase service, starts payments and turns paid
 * transactions into diamonds. Init must run first: it fills _shopDict, keyed by full product id,
 * and hands the products to the service, whose OnInitialized call supplies the controller that
 * purchases need. Paid transactions come back through ProcessPurchase, or through OnPurchaseFailed
 * when the store already holds one. Both lead to CreditOnce, which finds the pack, picks the
 * account, commits diamonds and mark together, and whose result decides whether the store may
 * finish the transaction.
 */
#include "game/rules/PurchaseManager.h"
#include "game/rules/ActionEvents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/BoundedInput.h"
#include "engine/core/Clock.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/StringSource.h"
#include "game/base/LogUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/GameUtils.h"
#include "game/rules/GetThingItem.h"
#include "game/rules/SpendingLimit.h"

namespace {
// A pack's name as the store shows it, in the game's language.
std::string PackTitle(std::int32_t diamonds) {
    const std::string* t = engine::ui::StringSource::Get("sandbox/pack");
    std::string title = t && !t->empty() ? *t : "Pack of {num} diamonds";
    // The 5 is the length of "{num}". With 60 diamonds the default text becomes "Pack of 60
    // diamonds"; a text without the placeholder is used unchanged.
    if (const size_t at = title.find("{num}"); at != std::string::npos) title.replace(at, 5, std::to_string(diamonds));
    return title;
}
using engine::purchase::InitializationFailureReason;
using engine::purchase::Product;
using engine::purchase::PurchaseFailureReason;
using engine::purchase::PurchaseProcessingResult;

std::unique_ptr<PurchaseManager>& Instance() {
    static std::unique_ptr<PurchaseManager> instance;
    return instance;
}

void AddDiamonds(std::int32_t diamonds) {
    data::User& user = Data::inst().user();
    // Kept so that the event reports the real gain: SaturatingAdd may add less than asked, and
    // with no gain nothing is published.
    const std::int32_t before = user.diamond;
    user.diamond = GameUtils::SaturatingAdd(user.diamond, diamonds);
    user.Save();
    // Only the account played: a purchase credited to another account is not this one's gain.
    if (user.diamond > before)
        ActionEvents::Publish({ActionKind::CurrencyEarned, user.diamond - before, std::to_string(GameUtils::DIAMOND)});
}

// The account number a purchase named; 0 for none, or for text that is not one.
std::int32_t AccountNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a positive number that fits. "12a" parses as 12 but stops before the
    // end, so it gives 0, as do "-3" and a number too large for 32 bits.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || value <= 0) return 0;
    return value;
}

// Another account's diamonds, written in its stored User record without loading it; false when
// it has no readable record to add to.
bool AddDiamondsTo(std::int32_t account, std::int32_t diamonds) {
    // A separate object, so the played account's user in memory keeps its own values. No event is
    // published on this path.
    data::User owner;
    if (!BaseOneData::Read(owner, account)) return false;
    owner.diamond = GameUtils::SaturatingAdd(owner.diamond, diamonds);
    owner.Save(account);
    return true;
}
}  // namespace

PurchaseManager& PurchaseManager::inst() {
    auto& instance = Instance();
    // The constructor is private, which std::make_unique could not call.
    if (!instance) instance.reset(new PurchaseManager());
    return *instance;
}

// The next inst() builds a new manager, which needs its own Init before it can sell anything.
void PurchaseManager::Reset() { Instance().reset(); }

PurchaseManager::~PurchaseManager() {
    // Compared with the current service first, so a service that has since been replaced is not
    // called through the old pointer.
    if (service_ && service_ == engine::purchase::MainPurchaseService()) service_->Detach(*this);
}

std::string PurchaseManager::CreditedKey(const std::string& transactionId) { return "purchase_credited:" + transactionId; }

PurchaseManager::Json PurchaseManager::ReadShopData() {
    Json json = engine::ReadSettingJson("Setting/shop_list");
    // Valid JSON of another kind, such as an array, also becomes an empty object, so callers can
    // look up keys without checking.
    return json.is_object() ? json : Json::object();
}

void PurchaseManager::Init() {
    if (initStarted_) return;  // once a run: the shop never initialises it again
    // Set before the outcome is known, so a failed start is not tried again by this instance
    // either.
    initStarted_ = true;
    engine::purchase::ConfigurationBuilder builder;
    LogUtils::D("开始初始化！");
    shopData = ReadShopData();
    // A missing or wrongly typed list becomes an empty array, and the loop below then registers
    // nothing.
    shopList = shopData.contains("shopList") && shopData["shopList"].is_array() ? shopData["shopList"] : Json::array();
    const std::string prefix = GameUtils::GetShopIdPrefix();
    for (const Json& pack : shopList) {
        // The full id is the prefix, a dot and the pack's id. The service gets the same text that
        // keys _shopDict, which is how a delivered product finds its pack again.
        const std::string productId = prefix + "." + ConvertUtils::GetDictStringNotNull("id", pack);
        _shopDict[productId] = pack;
        const std::int32_t diamonds = ConvertUtils::GetDictIntNotNull("diamond", pack);
        builder.AddProduct(productId, engine::purchase::ProductType::Consumable,
                           {PackTitle(diamonds), ConvertUtils::GetDictStringNotNull("price", pack)});
    }
    service_ = engine::purchase::MainPurchaseService();
    if (!service_) {
        // Reported by the manager itself, as there is no service to do it. The controller stays
        // null, so IsInitialized stays false and purchases are refused.
        OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    service_->Initialize(*this, builder);
}

void PurchaseManager::OnInitialized(engine::purchase::IStoreController& c, engine::purchase::IExtensionProvider& e) {
    // Both pointers are needed for IsInitialized to be true; from here on purchases can start.
    controller = &c;
    extensions = &e;
    LogUtils::D("初始化成功！");
}

void PurchaseManager::OnInitializeFailed(InitializationFailureReason reason) {
    LogUtils::D("初始化失败！");
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: LogUtils::D("Billing disabled!"); break;
        case InitializationFailureReason::NoProductsAvailable: LogUtils::D("No products available for purchase!"); break;
        case InitializationFailureReason::AppNotKnown:
            LogUtils::E("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
}

// Repeats the checks of Purchase in the same order, without its log lines. A rule added to one
// belongs in the other too, or a button could offer what Purchase then refuses.
ActionOutcome PurchaseManager::CanPurchase(const std::string& productId) const {
    if (!IsInitialized()) return ActionOutcome::Refused();
    const Product* product = controller->products().WithID(productId);
    if (!product || !product->availableToPurchase) return ActionOutcome::Refused();
    return SpendingLimit::Check(PriceOf(productId), SpentThisMonth());
}

ActionOutcome PurchaseManager::Purchase(const std::string& productId) {
    if (!IsInitialized()) {
        LogUtils::E("购买失败，没有初始化！");
        return ActionOutcome::Refused();
    }
    const Product* product = controller->products().WithID(productId);
    if (!product || !product->availableToPurchase) {
        LogUtils::E("购买失败，没有这个产品ID：" + productId);
        return ActionOutcome::Refused();
    }
    // Stands before PurchaseStarted is sent, so a purchase over the limit does not make the
    // screens wait for an answer that would not come.
    if (ActionOutcome limit = SpendingLimit::Check(PriceOf(productId), SpentThisMonth()); !limit) return limit;
    LogUtils::D("开始购买，产品ID：" + productId);
    // Sent before the service is asked: if the answer came within that call, PurchaseAnswered
    // would otherwise precede it.
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::PurchaseStarted);
    // The account is written on a copy, leaving the controller's own product unchanged. It travels
    // with the purchase and is what CreditedAccount reads on delivery.
    Product asked = *product;
    if (Data::userIdentify != 0) asked.account = std::to_string(Data::userIdentify);
    controller->InitiatePurchase(asked);
    return ActionOutcome::Done();
}

std::vector<engine::purchase::Transaction> PurchaseManager::Transactions() const {
    return service_ ? service_->Transactions() : std::vector<engine::purchase::Transaction>{};
}

std::string PurchaseManager::PriceOf(const std::string& productId) const {
    const auto pack = _shopDict.find(productId);
    return pack == _shopDict.end() ? std::string() : ConvertUtils::GetDictStringNotNull("price", pack->second);
}

std::int64_t PurchaseManager::SpentThisMonth() const {
    const engine::Clock& clock = engine::MainClock();
    // The clock's time is cut to whole seconds. PriceOf goes along as a lookup and answers with an
    // empty text for a product the shop does not have.
    return SpendingLimit::SpentInMonth(Transactions(), static_cast<std::int64_t>(std::floor(clock.NowUtc())),
                                       clock.LocalOffsetSeconds(),
                                       [this](const std::string& productId) { return PriceOf(productId); });
}

void PurchaseManager::CompletePurchase(const Product& product) {
    if (controller) controller->ConfirmPendingPurchase(product);
}

PurchaseManager::Credit PurchaseManager::CreditOnce(const Product& product) {
    auto pack = _shopDict.find(product.definition.id);
    if (pack == _shopDict.end()) {
        LogUtils::E("购买成功，但商店没有这个产品ID，交易保留待处理：" + product.definition.id);
        // Nothing is credited or marked, and the callers leave the transaction with the store.
        return Credit::NotSold;
    }
    engine::PrefStore& store = engine::MainStore();
    if (!product.transactionID.empty() && store.HasKey(CreditedKey(product.transactionID))) {
        // Marked inside the frame's scope but not yet on disk: the store hears "complete" only after.
        return store.CommitNow() ? Credit::AlreadyDone : Credit::Deferred;
    }
    const std::int32_t diamonds = ConvertUtils::GetDictIntNotNull("diamond", pack->second);
    // Opened before the first change of a record, so the diamonds and the mark below reach the
    // disk together.
    ActionCommit commit;
    Data::inst();  // the account played is chosen before anything is credited
    std::int32_t credited = CreditedAccount(product);
    if (credited != Data::userIdentify && !AddDiamondsTo(credited, diamonds)) {
        LogUtils::E("purchase " + product.transactionID + ": the buyer's account " + std::to_string(credited) +
                    " has no readable User record; credited to the account played, " +
                    std::to_string(Data::userIdentify));
        // From here on the mark, the event and the message all follow the account that really
        // received the diamonds.
        credited = Data::userIdentify;
    }
    // Another account's diamonds were already written by AddDiamondsTo in the condition above, so
    // this branch serves the played account only.
    if (credited == Data::userIdentify) {
        AddDiamonds(diamonds);
        ActionEvents::Publish({ActionKind::PackCredited, diamonds});
    }
    // The value records who was credited; the check for a repeated delivery asks only whether the
    // key exists.
    if (!product.transactionID.empty()) store.SetInt(CreditedKey(product.transactionID), credited);
    // Committed here, also what the frame's (or the driver command's) scope holds, before the
    // store hears "complete": a crash in between would lose a paid purchase. If the commit is
    // refused, the diamonds leave memory too, and the store keeps the transaction pending and
    // delivers it again (at the latest at the next start), to be credited then, once.
    if (!commit.CloseOrReport()) return Credit::Deferred;
    CloseLoadingPanel();
    if (credited == Data::userIdentify) {
        ShowDiamonds(diamonds);
    } else {
        // Told, so that the player does not look for them here.
        Params tip;
        const std::string& text = Config::inst().tips.purchaseCreditedTo;
        tip[ParamKey::tips] = text.empty() ? std::string("The {num} diamonds bought by the account {name} went to it.") : text;
        auto vars = std::make_shared<Params>();
        // The tip shows the account's first name, or its number when it has none.
        const std::vector<std::string> names = Data::NamesOf(credited);
        (*vars)["name"] = names.empty() ? std::to_string(credited) : names.front();
        (*vars)["num"] = std::to_string(diamonds);
        tip[ParamKey::varDict] = vars;
        NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowTips, tip);
    }
    return Credit::Done;
}

std::int32_t PurchaseManager::CreditedAccount(const Product& product) {
    const std::int32_t buyer = AccountNumber(product.account);
    // No usable buyer, or the one playing now, needs no lookup. If account 3 plays and the product
    // names "7", the next line returns 7 as long as that account has a name; otherwise 3 is
    // credited.
    if (buyer == 0 || buyer == Data::userIdentify) return Data::userIdentify;
    if (!Data::NamesOf(buyer).empty()) return buyer;
    LogUtils::E("purchase " + product.transactionID + ": the buyer's account " + std::to_string(buyer) +
                " no longer exists; credited to the account played, " + std::to_string(Data::userIdentify));
    return Data::userIdentify;
}

PurchaseProcessingResult PurchaseManager::ProcessPurchase(const Product& product) {
    LogUtils::D("购买成功，收据 ： " + product.receipt);
    CloseLoadingPanel();
    switch (CreditOnce(product)) {
        case Credit::Done:
        // AlreadyDone completes as well: the diamonds were committed at an earlier delivery, and
        // the store only has to be told so.
        case Credit::AlreadyDone: return PurchaseProcessingResult::Complete;
        case Credit::NotSold:
        case Credit::Deferred: break;
    }
    // Pending leaves the paid transaction with the store, to be delivered again, instead of
    // consuming it without diamonds.
    return PurchaseProcessingResult::Pending;
}

void PurchaseManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    // Done for every reason, a cancelled purchase included, since the screens wait for an answer
    // and not for a success.
    CloseLoadingPanel();
    switch (reason) {
        case PurchaseFailureReason::ExistingPurchasePending:
        case PurchaseFailureReason::DuplicateTransaction: {
            // Never a second payment on its own: settle the one the store holds.
            if (!product.hasReceipt) return;
            const Credit c = CreditOnce(product);
            // Unlike ProcessPurchase, this callback returns nothing to the service, so the
            // transaction has to be confirmed by a call. After NotSold or Deferred it is left
            // pending.
            if (c == Credit::Done || c == Credit::AlreadyDone) CompletePurchase(product);
            return;
        }
        case PurchaseFailureReason::PurchasingUnavailable: LogUtils::D("Purchasing Unavailable"); return;
        case PurchaseFailureReason::ProductUnavailable: LogUtils::D("Product Unavailable"); return;
        case PurchaseFailureReason::SignatureInvalid: LogUtils::D("Signature Invalid"); return;
        case PurchaseFailureReason::UserCancelled: LogUtils::D("User Cancelled"); return;
        case PurchaseFailureReason::PaymentDeclined: LogUtils::D("Payment Declined"); return;
        case PurchaseFailureReason::Unknown: LogUtils::D("Unknown"); return;
    }
}

// No transaction stands behind this gift, so no mark is written and each call gives the diamonds
// again. The reward is shown only when the commit succeeded.
void PurchaseManager::GiveFree(const Json& pack) {
    const std::int32_t diamonds = ConvertUtils::GetDictIntNotNull("diamond", pack);
    ActionCommit commit;
    AddDiamonds(diamonds);
    if (commit.CloseOrReport()) ShowDiamonds(diamonds);
}

void PurchaseManager::CloseLoadingPanel() {
    // One delivery can send this twice, first from ProcessPurchase or OnPurchaseFailed and then
    // from CreditOnce, so receivers must cope with a repeat.
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::PurchaseAnswered);
}

void PurchaseManager::ShowDiamonds(std::int32_t diamonds) {
    Params credited;
    // The reward window takes a list of things, so the diamonds go in as a single item under the
    // config's diamond id.
    credited[ParamKey::thingItemList] = std::vector<GetThingItem>{{Config::inst().constant.diamondId, diamonds, "basis"}};
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowGetThings, credited);
}
