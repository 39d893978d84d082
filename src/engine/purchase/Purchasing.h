#pragma once
// The in-app purchase service as the game sees it, shaped like the stores' own listener
// protocol so that a phone build can put the platform's billing behind the same calls:
//
//   1. The game builds a configuration of consumable products by id and initialises the
//      service with a listener.
//   2. The service answers OnInitialized (a controller and an extension provider) or
//      OnInitializeFailed with a reason.
//   3. The game starts a purchase through the controller; the service answers ProcessPurchase
//      (paid) or OnPurchaseFailed with a reason.
//   4. ProcessPurchase's answer says whether the game has finished with the transaction:
//      Complete consumes it; Pending keeps it, and the service delivers it again at the next
//      initialisation until the game confirms it (ConfirmPendingPurchase).
//   5. The product a purchase is started with may name the game's account that buys it
//      (Product::account); the service keeps it with the transaction and gives it back with
//      every delivery of that transaction, whoever plays when it comes.
//
// Every call-back arrives on the main thread, from Poll(), once a frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::purchase {

enum class ProductType { Consumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class PurchaseProcessingResult { Complete, Pending };

// What a store shows of a product; only the sandbox's own dialog uses it.
struct ProductMetadata {
    std::string title;
    std::string price;
};

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set when the product stands for a paid transaction (a delivery or a pending one).
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionID;
    // The buyer's account as the game named it when it started the purchase (an opaque text,
    // as the platforms' account tokens are); empty when it named none, as earlier builds did.
    std::string account;
};

// A paid transaction as the service keeps it: the player's purchase history and what was
// spent in a month come from these.
struct Transaction {
    std::string id;
    std::string productId;
    std::string account;  // as Product::account; empty when none was kept
    std::string price;    // the price text shown when it was bought; empty when none was kept
    int64_t paidAt = 0;   // seconds since the epoch (UTC) of the payment; 0 when none was kept
    bool finished = false;  // the game confirmed it; else paid and still held or being delivered
};

class ProductCollection {
public:
    const Product* WithID(const std::string& id) const;
    const std::vector<Product>& all() const { return products_; }
    void Add(Product p) { products_.push_back(std::move(p)); }

private:
    std::vector<Product> products_;
};

class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type, ProductMetadata metadata = {});
    const std::vector<Product>& products() const { return products_; }

private:
    std::vector<Product> products_;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const ProductCollection& products() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void InitiatePurchase(const Product& product) = 0;
    // The game has finished with the product's pending transaction: consume it.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// Store-specific extensions; the sandbox has none.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Answers through the listener on a later Poll. A second call replaces the listener.
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
    // The listener is going away: nothing more is delivered to it.
    virtual void Detach(IStoreListener& listener) = 0;
    // Delivers what is due; called once a frame by the main loop.
    virtual void Poll() = 0;
    // Every paid transaction the service knows of, oldest first.
    virtual std::vector<Transaction> Transactions() const = 0;
};

const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);

// The service of the running program; null when the application set none.
PurchaseService* MainPurchaseService();
void SetMainPurchaseService(PurchaseService* service);

}  // namespace engine::purchase
