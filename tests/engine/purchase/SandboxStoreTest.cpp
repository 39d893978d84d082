/*
 * Drives a SandboxStore through a listener that records its call-backs, and checks those records
 * together with the rows left in the SQLite ledger. The usual path is to open a store in a
 * temporary folder, call Initialize, Poll for the outcome, then queue an answer, initiate a
 * purchase and Poll again. Reopening the same file plays the part of the next game start, so state
 * passes between two stores only through the ledger. The last tests cover how a ledger's path
 * follows from the store's path, and when a ledger under the earlier name is taken over.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/purchase/SandboxStore.h"
#include "engine/store/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using namespace engine::purchase;
using Answer = SandboxStore::Answer;

// Writes down every call-back; answers ProcessPurchase with `result`.
struct Listener : IStoreListener {
    // One line per call-back in the order they came. The tests compare the lines literally, so a
    // change of wording here breaks the expectations below.
    std::vector<std::string> calls;
    // Complete lets the store finish the transaction in the same Poll; a test sets Pending to keep
    // it unfinished, so that it is delivered again at the next start.
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    IStoreController* controller = nullptr;

    void OnInitialized(IStoreController& c, IExtensionProvider&) override {
        controller = &c;
        calls.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason r) override {
        calls.push_back(std::string("init failed ") + ToString(r));
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        calls.push_back("paid " + p.definition.id + " " + p.transactionID);
        return result;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        // A failure without a transaction leaves the ID empty, so the line ends in a space, as in
        // "failed UserCancelled ". The expectations below carry that space on purpose.
        calls.push_back(std::string("failed ") + ToString(r) + " " + p.transactionID);
    }
};

// The whole catalogue of most tests here: a purchase of another ID, such as "p.unknown", is
// refused as unavailable.
ConfigurationBuilder TwoPacks() {
    ConfigurationBuilder b;
    b.AddProduct("p.small", ProductType::Consumable).AddProduct("p.big", ProductType::Consumable);
    return b;
}

class SandboxStoreTest : public ::testing::Test {
protected:
    // Opens the same path on each call, so a second store in one test sees what the first one
    // left. EXPECT_TRUE records a failed open but does not stop the test; a caller that must stop
    // asserts on the returned pointer.
    std::unique_ptr<SandboxStore> OpenStore() {
        std::string error;
        auto s = SandboxStore::Open(dir / "prefs.purchases.sqlite", &error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    // GoogleTest builds a new fixture for each test, so no ledger is carried between tests and the
    // first transaction is expected to be sandbox-1 again.
    enginetest::TempFolder dir;
};

TEST_F(SandboxStoreTest, APaidPurchaseIsDeliveredOnALaterPollAndFinishedOnComplete) {
    auto store = OpenStore();
    Listener l;
    store->Initialize(l, TwoPacks());
    EXPECT_TRUE(l.calls.empty());  // call-backs come from Poll, never from inside the call
    store->Poll();
    // ASSERT rather than EXPECT, because calls.back() further down is undefined on an empty
    // vector.
    ASSERT_EQ(l.calls, std::vector<std::string>{"initialized"});
    // The answer has to be waiting before the purchase is made: with none queued, a purchase ends
    // as UserCancelled.
    store->QueueAnswers({Answer::Pay});
    store->InitiatePurchase("p.small");
    store->Poll();
    EXPECT_EQ(l.calls.back(), "paid p.small sandbox-1");
    ASSERT_EQ(store->Ledger().size(), 1u);
    // The listener answered Complete during the Poll above, which is enough to finish the row; no
    // separate confirmation is needed.
    EXPECT_EQ(store->Ledger()[0].state, "finished");
}

// What the game has not finished comes again at the next start, as platform stores do; a
// purchase the store holds ("pending") too, and a second purchase of it is refused meanwhile.
TEST_F(SandboxStoreTest, UnfinishedTransactionsAreDeliveredAgainAtTheNextInitialisation) {
    {
        // The inner block destroys this store before the second one opens the file, as a game that
        // ends and starts again would.
        auto store = OpenStore();
        Listener l;
        l.result = PurchaseProcessingResult::Pending;
        store->Initialize(l, TwoPacks());
        store->Poll();
        // Answers are used up in the order of the purchases: Pay goes to p.small, which becomes
        // sandbox-1, and Pending to p.big, which becomes sandbox-2.
        store->QueueAnswers({Answer::Pay, Answer::Pending});
        store->InitiatePurchase("p.small");
        store->InitiatePurchase("p.big");
        store->Poll();
        // The held p.big made no call-back of its own, so just two lines are expected after two
        // purchases.
        EXPECT_EQ(l.calls, (std::vector<std::string>{"initialized", "paid p.small sandbox-1"}));
        // No answer is queued here, yet the purchase is not cancelled: the held row decides first,
        // and the failure names its transaction, sandbox-2.
        store->InitiatePurchase("p.big");
        store->Poll();
        EXPECT_EQ(l.calls.back(), "failed ExistingPurchasePending sandbox-2");
    }
    auto store = OpenStore();
    // This listener keeps the default Complete, so the redelivery below also finishes both rows.
    Listener l;
    store->Initialize(l, TwoPacks());
    store->Poll();
    // Both rows come back in ledger order and under their old IDs. The one held as pending now
    // arrives as paid.
    EXPECT_EQ(l.calls, (std::vector<std::string>{"initialized", "paid p.small sandbox-1", "paid p.big sandbox-2"}));
    for (const auto& e : store->Ledger()) EXPECT_EQ(e.state, "finished") << e.id;
}

TEST_F(SandboxStoreTest, ConfirmingAPendingPurchaseFinishesIt) {
    auto store = OpenStore();
    Listener l;
    store->Initialize(l, TwoPacks());
    store->Poll();
    // Pending is for p.big, which becomes sandbox-1; Duplicate is for p.small and adds no
    // transaction.
    store->QueueAnswers({Answer::Pending, Answer::Duplicate});
    store->InitiatePurchase("p.big");
    store->Poll();
    store->InitiatePurchase("p.small");  // duplicate of nothing pending: no transaction named
    store->Poll();
    EXPECT_EQ(l.calls.back(), "failed DuplicateTransaction ");
    // No call-back handed out the held purchase, so the test builds it: a copy of the catalogue
    // product, given the transaction ID of the row to confirm.
    Product held = *store->products().WithID("p.big");
    held.transactionID = "sandbox-1";
    store->ConfirmPendingPurchase(held);
    // Confirming changes the ledger at once; no Poll lies between the call and this check.
    EXPECT_EQ(store->Ledger()[0].state, "finished");
}

TEST_F(SandboxStoreTest, RefusalsCreditNothingAndRecordNothing) {
    // The text is what ToString gives for the failure reason, not the name of the answer: Cancel,
    // for instance, is reported as "UserCancelled".
    const std::pair<Answer, const char*> cases[] = {
        {Answer::Cancel, "UserCancelled"},         {Answer::Decline, "PaymentDeclined"},
        {Answer::Unavailable, "ProductUnavailable"}, {Answer::Signature, "SignatureInvalid"},
        {Answer::Unknown, "Unknown"},
    };
    // One store serves all the refusals, so the empty ledger at the end speaks for every round
    // together.
    auto store = OpenStore();
    Listener l;
    store->Initialize(l, TwoPacks());
    store->Poll();
    for (auto& [answer, reason] : cases) {
        store->QueueAnswers({answer});
        store->InitiatePurchase("p.small");
        store->Poll();
        EXPECT_EQ(l.calls.back(), std::string("failed ") + reason + " ");
    }
    store->InitiatePurchase("p.small");  // nobody to ask: cancelled
    store->Poll();
    EXPECT_EQ(l.calls.back(), "failed UserCancelled ");
    // The answer queue is empty here too, but the result is ProductUnavailable and not
    // UserCancelled: an ID outside the catalogue is refused before an answer matters.
    store->InitiatePurchase("p.unknown");
    store->Poll();
    EXPECT_EQ(l.calls.back(), "failed ProductUnavailable ");
    EXPECT_TRUE(store->Ledger().empty());
}

TEST_F(SandboxStoreTest, InitialisationModesAndPurchasesBeforeIt) {
    const std::pair<SandboxStore::InitMode, const char*> cases[] = {
        {SandboxStore::InitMode::Unavailable, "init failed PurchasingUnavailable"},
        {SandboxStore::InitMode::NoProducts, "init failed NoProductsAvailable"},
        {SandboxStore::InitMode::Unregistered, "init failed AppNotKnown"},
    };
    for (auto& [mode, line] : cases) {
        auto store = OpenStore();
        Listener l;
        // Set before Initialize, whose outcome it decides.
        store->SetInitMode(mode);
        store->Initialize(l, TwoPacks());
        // Made before any Poll, so the outcome of the initialisation has not been reported yet.
        // The single Poll below then delivers both results in order, the failed initialisation
        // first.
        store->InitiatePurchase("p.small");
        store->Poll();
        EXPECT_EQ(l.calls, (std::vector<std::string>{line, "failed PurchasingUnavailable "}));
    }
}

TEST_F(SandboxStoreTest, ADetachedListenerHearsNothing) {
    auto store = OpenStore();
    auto l = std::make_unique<Listener>();
    store->Initialize(*l, TwoPacks());
    // Initialize has left a call-back waiting for the next Poll. The store was given a plain
    // reference, so Detach must come before the listener is destroyed.
    store->Detach(*l);
    l.reset();
    store->Poll();  // would reach a dead listener
    EXPECT_TRUE(store->Ledger().empty());
}

// The buyer a purchase names is kept with its transaction and comes back with every delivery
// of it, also when someone else asks again; a ledger from before the buyer, price and time were
// kept gains the columns, its rows naming nobody, and is still delivered from.
TEST_F(SandboxStoreTest, TheBuyerComesBackWithEveryDeliveryAndOlderLedgersGainTheColumns) {
    {
        // Plain SQLite is used because the store itself would create the table with the newer
        // columns.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.purchases.sqlite").c_str(), &raw), SQLITE_OK);
        // The row is 'pending', so the first initialisation has something to deliver from a table
        // that lacks account, price and time.
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE transactions (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE NOT NULL,"
                               " product TEXT NOT NULL, state TEXT NOT NULL, receipt TEXT NOT NULL);"
                               "INSERT INTO transactions (id, product, state, receipt)"
                               " VALUES ('sandbox-1', 'p.small', 'pending', '{}')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    ConfigurationBuilder packs;
    // The price given here is what the ledger must later show for a purchase: "$4.99" for p.big.
    packs.AddProduct("p.small", ProductType::Consumable, {"small", "$0.99"})
        .AddProduct("p.big", ProductType::Consumable, {"big", "$4.99"});
    // Overrides just the two purchase call-backs. The initialisation still lands in the inherited
    // calls, so accounts holds purchases alone.
    struct Buyers : Listener {
        std::vector<std::string> accounts;
        PurchaseProcessingResult ProcessPurchase(const Product& p) override {
            // A purchase for a buyer reads "sandbox-2=4711"; one that names nobody ends at the
            // equals sign, as "sandbox-1=".
            accounts.push_back(p.transactionID + "=" + p.account);
            return result;
        }
        void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
            accounts.push_back(std::string(ToString(r)) + " " + p.transactionID + "=" + p.account);
        }
    };
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        Buyers l;
        l.result = PurchaseProcessingResult::Pending;
        store->Initialize(l, packs);
        // Delivers the old row. The Pending reply leaves it unfinished, so the second store below
        // gets it again.
        store->Poll();
        store->QueueAnswers({Answer::Pending});
        // Passing a Product instead of an ID is how a purchase names its buyer. The catalogue
        // entry is copied so that the account is set on this request alone.
        Product asked = *store->products().WithID("p.big");
        asked.account = "4711";
        store->InitiatePurchase(asked);
        store->Poll();
        store->InitiatePurchase("p.big");  // another player asks: the held one is still 4711's
        store->Poll();
        // Two entries for three events: the old row paid, the p.big purchase held in silence, and
        // the second request refused with the first buyer's account.
        EXPECT_EQ(l.accounts, (std::vector<std::string>{"sandbox-1=", "ExistingPurchasePending sandbox-2=4711"}));
        const auto ledger = store->Ledger();
        ASSERT_EQ(ledger.size(), 2u);
        EXPECT_EQ(ledger[0].account, "");
        // An old row has no known time and reads as 0. A new one takes the clock's time, so the
        // test below can only ask for more than 0.
        EXPECT_EQ(ledger[0].paidAt, 0);
        EXPECT_EQ(ledger[1].account, "4711");
        EXPECT_EQ(ledger[1].price, "$4.99");
        EXPECT_GT(ledger[1].paidAt, 0);
    }
    // The first store is closed by now, so the buyer seen below can only have come from the ledger
    // file.
    auto store = OpenStore();
    Buyers l;
    store->Initialize(l, packs);
    store->Poll();
    EXPECT_EQ(l.accounts, (std::vector<std::string>{"sandbox-1=", "sandbox-2=4711"}));
    const auto paid = store->Transactions();
    ASSERT_EQ(paid.size(), 2u);
    // Both are finished because this listener was left at Complete, unlike the one in the block
    // above.
    EXPECT_TRUE(paid[0].finished && paid[1].finished);
    EXPECT_EQ(paid[1].account, "4711");
}

// One ledger per store file: its name keeps the store's whole file name, so stores that differ
// only in their extension never share one, and no ledger takes a name an earlier build gave.
TEST(SandboxStorePaths, EachStoreFileHasItsOwnLedgerBesideIt) {
    struct Case {
        const char* store;
        const char* ledger;
        const char* earlier;
    };
    // The ledger appends ".purchases" to the whole name, while the earlier rule replaced the
    // extension: prefs.sqlite, prefs and prefs.db in /a all gave /a/prefs.purchases.sqlite. The
    // folder old.game shows that a dot in a directory name is left alone.
    const Case cases[] = {
        {"/a/prefs.sqlite", "/a/prefs.sqlite.purchases", "/a/prefs.purchases.sqlite"},
        {"/a/prefs", "/a/prefs.purchases", "/a/prefs.purchases.sqlite"},
        {"/a/prefs.db", "/a/prefs.db.purchases", "/a/prefs.purchases.sqlite"},
        {"saves/old.game/prefs.sqlite", "saves/old.game/prefs.sqlite.purchases", "saves/old.game/prefs.purchases.sqlite"},
        {"prefs.sqlite", "prefs.sqlite.purchases", "prefs.purchases.sqlite"},
        {":memory:", ":memory:", ":memory:"},
    };
    std::set<std::string> ledgers, earlier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        EXPECT_EQ(SandboxStore::LedgerPathFor(c.store), c.ledger);
        EXPECT_EQ(SandboxStore::EarlierLedgerPathFor(c.store), c.earlier);
        // An in-memory store has no file and keeps its name under both rules, so it would fail the
        // check after the loop.
        if (std::string(c.store) == ":memory:") continue;
        // insert reports false when an earlier case already gave this path.
        EXPECT_TRUE(ledgers.insert(c.ledger).second) << "shared";
        earlier.insert(c.earlier);
    }
    for (const std::string& l : ledgers) EXPECT_FALSE(earlier.count(l)) << l << " is an earlier build's name";
}

// A ledger of an earlier build: a pending purchase in it is not lost on the upgrade when only
// this store used that name; a name two stores shared is left alone, with a line.
class SandboxStoreUpgradeTest : public ::testing::Test {
protected:
    // An earlier build's ledger with one purchase paid and not yet credited.
    void EarlierLedgerWithAPendingPurchase() {
        // Open takes the path of the ledger itself, so the old name can be used directly; OpenFor
        // takes the store's path and works out the ledger from it.
        auto store = SandboxStore::Open(dir / "prefs.purchases.sqlite", nullptr);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(store);
        Listener l;
        // Keeps the paid purchase unfinished, so the row stays "pending" when the store closes at
        // the end of the helper.
        l.result = PurchaseProcessingResult::Pending;
        store->Initialize(l, TwoPacks());
        store->Poll();
        store->QueueAnswers({Answer::Pay});
        store->InitiatePurchase("p.small");
        store->Poll();
        ASSERT_EQ(store->Ledger().size(), 1u);
    }
    // Creates the file or replaces its content. Binary mode and std::string keep the zero bytes of
    // sqliteHead.
    void Touch(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    enginetest::TempFolder dir;
    // The length 16 is given because the text contains a zero byte, at which the constructor
    // without a length would stop. The result is 116 bytes: a file that begins like a database
    // without being a whole one.
    const std::string sqliteHead = std::string("SQLite format 3\0", 16) + std::string(100, '\0');
};

TEST_F(SandboxStoreUpgradeTest, ALedgerOnlyThisStoreUsedIsTakenOverWithItsPendingPurchase) {
    EarlierLedgerWithAPendingPurchase();
    Touch("prefs.sqlite", sqliteHead);
    // Neither a store's side files nor copies set aside are other stores.
    for (const char* side : {"prefs.sqlite-wal", "prefs.sqlite.lock", "prefs.broken-20260101-120000", "prefs.lock",
                             "prefs.purchases", "prefs.txt"})
        Touch(side, side == std::string("prefs.txt") ? "notes" : sqliteHead);
    std::string error;
    // The ledger must change its name, not be copied: the row is found under the new name and the
    // old file is gone.
    auto store = SandboxStore::OpenFor(dir / "prefs.sqlite", &error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_EQ(store->Ledger()[0].state, "pending");
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite.purchases"));
    EXPECT_FALSE(fs::exists(dir / "prefs.purchases.sqlite")) << "a second store could credit it again";
    // The next game delivers it once more, as a pending purchase is.
    store.reset();
    // This time the ledger already lies under the new name, so the pending row must survive an
    // ordinary open as well.
    store = SandboxStore::OpenFor(dir / "prefs.sqlite", &error);
    ASSERT_TRUE(store) << error;
    Listener l;
    store->Initialize(l, TwoPacks());
    store->Poll();
    EXPECT_EQ(l.calls, (std::vector<std::string>{"initialized", "paid p.small sandbox-1"}));
}

TEST_F(SandboxStoreUpgradeTest, ALedgerTwoStoresSharedIsLeftAsItWas) {
    EarlierLedgerWithAPendingPurchase();
    Touch("prefs.sqlite", sqliteHead);
    // A store without an extension counts too. Under the earlier rule both names led to
    // prefs.purchases.sqlite, so nothing tells whose purchase it holds.
    Touch("prefs", sqliteHead);
    for (const char* store : {"prefs.sqlite", "prefs"}) {
        SCOPED_TRACE(store);
        std::string error;
        // Capturing starts right before OpenFor, so the single line counted below comes from this
        // open. Both stores must say it, the second as well as the first.
        testing::internal::CaptureStderr();
        auto opened = SandboxStore::OpenFor(dir / store, &error);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;
        EXPECT_TRUE(opened->Ledger().empty());
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("prefs.purchases.sqlite"), std::string::npos) << said;
    }
    // Opened by its own path to show that the purchase is still there after both stores passed it
    // by.
    auto earlier = SandboxStore::Open(dir / "prefs.purchases.sqlite", nullptr);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->Ledger().size(), 1u);
}

TEST_F(SandboxStoreUpgradeTest, AStoreWithItsOwnLedgerNeverReadsTheEarlierOne) {
    Touch("prefs.sqlite", sqliteHead);
    { ASSERT_TRUE(SandboxStore::OpenFor(dir / "prefs.sqlite", nullptr)); }  // a new store: its own, empty
    // The order matters: the store's own ledger exists before the earlier name appears. The other
    // way round, the old ledger would be taken over, as in the first test of this fixture.
    EarlierLedgerWithAPendingPurchase();  // an earlier build started afterwards
    auto store = SandboxStore::OpenFor(dir / "prefs.sqlite", nullptr);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Ledger().empty());
    EXPECT_TRUE(fs::exists(dir / "prefs.purchases.sqlite"));
}

}  // namespace
