// The shop's purchases on the sandbox store, with the game killed at the moments that matter:
// every paid transaction is credited exactly once, and the credit is on disk before the store
// hears "complete".
#include "game/rules/PurchaseManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "RulesTest.h"
#include "engine/core/Clock.h"
#include "engine/purchase/SandboxStore.h"
#include "engine/ui/StringSource.h"
#include "game/rules/GetThingItem.h"
#include "game/rules/SpendingLimit.h"

namespace {
namespace fs = std::filesystem;
using engine::purchase::SandboxStore;
using Answer = SandboxStore::Answer;

constexpr const char* kPack60 = "app.emberline.test.pack60";

class PurchaseManagerTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        dir_ = fs::temp_directory_path() /
               ("ember-purchase-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // On a file: a kill keeps what was committed and nothing else.
        Data::Reset();
        OpenStore();
        store_->SetString("current_user_name", "Tester");
        store_->SetString("user_name:Tester", "4711");
        std::string error;
        sandbox_ = SandboxStore::Open(":memory:", &error);  // the store's ledger outlives the game
        ASSERT_TRUE(sandbox_) << error;
        engine::purchase::SetMainPurchaseService(sandbox_.get());
        StartGame();
    }
    void TearDown() override {
        PurchaseManager::Reset();
        engine::purchase::SetMainPurchaseService(nullptr);
        RulesTest::TearDown();
        sandbox_.reset();
        store_.reset();
        fs::remove_all(dir_);
    }

    void OpenStore() {
        std::string error;
        engine::SetMainStore(nullptr);
        store_.reset();
        store_ = engine::PrefStore::Open(dir_ / "prefs.sqlite", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
    }
    // The shop starts with the main panel; the store answers on the next frame, delivering
    // every transaction it still holds.
    void StartGame() {
        PurchaseManager::inst().Init();
        Frame();
        ASSERT_TRUE(PurchaseManager::inst().IsInitialized());
    }
    // One frame of the main loop: its scope around what the store delivers.
    void Frame() {
        engine::StoreTransaction frame;
        sandbox_->Poll();
    }
    // A frame the game is killed in: what it did not commit is gone, and so is the game.
    void FrameKilled() {
        store_->Begin();
        sandbox_->Poll();
        Restart();
    }
    // The game ends without closing its scopes (a kill) and starts again on the same files.
    void Restart() {
        PurchaseManager::Reset();
        Data::Reset();
        OpenStore();
        log_.reports.clear();
        StartGame();
    }
    void Buy(Answer answer) {
        sandbox_->QueueAnswers({answer});
        PurchaseManager::inst().Purchase(kPack60);
    }

    std::int32_t Diamonds() const { return Data::inst().user().diamond; }
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const auto& tx : sandbox_->Ledger()) states.push_back(tx.state);
        return states;
    }
    bool Credited(const std::string& transactionId) const {
        return store_->HasKey(PurchaseManager::CreditedKey(transactionId));
    }
    std::vector<std::vector<GetThingItem>> Shown() const {
        std::vector<std::vector<GetThingItem>> shown;
        for (const auto& r : log_.Of(NotifyType::ShowGetThings))
            shown.push_back(r.params.GetObject<std::vector<GetThingItem>>("thingItemList"));
        return shown;
    }
    std::vector<NotifyType> Types() const {
        std::vector<NotifyType> types;
        for (const auto& r : log_.reports) types.push_back(r.type);
        return types;
    }

    std::unique_ptr<SandboxStore> sandbox_;
    fs::path dir_;
};

TEST_F(PurchaseManagerTest, APaidPackIsCreditedOnceAndShownAfterItsCommit) {
    const std::int64_t commits = engine::PrefStore::Commits();
    Buy(Answer::Pay);
    EXPECT_EQ(Types(), std::vector<NotifyType>{NotifyType::PurchaseStarted}) << "the loading panel, nothing paid yet";
    Frame();

    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(States(), std::vector<std::string>{"finished"});
    ASSERT_EQ(sandbox_->Ledger().size(), 1u);
    const std::string id = sandbox_->Ledger()[0].id;
    EXPECT_TRUE(Credited(id));
    // The panel goes when the store answers and again once credited; then the diamonds show,
    // with the credit already committed although the frame's scope is still open.
    EXPECT_EQ(Types(), (std::vector<NotifyType>{NotifyType::PurchaseStarted, NotifyType::PurchaseAnswered,
                                                NotifyType::PurchaseAnswered, NotifyType::ShowGetThings}));
    EXPECT_EQ(Shown(), (std::vector<std::vector<GetThingItem>>{{{"1001", 60, "basis"}}}));
    EXPECT_GT(log_.reports.back().commits, commits);

    // The same transaction delivered again: finished, not credited, not shown.
    engine::purchase::Product again = *sandbox_->products().WithID(kPack60);
    again.hasReceipt = true;
    again.transactionID = id;
    EXPECT_EQ(PurchaseManager::inst().ProcessPurchase(again), engine::purchase::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Reload().user().diamond, 60);
}

TEST_F(PurchaseManagerTest, AKillAtAnyMomentNeitherLosesNorDoublesACredit) {
    const struct {
        const char* moment;
        std::function<void()> play;
    } cases[] = {
        // Paid, the game gone before the store delivered it: credited at the next star
        {"after the payment", [this] {
             Buy(Answer::Pending);
             Frame();
             Restart();
         }},
        // Credited and committed, the store never told: delivered again, finished, not credited again.
        {"after the credit, before the store heard", [this] {
             Buy(Answer::Pending);
             Frame();
             engine::purchase::Product held = *sandbox_->products().WithID(kPack60);
             held.hasReceipt = true;
             held.transactionID = sandbox_->Ledger().back().id;
             store_->Begin();
             PurchaseManager::inst().ProcessPurchase(held);
             Restart();
         }},
        // The store heard "complete" in a frame that never ended: the credit was on disk before.
        {"after the store heard, before the frame ended", [this] {
             Buy(Answer::Pay);
             FrameKilled();
         }},
    };
    std::int32_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        c.play();
        expected += 60;
        Frame();
        EXPECT_EQ(Diamonds(), expected);
        EXPECT_EQ(Reload().user().diamond, expected) << "on disk";
        for (const auto& tx : sandbox_->Ledger()) {
            EXPECT_EQ(tx.state, "finished") << tx.id;
            EXPECT_TRUE(Credited(tx.id)) << tx.id;
        }
    }
    EXPECT_EQ(sandbox_->Ledger().size(), 3u);
}

// A credit the store refuses to commit (a full disk) is not kept in memory either, shows no
// diamonds and leaves the transaction pending; the next start credits it once, and only once.
TEST_F(PurchaseManagerTest, ACreditTheStoreRefusesStaysPendingAndIsCreditedOnceAtTheNextStart) {
    store_->FailCommitsForTest(1);
    Buy(Answer::Pay);
    Frame();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(States(), std::vector<std::string>{"pending"});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Reload().user().diamond, 0);
    Restart();
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(States(), std::vector<std::string>{"finished"});
    Restart();
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(Reload().user().diamond, 60);
}

// A pack the store held is delivered at a start where another account plays: the buyer's
// record in the store gets the diamonds, with the mark naming it, in one commit; the account
// played keeps its diamonds, in memory and on disk, and is told where they went.
TEST_F(PurchaseManagerTest, ADeliveryCreditsItsBuyerWhoeverPlays) {
    ASSERT_EQ(Diamonds(), 0);  // Tester plays
    Buy(Answer::Pending);
    Frame();
    store_->SetString("current_user_name", "Other");
    store_->SetString("user_name:Other", "4712");
    PurchaseManager::Reset();
    Data::Reset();
    OpenStore();
    const auto before = Data::inst().user().ToJson();
    log_.reports.clear();
    StartGame();

    EXPECT_EQ(Data::userIdentify, 4712);
    EXPECT_EQ(Data::inst().user().ToJson(), before) << "the account played, in memory";
    EXPECT_EQ(Reload().user().diamond, 0) << "the account played, on disk";
    data::User buyer;
    ASSERT_TRUE(BaseOneData::Read(buyer, 4711));
    EXPECT_EQ(buyer.diamond, 60);
    const std::string id = sandbox_->Ledger().back().id;
    EXPECT_EQ(store_->GetInt(PurchaseManager::CreditedKey(id)), 4711);
    EXPECT_EQ(States(), std::vector<std::string>{"finished"});
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(log_.Of(NotifyType::ShowTips).size(), 1u);

    // Delivered again (the store never heard): nobody is credited twice.
    engine::purchase::Product again = *sandbox_->products().WithID(kPack60);
    again.hasReceipt = true;
    again.transactionID = id;
    again.account = "4711";
    PurchaseManager::inst().ProcessPurchase(again);
    ASSERT_TRUE(BaseOneData::Read(buyer, 4711));
    EXPECT_EQ(buyer.diamond, 60);
    EXPECT_EQ(Reload().user().diamond, 0);
}

// A buyer whose account is gone (or a purchase that names none, from an earlier build) credits
// the account played, the first with one line in the log.
TEST_F(PurchaseManagerTest, AGoneBuyerOrNoneCreditsTheAccountPlayed) {
    const struct {
        const char* account;
        bool logged;
    } cases[] = {{"4799", true}, {"", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        engine::purchase::Product paid = *sandbox_->products().WithID(kPack60);
        paid.hasReceipt = true;
        paid.transactionID = "elsewhere-" + std::to_string(++n);
        paid.account = c.account;
        testing::internal::CaptureStderr();
        EXPECT_EQ(PurchaseManager::inst().ProcessPurchase(paid), engine::purchase::PurchaseProcessingResult::Complete);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Diamonds(), 60 * n);
        EXPECT_EQ(store_->GetInt(PurchaseManager::CreditedKey(paid.transactionID)), 4711);
        EXPECT_EQ(err.find("no longer exists") != std::string::npos, c.logged) << err;
    }
    EXPECT_EQ(Reload().user().diamond, 120);
}

// The service, counting the purchases it is asked to start.
struct CountingController : engine::purchase::IStoreController {
    explicit CountingController(engine::purchase::IStoreController& inner) : inner(inner) {}
    const engine::purchase::ProductCollection& products() const override { return inner.products(); }
    void InitiatePurchase(const std::string& id) override {
        ++started;
        inner.InitiatePurchase(id);
    }
    void InitiatePurchase(const engine::purchase::Product& p) override {
        ++started;
        inner.InitiatePurchase(p);
    }
    void ConfirmPendingPurchase(const engine::purchase::Product& p) override { inner.ConfirmPendingPurchase(p); }
    engine::purchase::IStoreController& inner;
    int started = 0;
};

// With a limit of $10, a pack that would take the month's payments past it is refused with its
// tip and the service is never asked; at the turn of the month it goes through again.
TEST_F(PurchaseManagerTest, APurchasePastTheMonthlyLimitNeverReachesTheStore) {
    engine::SetMainClock(engine::Clock::Virtual(1769900400, 0));  // 2026-01-31 23:00 UTC
    ASSERT_TRUE(SpendingLimit::Set(10));
    PurchaseManager& shop = PurchaseManager::inst();
    CountingController counting(*shop.controller);
    shop.controller = &counting;
    constexpr const char* kPack300 = "app.emberline.test.pack300";
    for (int i = 0; i < 2; ++i) {
        sandbox_->QueueAnswers({Answer::Pay});
        EXPECT_TRUE(shop.Purchase(kPack300));
        Frame();
    }
    EXPECT_EQ(Diamonds(), 600);
    EXPECT_EQ(shop.SpentThisMonth(), 998);

    sandbox_->QueueAnswers({Answer::Pay});
    const ActionOutcome refused = shop.Purchase(kPack60);
    Frame();
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.refusal.tip, SpendingLimit::kRefusedFallback);
    ASSERT_TRUE(refused.refusal.vars);
    EXPECT_EQ(refused.refusal.vars->GetString("limit"), "$10");
    EXPECT_EQ(refused.refusal.vars->GetString("spent"), "$9.98");
    EXPECT_EQ(shop.CanPurchase(kPack60).refusal.tip, refused.refusal.tip);
    EXPECT_EQ(counting.started, 2) << "the store was asked";
    EXPECT_EQ(sandbox_->Ledger().size(), 2u);
    EXPECT_EQ(Diamonds(), 600);

    engine::MainClock().Advance(3600);  // February
    EXPECT_EQ(shop.SpentThisMonth(), 0);
    EXPECT_TRUE(shop.Purchase(kPack60));
    Frame();
    EXPECT_EQ(counting.started, 3);
    EXPECT_EQ(Diamonds(), 660);
}

TEST_F(PurchaseManagerTest, AFreePackIsCreditedAndShown) {
    PurchaseManager::GiveFree({{"id", "pack300"}, {"diamond", 300}});
    EXPECT_EQ(Reload().user().diamond, 300);
    EXPECT_EQ(Shown(), (std::vector<std::vector<GetThingItem>>{{{"1001", 300, "basis"}}}));
    EXPECT_TRUE(sandbox_->Ledger().empty());
}

// The store names the packs in the game's language, so its question does: a Chinese game asks
// about a Chinese pack.
TEST_F(PurchaseManagerTest, ThePacksAreNamedInTheGamesLanguage) {
    struct Case {
        const char* code;
        const char* title;
    };
    for (const Case& c : {Case{"cn", "60 钻石礼包"}, Case{"de", "Paket mit 60 Diamanten"}, Case{"en", "Pack of 60 diamonds"}}) {
        SCOPED_TRACE(c.code);
        engine::ui::StringSource::Clear();
        std::ifstream xml(fs::path(EMBERLINE_SOURCE_DIR) / "resources/Language" / (std::string(c.code) + ".xml"));
        ASSERT_TRUE(engine::ui::StringSource::LoadXml(std::string(std::istreambuf_iterator<char>(xml), {})));
        PurchaseManager::Reset();
        StartGame();
        const engine::purchase::Product* pack = sandbox_->products().WithID(kPack60);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->metadata.title, c.title);
    }
    engine::ui::StringSource::Clear();
}

}  // namespace
