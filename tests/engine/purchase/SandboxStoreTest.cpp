/*
 * Runs the sandbox store through purchases with scripted answers, using a listener that records
 * each call-back as a line of text. Initialize and InitiatePurchase do not call the listener
 * themselves; Poll does, so the tests poll before they compare. The ledger is a file in the
 * fixture's folder, which lets a second store opened in the same test find what the first left
 * unfinished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/purchase/SandboxStore.h"
#include "engine/store/TempFolder.h"

namespace {
using namespace engine::purchase;
using Answer = SandboxStore::Answer;

// Writes down every call-back; answers ProcessPurchase with `result`.
struct Listener : IStoreListener {
    std::vector<std::string> calls;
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
        // Without a transaction the line ends in a space, as in "failed UserCancelled "; the
        // expected texts below rely on that.
        calls.push_back(std::string("failed ") + ToString(r) + " " + p.transactionID);
    }
};

ConfigurationBuilder TwoPacks() {
    ConfigurationBuilder b;
    b.AddProduct("p.small", ProductType::Consumable).AddProduct("p.big", ProductType::Consumable);
    return b;
}

class SandboxStoreTest : public ::testing::Test {
protected:
    // The path is the same on each call, so a store opened later in a test reads the ledger of the
    // one before.
    std::unique_ptr<SandboxStore> OpenStore() {
        std::string error;
        auto s = SandboxStore::Open(dir / "prefs.purchases.sqlite", &error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    enginetest::TempFolder dir;
};

TEST_F(SandboxStoreTest, APaidPurchaseIsDeliveredOnALaterPollAndFinishedOnComplete) {
    auto store = OpenStore();
    Listener l;
    store->Initialize(l, TwoPacks());
    EXPECT_TRUE(l.calls.empty());  // call-backs come from Poll, never from inside the call
    store->Poll();
    ASSERT_EQ(l.calls, std::vector<std::string>{"initialized"});
    // Answers are used up in order, one for each purchase that gets as far as asking.
    store->QueueAnswers({Answer::Pay});
    store->InitiatePurchase("p.small");
    store->Poll();
    EXPECT_EQ(l.calls.back(), "paid p.small sandbox-1");
    ASSERT_EQ(store->Ledger().size(), 1u);
    EXPECT_EQ(store->Ledger()[0].state, "finished");
}

// What the game has not finished comes again at the next start, as platform stores do; a
// purchase the store holds ("pending") too, and a second purchase of it is refused meanwhile.
TEST_F(SandboxStoreTest, UnfinishedTransactionsAreDeliveredAgainAtTheNextInitialisation) {
    {
        // The inner block destroys the first store before the second opens the same ledger, which
        // stands for the game being closed and started again.
        auto store = OpenStore();
        Listener l;
        // This is the game's reply, meaning it has not finished a paid purchase. Answer::Pending
        // below is the store's side, a payment it still holds.
        l.result = PurchaseProcessingResult::Pending;
        store->Initialize(l, TwoPacks());
        store->Poll();
        store->QueueAnswers({Answer::Pay, Answer::Pending});
        store->InitiatePurchase("p.small");
        store->InitiatePurchase("p.big");
        store->Poll();
        // The held purchase of p.big makes no call-back, so only p.small shows up.
        EXPECT_EQ(l.calls, (std::vector<std::string>{"initialized", "paid p.small sandbox-1"}));
        // No answer is queued for this one: the refusal comes from the held transaction, and the
        // failure names its id, sandbox-2.
        store->InitiatePurchase("p.big");
        store->Poll();
        EXPECT_EQ(l.calls.back(), "failed ExistingPurchasePending sandbox-2");
    }
    auto store = OpenStore();
    // A new listener answers Complete by default, so both old transactions can finish this time.
    Listener l;
    store->Initialize(l, TwoPacks());
    store->Poll();
    // p.big arrives as paid although the store only held it before, and both keep the ids from the
    // first run.
    EXPECT_EQ(l.calls, (std::vector<std::string>{"initialized", "paid p.small sandbox-1", "paid p.big sandbox-2"}));
    for (const auto& e : store->Ledger()) EXPECT_EQ(e.state, "finished") << e.id;
}

TEST_F(SandboxStoreTest, ConfirmingAPendingPurchaseFinishesIt) {
    auto store = OpenStore();
    Listener l;
    store->Initialize(l, TwoPacks());
    store->Poll();
    store->QueueAnswers({Answer::Pending, Answer::Duplicate});
    store->InitiatePurchase("p.big");
    store->Poll();
    store->InitiatePurchase("p.small");  // duplicate of nothing pending: no transaction named
    store->Poll();
    EXPECT_EQ(l.calls.back(), "failed DuplicateTransaction ");
    // Copied so that a transaction id can be put on it; sandbox-1 belongs to p.big, the first
    // purchase in this ledger.
    Product held = *store->products().WithID("p.big");
    held.transactionID = "sandbox-1";
    store->ConfirmPendingPurchase(held);
    // Confirming takes effect at once, with no Poll in between.
    EXPECT_EQ(store->Ledger()[0].state, "finished");
}

TEST_F(SandboxStoreTest, RefusalsCreditNothingAndRecordNothing) {
    const std::pair<Answer, const char*> cases[] = {
        {Answer::Cancel, "UserCancelled"},         {Answer::Decline, "PaymentDeclined"},
        {Answer::Unavailable, "ProductUnavailable"}, {Answer::Signature, "SignatureInvalid"},
        {Answer::Unknown, "Unknown"},
    };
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
    // This id is not among the products of TwoPacks, so it is refused without an answer being
    // queued.
    store->InitiatePurchase("p.unknown");
    store->Poll();
    EXPECT_EQ(l.calls.back(), "failed ProductUnavailable ");
    // Seven refusals, five scripted and two not, have left no entry.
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
        // Set before Initialize, which is the step whose outcome it decides.
        store->SetInitMode(mode);
        store->Initialize(l, TwoPacks());
        store->InitiatePurchase("p.small");
        store->Poll();
        // One Poll delivers both lines in the order of the calls. After a failed start the
        // purchase fails as PurchasingUnavailable, not as UserCancelled, which an empty answer
        // queue gives otherwise.
        EXPECT_EQ(l.calls, (std::vector<std::string>{line, "failed PurchasingUnavailable "}));
    }
}

TEST_F(SandboxStoreTest, ADetachedListenerHearsNothing) {
    auto store = OpenStore();
    auto l = std::make_unique<Listener>();
    store->Initialize(*l, TwoPacks());
    // The "initialized" call-back has not been delivered yet, so detaching must also cover what is
    // already due to this listener.
    store->Detach(*l);
    l.reset();
    store->Poll();  // would reach a dead listener
    EXPECT_TRUE(store->Ledger().empty());
}

TEST(SandboxStorePaths, TheLedgerSitsBesideThePreferenceStore) {
    // The new part goes before the extension. ":memory:" is SQLite's name for a database without a
    // file, so it has to pass through unchanged.
    EXPECT_EQ(SandboxStore::LedgerPathFor("/a/prefs.sqlite"), "/a/prefs.purchases.sqlite");
    EXPECT_EQ(SandboxStore::LedgerPathFor(":memory:"), ":memory:");
}

}  // namespace
