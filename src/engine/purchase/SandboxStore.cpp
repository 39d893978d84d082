/*
 * Runs a pretend store whose paid purchases live in an SQLite ledger. Requests from the game are
 * checked at once, but their answers are queued as events, and Poll runs what is due. A paid
 * purchase is first written as a 'pending' row, then handed to the listener, and becomes
 * 'finished' when the listener answers Complete or confirms it later. Rows still pending are
 * delivered again after the next successful Initialize, which must come before purchases are
 * accepted. OpenFor decides which ledger file a game store gets and may take over one kept under
 * the earlier naming scheme.
 */
#include "engine/purchase/SandboxStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine::purchase {
namespace fs = std::filesystem;

namespace {
// Plain pointers that own nothing; the destructor of a store clears those that still name it.
SandboxStore* g_sandbox = nullptr;
PurchaseService* g_service = nullptr;

// `seq` gives the order of payment and the number in new ids. IF NOT EXISTS leaves an older table
// untouched, so a column added here must also go into kLaterColumns, and must allow NULL for the
// rows already there.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS transactions ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT UNIQUE NOT NULL,"
    " product TEXT NOT NULL,"
    " state TEXT NOT NULL,"
    " receipt TEXT NOT NULL,"
    " account TEXT,"
    " price TEXT,"
    " paid_at INTEGER)";

// Columns that came after the first ledgers, added to an older one when it opens; its rows keep
// NULL there (no buyer known, no price, no time).
constexpr const char* kLaterColumns[][2] = {{"account", "TEXT"}, {"price", "TEXT"}, {"paid_at", "INTEGER"}};

// Exec reads these by position, 0 for id up to 6 for paid_at, so the order must match there.
// COALESCE turns the NULLs of older rows into the empty text or 0.
constexpr const char* kColumns = "id, product, state, receipt, COALESCE(account, ''), COALESCE(price, ''), COALESCE(paid_at, 0)";

// Answered deals with Pay and Pending before it asks for a reason, so they have no case here;
// Unknown takes the default.
PurchaseFailureReason FailureOf(SandboxStore::Answer a) {
    using A = SandboxStore::Answer;
    switch (a) {
        case A::Cancel: return PurchaseFailureReason::UserCancelled;
        case A::Decline: return PurchaseFailureReason::PaymentDeclined;
        case A::Duplicate: return PurchaseFailureReason::DuplicateTransaction;
        case A::Unavailable: return PurchaseFailureReason::ProductUnavailable;
        case A::Signature: return PurchaseFailureReason::SignatureInvalid;
        default: return PurchaseFailureReason::Unknown;
    }
}
}  // namespace

// The pointer leads into the vector: a later Add may move the products, and a new Initialize
// replaces the store's whole collection. With duplicate ids the first one added wins.
const Product* ProductCollection::WithID(const std::string& id) const {
    for (const Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// The product stays unavailable here; Initialize sets availability on the store's own copies. Ids
// are not checked for duplicates.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                                       ProductMetadata metadata) {
    Product p;
    p.definition = {id, type};
    p.metadata = std::move(metadata);
    products_.push_back(std::move(p));
    return *this;
}

// There is no default case, so a compiler can warn when a new reason lacks a name; the return
// after the switch serves values outside the enum.
const char* ToString(PurchaseFailureReason r) {
    switch (r) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

const char* ToString(InitializationFailureReason r) {
    switch (r) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "AppNotKnown";
}

PurchaseService* MainPurchaseService() { return g_service; }
void SetMainPurchaseService(PurchaseService* service) { g_service = service; }
SandboxStore* MainSandbox() { return g_sandbox; }
void SetMainSandbox(SandboxStore* store) { g_sandbox = store; }

// Returns null and fills `error`, if given, when any step fails. NOMUTEX means SQLite does no
// locking for this connection, so two threads must not use it at the same time.
std::unique_ptr<SandboxStore> SandboxStore::Open(const fs::path& ledger, std::string* error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(ledger.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    auto store = std::unique_ptr<SandboxStore>(new SandboxStore());
    // The handle is handed over before `rc` is tested, because SQLite usually gives one even when
    // opening fails; the store's destructor then closes it on every failing return.
    store->db_ = raw;
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot use the sandbox store's ledger " + ledger.string() + ": " + why;
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // A lock held by another connection is waited for about 10 ms at most, as these statements
    // also run inside the frame; after that the statement fails.
    sqlite3_busy_timeout(raw, 10);
    // The form is moment:count, as in "paid:2". Without a colon the setting is ignored, and a
    // count that is no number reads as 0, which switches it off.
    if (const char* crash = std::getenv("EMBERLINE_SANDBOX_CRASH")) {
        const std::string setting = crash;
        const size_t colon = setting.find(':');
        if (colon != std::string::npos) {
            store->crashMoment_ = setting.substr(0, colon);
            store->crashCount_ = std::atoi(setting.c_str() + colon + 1);
        }
    }
    char* msg = nullptr;
    // The ledger is the store's side of the money: every change is its own durable commit.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema}) {
        if (sqlite3_exec(raw, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
            std::string why = msg ? msg : "unknown error";
            sqlite3_free(msg);
            return fail(why);
        }
    }
    // Each column is looked up first, since ALTER TABLE fails on one that exists. A new ledger has
    // all three from kSchema and is not altered. This must follow the CREATE TABLE above, or there
    // would be no table to look at.
    for (const auto& [column, type] : kLaterColumns) {
        sqlite3_stmt* probe = nullptr;
        bool has = false;
        if (sqlite3_prepare_v2(raw, "SELECT 1 FROM pragma_table_info('transactions') WHERE name = ?1", -1, &probe,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(probe, 1, column, -1, SQLITE_STATIC);
            has = sqlite3_step(probe) == SQLITE_ROW;
        }
        // Also reached when the prepare failed; finalizing a null statement does nothing.
        sqlite3_finalize(probe);
        if (has) continue;
        const std::string sql = std::string("ALTER TABLE transactions ADD COLUMN ") + column + " " + type;
        if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            std::string why = msg ? msg : "unknown error";
            sqlite3_free(msg);
            return fail(why);
        }
    }
    return store;
}

// Appends to the whole file name, so stores that differ only by extension keep separate ledgers:
// game.db gets game.db.purchases and game.sqlite gets game.sqlite.purchases. An in-memory store
// gets an in-memory ledger.
fs::path SandboxStore::LedgerPathFor(const fs::path& storePath) {
    if (storePath == ":memory:") return storePath;
    return fs::path(storePath.string() + ".purchases");
}

// Replaces the extension, so game.db and game.sqlite both lead to game.purchases.sqlite. That
// clash is why OpenFor looks for other stores before it takes such a ledger over.
fs::path SandboxStore::EarlierLedgerPathFor(const fs::path& storePath) {
    if (storePath == ":memory:") return storePath;
    fs::path p = storePath;
    return p.replace_extension(".purchases.sqlite");
}

// Finds SQLite files in the same folder with the same stem but another name, since each of them
// would have used the same earlier ledger.
std::vector<fs::path> SandboxStore::StoresSharingEarlierLedger(const fs::path& storePath) {
    std::vector<fs::path> others;
    if (storePath == ":memory:") return others;
    const fs::path folder = storePath.parent_path().empty() ? fs::path(".") : storePath.parent_path();
    const std::string stem = storePath.stem().string();
    const std::string self = storePath.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        const std::string ext = p.extension().string();
        // For game.db this lets game.sqlite through, but not game.purchases.sqlite, whose stem is
        // "game.purchases".
        if (name == self || p.stem().string() != stem) continue;
        // A store's own files beside it, and copies set aside, are no other store.
        if (ext.starts_with(".broken-") || ext.starts_with(".replaced-") || ext == ".lock" || ext == ".purchases")
            continue;
        // SQLite's side files need their own test: game.db-wal has the stem "game" and the
        // extension ".db-wal", so it passes the checks above.
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        // An SQLite database starts with these 16 bytes, the last a NUL. The explicit length keeps
        // that NUL in the comparison; a shorter or empty file does not count as a store.
        char head[16] = {};
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            const size_t n = std::fread(head, 1, sizeof head, f);
            std::fclose(f);
            if (n == sizeof head && std::string_view(head, sizeof head) == std::string_view("SQLite format 3\0", 16))
                others.push_back(p);
        }
    }
    // Directory order is unspecified; sorting makes the store named in OpenFor's warning the same
    // at every start.
    std::sort(others.begin(), others.end());
    return others;
}

namespace {
// Copies an earlier build's ledger to `ledger` whole: a consistent copy under a passing name
// takes the new name in one rename, and only then does the old file (and its log) go.
bool AdoptEarlier(const fs::path& earlier, const fs::path& ledger, std::string* why) {
    // Opened without CREATE, so a file that has vanished gives an error instead of a new empty
    // ledger.
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(earlier.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const fs::path copy = fs::path(ledger.string() + ".copying");
    std::error_code ec;
    // A copy left by an interrupted attempt must go first, as VACUUM INTO refuses a target that
    // already has content.
    fs::remove(copy, ec);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(raw, 100);
        sqlite3_stmt* s = nullptr;
        // SQLite writes the copy itself, so commits that are still only in the earlier file's -wal
        // are included; copying the main file alone would miss them.
        rc = sqlite3_prepare_v2(raw, "VACUUM INTO ?1", -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            const std::string target = copy.string();
            sqlite3_bind_text(s, 1, target.c_str(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(raw);
            sqlite3_finalize(s);
        }
    }
    // The message belongs to the connection and must be read before it is closed.
    if (rc != SQLITE_OK) *why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_close_v2(raw);
    if (rc != SQLITE_OK) {
        fs::remove(copy, ec);
        return false;
    }
    // Both names are in one folder, so the ledger appears complete or not at all. After a stop
    // before this point the new name is still absent, and OpenFor starts over next time.
    fs::rename(copy, ledger, ec);
    if (ec) {
        *why = ec.message();
        fs::remove(copy, ec);
        return false;
    }
    // A stop or failure here only leaves old files behind: the new ledger exists by now, so
    // OpenFor no longer looks at the earlier one.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(earlier.string() + suffix), ec);
    return true;
}
}  // namespace

// The earlier ledger matters only while the store has none of its own. If it was shared, nobody
// can tell whose rows are whose, so each store starts afresh; otherwise it is taken over. Open
// then creates the new file if needed, which settles the choice for later starts.
std::unique_ptr<SandboxStore> SandboxStore::OpenFor(const fs::path& storePath, std::string* error) {
    const fs::path ledger = LedgerPathFor(storePath);
    const fs::path earlier = EarlierLedgerPathFor(storePath);
    std::error_code ec;
    if (storePath != ":memory:" && !fs::exists(ledger, ec) && fs::is_regular_file(earlier, ec)) {
        const std::vector<fs::path> others = StoresSharingEarlierLedger(storePath);
        std::string why;
        if (!others.empty()) {
            log::Warn("sandbox store: the ledger " + earlier.string() + " of an earlier build was shared by " +
                      storePath.string() + " and " + others.front().string() +
                      (others.size() > 1 ? " and others" : "") + "; it is left as it was and " + storePath.string() +
                      " starts its own ledger " + ledger.string());
        } else if (AdoptEarlier(earlier, ledger, &why)) {
            log::Info("sandbox store: took over the ledger " + earlier.string() + " as " + ledger.string());
        } else {
            // The old one stays where it is: nothing of it is lost, and the next start tries again.
            if (error) *error = "cannot take over the sandbox store's ledger " + earlier.string() + ": " + why;
            return nullptr;
        }
    }
    return Open(ledger, error);
}

// Matches whole words in lower case only; anything else gives nullopt, leaving the caller to
// report it.
std::optional<SandboxStore::Answer> SandboxStore::ParseAnswer(std::string_view w) {
    static const std::pair<std::string_view, Answer> kNames[] = {
        {"pay", Answer::Pay},           {"cancel", Answer::Cancel},       {"decline", Answer::Decline},
        {"pending", Answer::Pending},   {"duplicate", Answer::Duplicate}, {"unavailable", Answer::Unavailable},
        {"signature", Answer::Signature}, {"unknown", Answer::Unknown},
    };
    for (auto& [name, a] : kNames)
        if (name == w) return a;
    return std::nullopt;
}

std::optional<SandboxStore::InitMode> SandboxStore::ParseInitMode(std::string_view w) {
    if (w == "ok") return InitMode::Ok;
    if (w == "unavailable") return InitMode::Unavailable;
    if (w == "noproducts") return InitMode::NoProducts;
    if (w == "unregistered") return InitMode::Unregistered;
    return std::nullopt;
}

SandboxStore::~SandboxStore() {
    // Compared first, so destroying an old store does not unset one that was installed after it.
    if (g_sandbox == this) g_sandbox = nullptr;
    if (g_service == this) g_service = nullptr;
    if (db_) sqlite3_close_v2(db_);
}

// Binds `args` as text to ?1, ?2 and so on, runs the statement to its end and, if `rows` is given,
// appends one Entry per result row. Errors are logged and give false; rows read before an error
// stay in `rows`.
bool SandboxStore::Exec(const char* sql, const std::vector<std::string>& args, std::vector<Entry>* rows) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
        log::Error(std::string("sandbox store: ") + sqlite3_errmsg(db_));
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(s, static_cast<int>(i + 1), args[i].data(), static_cast<int>(args[i].size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (!rows) continue;
        // The byte count keeps text with embedded NULs whole, and NULL becomes an empty string.
        auto col = [&](int c) {
            const auto* t = sqlite3_column_text(s, c);
            return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, c)))
                     : std::string();
        };
        const int n = sqlite3_column_count(s);
        Entry e;
        e.id = col(0);
        // A query may select fewer columns than kColumns, as the one for a new id does; fields
        // without a column keep their defaults.
        if (n > 1) e.product = col(1);
        if (n > 2) e.state = col(2);
        if (n > 3) e.receipt = col(3);
        if (n > 4) e.account = col(4);
        if (n > 5) e.price = col(5);
        if (n > 6) e.paidAt = sqlite3_column_int64(s, 6);
        rows->push_back(std::move(e));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        log::Error(std::string("sandbox store: the ledger refused a change: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// Returns a copy in order of payment, so callers may change rows while they walk it.
std::vector<SandboxStore::Entry> SandboxStore::Ledger() const {
    std::vector<Entry> rows;
    Exec((std::string("SELECT ") + kColumns + " FROM transactions ORDER BY seq").c_str(), {}, &rows);
    return rows;
}

std::vector<Transaction> SandboxStore::Transactions() const {
    std::vector<Transaction> out;
    // Only 'finished' counts as finished; any other state is reported as still held.
    for (const Entry& e : Ledger())
        out.push_back({e.id, e.product, e.account, e.price, e.paidAt, e.state == "finished"});
    return out;
}

// Gives the oldest unfinished transaction of the product. A failed query also looks like none,
// apart from the logged error.
std::optional<SandboxStore::Entry> SandboxStore::PendingOf(const std::string& productId) const {
    std::vector<Entry> rows;
    Exec((std::string("SELECT ") + kColumns +
          " FROM transactions WHERE product = ?1 AND state = 'pending' ORDER BY seq LIMIT 1")
             .c_str(),
         {productId}, &rows);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Only the transaction's own fields are replaced: title and price stay those of the current
// configuration, even if the ledger holds another price.
Product SandboxStore::WithTransaction(const Product& product, const Entry& tx) const {
    Product p = product;
    p.hasReceipt = true;
    p.receipt = tx.receipt;
    p.transactionID = tx.id;
    p.account = tx.account;  // the buyer, whoever asked this time
    return p;
}

// With "paid:2" the first call for "paid" lowers the count to 1 and returns; the second reaches 0
// and ends the process. _exit runs no destructors, so the ledger is left as a sudden death would
// leave it.
void SandboxStore::CrashPoint(const char* moment) {
    if (crashCount_ <= 0 || crashMoment_ != moment) return;
    if (--crashCount_ == 0) ::_exit(9);
}

// Each purchase that passes the checks uses up one answer, in this order, before the asker is
// consulted.
void SandboxStore::QueueAnswers(const std::vector<Answer>& answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void SandboxStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    listener_ = &listener;
    // Until the queued event below has run, purchases fail with PurchasingUnavailable.
    initialized_ = false;
    products_ = ProductCollection();
    for (Product p : builder.products()) {
        // Availability is fixed now, while the event reads the mode again when it runs.
        p.availableToPurchase = initMode_ != InitMode::NoProducts;
        products_.Add(std::move(p));
    }
    Later([this] {
        // The listener may have detached since, even through an earlier event of the same Poll.
        if (!listener_) return;
        switch (initMode_) {
            case InitMode::Unavailable:
                listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
                return;
            case InitMode::NoProducts:
                listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
                return;
            case InitMode::Unregistered: listener_->OnInitializeFailed(InitializationFailureReason::AppNotKnown); return;
            case InitMode::Ok: break;
        }
        // Set before the call, so the listener can start a purchase from inside OnInitialized.
        initialized_ = true;
        listener_->OnInitialized(*this, *this);
        // As the platform stores do: whatever was paid and never finished comes again.
        for (const Entry& tx : Ledger()) {
            // A pending row whose product is missing from this configuration is passed over and
            // stays pending for a later one that has it.
            if (tx.state != "pending") continue;
            if (const Product* p = products_.WithID(tx.product)) Deliver(WithTransaction(*p, tx));
        }
    });
}

void SandboxStore::Detach(IStoreListener& listener) {
    // A listener that has already been replaced must not cancel the events meant for its
    // successor.
    if (listener_ != &listener) return;
    listener_ = nullptr;
    initialized_ = false;
    // Purchases asked for but not yet answered vanish here without a callback; nothing was paid
    // for them.
    due_.clear();
}

void SandboxStore::Poll() {
    std::deque<std::function<void()>> now;
    // Events may queue more events or call Detach, which clears due_; working on a separate queue
    // keeps the running ones alive and leaves new ones for the next Poll.
    now.swap(due_);
    for (auto& event : now) event();
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
    // An unknown id still travels in a bare product, so the failure can say what was asked for.
    // Purchases started this way name no account.
    Product asked;
    asked.definition.id = productId;
    if (const Product* p = products_.WithID(productId)) asked = *p;
    InitiatePurchase(asked);
}

void SandboxStore::InitiatePurchase(const Product& asked) {
    const Product product = asked;
    // Refusals are queued too, so the listener is never called from inside InitiatePurchase.
    auto fail = [this](Product p, PurchaseFailureReason why) {
        Later([this, p = std::move(p), why] {
            if (listener_) listener_->OnPurchaseFailed(p, why);
        });
    };
    if (!initialized_) return fail(product, PurchaseFailureReason::PurchasingUnavailable);
    const Product* known = products_.WithID(product.definition.id);
    if (!known || !known->availableToPurchase) return fail(product, PurchaseFailureReason::ProductUnavailable);
    // A product with an unfinished transaction is not sold again. The failure carries that
    // transaction, so the game can finish it through ConfirmPendingPurchase.
    if (auto tx = PendingOf(product.definition.id))
        return fail(WithTransaction(*known, *tx), PurchaseFailureReason::ExistingPurchasePending);
    // Only the account is taken from the caller; price and title come from the store's own copy,
    // and that price goes into the ledger.
    Product p = *known;
    p.account = product.account;
    Later([this, p = std::move(p)] {
        // Queued answers come first, then the asker; with neither, Cancel stands and nothing is
        // bought.
        Answer a = Answer::Cancel;
        if (!answers_.empty()) {
            a = answers_.front();
            answers_.pop_front();
        } else if (asker_) {
            a = asker_(p);
        } else {
            log::Warn("sandbox store: nobody to ask about buying " + p.definition.id + "; cancelled");
        }
        Answered(p, a);
    });
}

void SandboxStore::Answered(const Product& product, Answer answer) {
    if (!listener_) return;
    if (answer == Answer::Pay || answer == Answer::Pending) {
        std::vector<Entry> seq;
        // Only the id is used from this row. With a highest seq of 7 it gives "sandbox-8"; in an
        // empty table MAX is NULL, COALESCE makes it 0 and the id is "sandbox-1".
        Exec("SELECT 'sandbox-' || (COALESCE(MAX(seq), 0) + 1), '', '', '' FROM transactions", {}, &seq);
        Entry tx;
        tx.id = seq.empty() ? "sandbox-1" : seq.front().id;
        tx.product = product.definition.id;
        tx.state = "pending";
        tx.receipt = nlohmann::json{{"Store", "Sandbox"}, {"TransactionID", tx.id}, {"Payload", tx.product}}.dump();
        tx.account = product.account;
        tx.price = product.metadata.price;
        // Exec binds everything as text, so the time travels as digits and the INSERT casts it
        // back to an integer.
        tx.paidAt = static_cast<int64_t>(MainClock().NowUtc());
        // No account named: NULL, as the rows of a ledger older than the column.
        if (!Exec("INSERT INTO transactions (id, product, state, receipt, account, price, paid_at) "
                  "VALUES (?1, ?2, ?3, ?4, NULLIF(?5, ''), ?6, CAST(?7 AS INTEGER))",
                  {tx.id, tx.product, tx.state, tx.receipt, tx.account, tx.price, std::to_string(tx.paidAt)})) {
            // Without a row there is no payment to redeliver or confirm, so the purchase fails
            // instead of being delivered.
            listener_->OnPurchaseFailed(product, PurchaseFailureReason::Unknown);
            return;
        }
        // The row is committed by now: a process that ends here leaves it pending, and the next
        // initialisation delivers it.
        CrashPoint("paid");
        // "pending": paid, but the store holds it back; it comes with the next initialisation.
        if (answer == Answer::Pay) Deliver(WithTransaction(product, tx));
        return;
    }
    Product p = product;
    // The failure names the pending transaction if the product has one, otherwise just the
    // product.
    if (answer == Answer::Duplicate) {
        if (auto tx = PendingOf(product.definition.id)) p = WithTransaction(product, *tx);
    }
    listener_->OnPurchaseFailed(p, FailureOf(answer));
}

// The row is finished only after the listener has said Complete. If the process ends in between,
// the same transactionID is delivered again, so a listener must recognise one it has already
// granted. Any other answer leaves the row pending.
void SandboxStore::Deliver(const Product& product) {
    if (!listener_) return;
    if (listener_->ProcessPurchase(product) != PurchaseProcessingResult::Complete) return;
    CrashPoint("delivered");
    ConfirmPendingPurchase(product);
}

void SandboxStore::ConfirmPendingPurchase(const Product& product) {
    // With a transaction id exactly that row is finished, and repeating the call changes nothing.
    // Without one, the product's oldest pending transaction is taken, so each further call may
    // finish another.
    if (!product.transactionID.empty()) {
        Exec("UPDATE transactions SET state = 'finished' WHERE id = ?1 AND state = 'pending'", {product.transactionID});
    } else if (auto tx = PendingOf(product.definition.id)) {
        Exec("UPDATE transactions SET state = 'finished' WHERE id = ?1", {tx->id});
    }
}

}  // namespace engine::purchase
