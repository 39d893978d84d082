#pragma once
// The desktop's purchase service: a sandbox store that takes no money. It keeps its own ledger
// of transactions (an SQLite file beside the preference store, so a game's rollback can never
// undo a payment) and behaves as the platform stores do: a paid transaction stays pending
// until the game completes or confirms it, and is delivered again at every initialisation
// until then. Who answers a purchase: the answers queued by the automation driver first, else
// the person (an asker the application sets, a dialog in a window), else nobody: cancelled.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/purchase/Purchasing.h"

struct sqlite3;

namespace engine::purchase {

class SandboxStore : public PurchaseService, public IStoreController, public IExtensionProvider {
public:
    enum class InitMode { Ok, Unavailable, NoProducts, Unregistered };
    enum class Answer { Pay, Cancel, Decline, Pending, Duplicate, Unavailable, Signature, Unknown };
    using Asker = std::function<Answer(const Product&)>;

    struct Entry {
        std::string id, product, state, receipt;  // state: "pending" or "finished"
        // Who bought it, for what price, when (UTC seconds): empty and 0 in the rows of a ledger
        // older than these columns.
        std::string account, price;
        int64_t paidAt = 0;
    };

    // ":memory:" keeps the ledger in memory. Gives nothing (with `error`) when it cannot open.
    static std::unique_ptr<SandboxStore> Open(const std::filesystem::path& ledger, std::string* error);
    // The ledger of a preference store: its whole file name and ".purchases" in the same folder
    // ("prefs.sqlite" -> "prefs.sqlite.purchases", "prefs" -> "prefs.purchases"), so two stores
    // never share one; memory stays in memory.
    static std::filesystem::path LedgerPathFor(const std::filesystem::path& storePath);
    // The name earlier builds gave it: the extension replaced ("prefs.sqlite" and "prefs" ->
    // "prefs.purchases.sqlite"), shared by every store of one stem.
    static std::filesystem::path EarlierLedgerPathFor(const std::filesystem::path& storePath);
    // The other stores beside `storePath` that earlier builds gave the same ledger (SQLite
    // files of the same stem; a store's own side files and copies set aside left out).
    static std::vector<std::filesystem::path> StoresSharingEarlierLedger(const std::filesystem::path& storePath);
    // Opens the ledger of a preference store. A store without one takes over the ledger of an
    // earlier build when no other store shared that name (copied whole, then the old file
    // removed), so no pending purchase is lost; a shared one is left as it was, with a line.
    static std::unique_ptr<SandboxStore> OpenFor(const std::filesystem::path& storePath, std::string* error);
    static std::optional<Answer> ParseAnswer(std::string_view word);
    static std::optional<InitMode> ParseInitMode(std::string_view word);

    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    void SetInitMode(InitMode mode) { initMode_ = mode; }
    void QueueAnswers(const std::vector<Answer>& answers);
    void SetAsker(Asker asker) { asker_ = std::move(asker); }
    std::vector<Entry> Ledger() const;

    // PurchaseService
    void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;
    void Detach(IStoreListener& listener) override;
    void Poll() override;
    std::vector<Transaction> Transactions() const override;

    // IStoreController
    const ProductCollection& products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product) override;

private:
    SandboxStore() = default;
    void Later(std::function<void()> event) { due_.push_back(std::move(event)); }
    void Answered(const Product& product, Answer answer);
    // Delivers a paid transaction; finishes it when the game answers Complete.
    void Deliver(const Product& product);
    std::optional<Entry> PendingOf(const std::string& productId) const;
    Product WithTransaction(const Product& product, const Entry& tx) const;
    bool Exec(const char* sql, const std::vector<std::string>& args, std::vector<Entry>* rows = nullptr) const;

    // Test-only crash points (EMBERLINE_SANDBOX_CRASH="paid:N" or "delivered:N"): the process
    // ends right after the N-th payment is recorded, or after the N-th delivery was answered
    // and before the store hears it, the two moments a crash can fall between store and game.
    void CrashPoint(const char* moment);
    std::string crashMoment_;
    int crashCount_ = 0;

    sqlite3* db_ = nullptr;
    IStoreListener* listener_ = nullptr;
    bool initialized_ = false;
    InitMode initMode_ = InitMode::Ok;
    ProductCollection products_;
    std::deque<std::function<void()>> due_;
    std::deque<Answer> answers_;
    Asker asker_;
};

// The sandbox of the running program (what the driver's commands talk to), or nothing.
SandboxStore* MainSandbox();
void SetMainSandbox(SandboxStore* store);

}  // namespace engine::purchase
