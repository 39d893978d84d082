// The store refuses the commit of each kind of player action in turn (as a full disk would):
// the action answers "not saved", memory is what the store holds (every record of the account
// against a fresh load), nothing is lost or credited twice, and the same action is kept once
// commits go through again. Each case runs on its own (its scope is the commit) and inside a
// frame's scope, as a click or the driver runs it.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "RulesTest.h"
#include "engine/core/Random.h"
#include "engine/purchase/SandboxStore.h"
#include "game/data/AccountTransfer.h"
#include "game/data/DataState.h"
#include "game/rules/ActionEvents.h"
#include "game/rules/Statistics.h"
#include "game/rules/AccountActions.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/BattleType.h"
#include "game/rules/DungeonActions.h"
#include "game/rules/EQUIP_TYPE.h"
#include "game/rules/EquipActions.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroActions.h"
#include "game/rules/IdleRewards.h"
#include "game/rules/LessonDungeon.h"
#include "game/rules/MarketActions.h"
#include "game/rules/RandGroupItem.h"
#include "game/rules/SummonActions.h"

namespace {
namespace fs = std::filesystem;
using engine::purchase::SandboxStore;
using Json = nlohmann::ordered_json;

// The virtual clock starts here, so cases can set times relative to it: kNow - 1 has just passed
// and kNow + 999 is still to come. The value fits the 32-bit time fields it is cast to.
constexpr std::int64_t kNow = 1767225600;
constexpr const char* kPack60 = "app.emberline.test.pack60";

// Runs the actions against a store file of its own and a sandbox purchase service, both rebuilt
// for each test. The tests make commits fail through store_ and then compare three views of the
// account: the dump of memory, the raw store entries and a fresh load.
class CommitRefused : public RulesTest {
protected:
    void SetUp() override {
        // Set before the base setup, so that whatever reads the time from there on sees kNow.
        engine::SetMainClock(engine::Clock::Virtual(kNow, 0));
        RulesTest::SetUp();
        // The process id keeps test processes running side by side apart; removing the folder
        // first clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("ember-refused-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The cached account and the global store pointer must be let go first, because assigning
        // store_ destroys the store the base setup opened.
        Data::Reset();
        std::string error;
        engine::SetMainStore(nullptr);
        store_ = engine::PrefStore::Open(dir_ / "prefs.sqlite", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
        // These two entries make 4711 the current account, and must be in place before
        // Data::inst() loads it.
        store_->SetString("current_user_name", "Tester");
        store_->SetString("user_name:Tester", "4711");
        sandbox_ = SandboxStore::Open(":memory:", &error);
        ASSERT_TRUE(sandbox_) << error;
        engine::purchase::SetMainPurchaseService(sandbox_.get());
        // A fixed seed makes draws from the main random source repeat from run to run.
        engine::MainRandom().Seed(7);
        Data::inst();
        // The lifetime totals count every action below: a refused one must leave them too.
        Statistics::Attach();
        // Init needs the Poll that follows it, in which the sandbox delivers its answers; only
        // then is the manager expected to be ready.
        PurchaseManager::inst().Init();
        sandbox_->Poll();
        ASSERT_TRUE(PurchaseManager::inst().IsInitialized());
    }
    void TearDown() override {
        // Users go before what they use: listeners and the purchase manager first, then the global
        // service pointer, and the sandbox and store objects only after the base teardown. The
        // folder is removed last, once the store file in it is closed.
        ActionEvents::Clear();
        PurchaseManager::Reset();
        engine::purchase::SetMainPurchaseService(nullptr);
        RulesTest::TearDown();
        sandbox_.reset();
        store_.reset();
        fs::remove_all(dir_);
    }

    // Tables for the hero and equipment actions, or the common ones.
    static void Tables(bool actions) {
        const fs::path rules = fs::path(EMBERLINE_SOURCE_DIR) / "tests/game/rules";
        // The actions folder comes first, so its tables are found ahead of the common ones.
        if (actions) engine::MainResources().SetRoots({rules / "actions", rules / "fixtures"});
        else engine::MainResources().SetRoots({rules / "fixtures"});
        // Drops the tables already loaded, which would otherwise still be those of the previous
        // roots.
        Config::Reset();
    }
    // Sets the stack to exactly num instead of adding to it. Gold has no branch here, so cases
    // that need it set user().money themselves.
    static void Own(const std::string& thingId, std::int32_t num) {
        if (auto* stack = GameUtils::GetUserThingItem(thingId)) {
            stack->number = num;
            stack->Save();
        } else {
            GameUtils::AddThingsItem(thingId, num, "basis");
        }
    }
    static std::map<std::string, std::string> Entries(const engine::PrefStore& store) {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : store.All())
            out[key] = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                  : std::to_string(std::get<std::int64_t>(value));
        return out;
    }
    // Memory against a fresh load of the same store; counts the comparison.
    void ExpectMemoryIsTheStore(const char* when) {
        // The dump must be taken before Reset throws the memory away. The account is left freshly
        // loaded, so row references taken before this call must not be used after it, and later
        // checks see what the store really holds.
        const Json memory = DataState::Dump();
        Data::Reset();
        Data::inst();
        EXPECT_EQ(memory, DataState::Dump()) << when << ": memory and a fresh load differ";
        ++compared_;
    }
    // Looks through the alerts logged so far, so a caller that wants to judge one action must
    // clear the log before it.
    bool NotSavedShown() const {
        for (const std::string& text : AlertTexts())
            if (text == ActionCommit::NotSaved().tip) return true;
        return false;
    }
    std::int32_t Diamonds() { return Data::inst().user().diamond; }

    std::unique_ptr<SandboxStore> sandbox_;
    fs::path dir_;
    int tried_ = 0;
    int compared_ = 0;
};

// One action to try. The test runs setup once and act twice, first against a refusing store and
// then an accepting one, so setup must leave the account ready for the action and act must return
// false when nothing was kept. kept also runs twice, the second time after a fresh load, so it
// should only read state and look rows up anew.
struct Case {
    const char* name;
    bool actionTables;
    std::function<std::int32_t()> setup;             // gives the row the action works on
    std::function<bool(std::int32_t)> act;            // whether the action says it was kept
    std::function<void(const Json& before)> kept;    // what the kept action changed
};

// With a single entry to draw from, the summon result does not depend on chance.
RandGroupItem OneHero() { return RandGroupItem{1, {{3101, 1, 1}}}; }

std::int32_t Count(const Json& state, const char* type) { return static_cast<std::int32_t>(state[type].size()); }

TEST_F(CommitRefused, EveryKindOfActionIsUndoneWholeThenKeptOnceTheStoreAcceptsAgain) {
    const Case cases[] = {
        {"free summon", false,
         [] {
             // One second in the past, so the free summon is due; once kept, the action must move
             // this time beyond kNow.
             Data::inst().user().normalSummonTime = static_cast<std::int32_t>(kNow - 1);
             Data::inst().user().Save();
             return 0;
         },
         [](std::int32_t) { return SummonActions::Summon(SummonType::NorMal, SummonActions::kOne, OneHero()).done; },
         [](const Json& before) {
             EXPECT_EQ(Count(DataState::Dump(), "Hero"), Count(before, "Hero") + 1);
             EXPECT_GT(Data::inst().user().normalSummonTime, kNow);
         }},
        {"paid summon", false,
         [] {
             Data::inst().user().diamond = 5000;
             // The free summon is not due yet, so the price has to come out of the 5000 diamonds.
             // The check asks only that some were spent, whatever the price is.
             Data::inst().user().normalSummonTime = static_cast<std::int32_t>(kNow + 999);
             Data::inst().user().Save();
             return 0;
         },
         [](std::int32_t) { return SummonActions::Summon(SummonType::NorMal, SummonActions::kTen, OneHero()).done; },
         [](const Json& before) { EXPECT_LT(Data::inst().user().diamond, before["User"]["diamond"].get<int>()); }},
        {"hero level-up", true,
         [] {
             Own("1004", 9);
             Data::inst().user().money = 9999;
             Data::inst().user().Save();
             auto hero = std::make_shared<data::Hero>();
             hero->heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
             hero->heroId = "2001";
             // Level 5 lies below the evolve gate of 10, so the hero may rise to 6 without
             // evolving first.
             hero->level = 5;
             hero->evolveLevel = 10;
             return Data::inst().heroes().Add(hero).id;
         },
         [](std::int32_t id) { return HeroActions::LevelUp(id).done; },
         [](const Json&) { EXPECT_EQ(Data::inst().heroes().list().back()->level, 6); }},
        {"equipment level-up", true,
         [] {
             // Going from level 1 to 2 costs 10 forge stones in these tables, so 99 leave plenty.
             Own("1006", 99);
             auto piece = std::make_shared<data::EquipItem>();
             piece->equipId = "4001";
             piece->level = 1;
             return Data::inst().equipItems().Add(piece).id;
         },
         [](std::int32_t id) { return EquipActions::LevelUp(id).done; },
         [](const Json&) { EXPECT_EQ(Data::inst().equipItems().list().back()->level, 2); }},
        {"wearing a piece", true,
         [] {
             auto hero = std::make_shared<data::Hero>();
             hero->heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
             hero->heroId = "2001";
             hero->level = 1;
             hero->evolveLevel = 10;
             Data::inst().heroes().Add(hero);
             auto piece = std::make_shared<data::EquipItem>();
             piece->equipId = "4001";
             piece->level = 1;
             // Only one row id can be returned, and it is the piece's; the action and the check
             // find the hero as the first in the list.
             return Data::inst().equipItems().Add(piece).id;
         },
         [](std::int32_t id) {
             return EquipActions::Wear(Data::inst().heroes()[0].id, EQUIP_TYPE::ERLMET, id).done;
         },
         [](const Json&) { EXPECT_EQ(Data::inst().equipItems()[0].heroId, Data::inst().heroes()[0].id); }},
        {"dungeon attempts", false,
         [] {
             // Five more than the price, so the 5 left over show that it was charged exactly once.
             Data::inst().user().diamond = LessonDungeon::kChallengePrice + 5;
             Data::inst().user().Save();
             return 0;
         },
         [](std::int32_t) { return DungeonActions::BuyAttempts(BattleType::ResourceLesson).done; },
         [](const Json&) {
             EXPECT_EQ(Data::inst().user().diamond, 5);
             EXPECT_EQ(Data::inst().user().resourceLessonSurplusNum, 1);
         }},
        {"head icon", false,
         [] {
             // A head can be chosen when a hero of that kind is owned, so this row is what allows
             // 3101.
             auto hero = std::make_shared<data::Hero>();
             hero->heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
             hero->heroId = "3101";
             hero->level = 1;
             Data::inst().heroes().Add(hero);
             return 0;
         },
         [](std::int32_t) { return AccountActions::ChangeHeadIcon("3101").done; },
         [](const Json&) { EXPECT_EQ(Data::inst().user().headId, "3101"); }},
        {"market purchase", false,
         [] {
             EXPECT_TRUE(MarketActions::Restock());
             // The first lot is rewritten with a known price in gold, so the result does not
             // depend on what was stocked: 100 - 10 leaves 90.
             data::MarketItem& lot = Data::inst().marketItems()[0];
             lot.buyType = "money";
             lot.price = 10;
             lot.sold = false;
             lot.Save();
             Data::inst().user().money = 100;
             Data::inst().user().Save();
             return lot.id;
         },
         [](std::int32_t id) { return MarketActions::Buy(id).done; },
         [](const Json&) {
             EXPECT_EQ(Data::inst().user().money, 90);
             EXPECT_TRUE(Data::inst().marketItems()[0].sold);
         }},
        {"market refresh", false,
         [] {
             // Stocks the market before the snapshot, so the check compares the refreshed lots
             // with real earlier ones.
             EXPECT_TRUE(MarketActions::Restock());
             return 0;
         },
         [](std::int32_t) { return MarketActions::Refresh().done; },
         [](const Json& before) { EXPECT_NE(DataState::Dump()["MarketItem"], before["MarketItem"]); }},
        {"idle collection", false,
         [] {
             // One hour of idle time on stage 1 is waiting; collecting must bring the time up to
             // kNow, so the same hour cannot be collected again.
             Data::inst().user().onHookReceiveTime = static_cast<std::int32_t>(kNow - 3600);
             Data::inst().user().currentLesson = "1";
             Data::inst().user().Save();
             return 0;
         },
         [](std::int32_t) { return IdleRewards::Collect().saved; },
         [](const Json& before) {
             EXPECT_EQ(Data::inst().user().onHookReceiveTime, kNow);
             EXPECT_NE(DataState::Dump()["UserThingItem"], before["UserThingItem"]);
         }},
        {"stage victory", false,
         [] {
             Data::inst().user().currentLesson = "1";
             Data::inst().user().Save();
             return 0;
         },
         [this](std::int32_t) {
             // The tip from the refused run would otherwise still be in the log and make the
             // second, kept run look refused. This case has no outcome to ask, so the absence of
             // that tip counts as success.
             log_.reports.clear();
             GameUtils::OpenSummary(true, BattleType::CommonLesson, Data::inst().user().currentLesson);
             return !NotSavedShown();
         },
         [](const Json& before) {
             EXPECT_NE(Data::inst().user().currentLesson, before["User"]["currentLesson"].get<std::string>());
         }},
        {"free pack claim", false, [] { return 0; },
         [](std::int32_t) {
             // Success is judged by the balance: a refused claim must have put the diamonds back
             // to this number by the time it is read again.
             const std::int32_t was = Data::inst().user().diamond;
             PurchaseManager::GiveFree(PurchaseManager::Json{{"diamond", 60}});
             return Data::inst().user().diamond == was + 60;
         },
         [](const Json& before) { EXPECT_EQ(Data::inst().user().diamond, before["User"]["diamond"].get<int>() + 60); }},
        {"purchase credit", false, [] { return 0; },
         [this](std::int32_t) {
             // Bought again while the first stays pending: the store settles the pending one.
             const std::int32_t was = Data::inst().user().diamond;
             sandbox_->QueueAnswers({SandboxStore::Answer::Pay});
             PurchaseManager::inst().Purchase(kPack60);
             {
                 // The inner block ends before the balance is read, so the comparison sees the
                 // diamonds as they stand after this scope has closed.
                 engine::StoreTransaction frame;
                 sandbox_->Poll();
             }
             return Data::inst().user().diamond == was + 60;
         },
         [this](const Json& before) {
             // Purchase is called in both the refused and the kept run, yet the balance may rise
             // by 60 only, not 120, and no ledger entry may stay open.
             EXPECT_EQ(Data::inst().user().diamond, before["User"]["diamond"].get<int>() + 60) << "credited once";
             for (const auto& tx : sandbox_->Ledger()) EXPECT_EQ(tx.state, "finished");
         }},
        {"account import", false, [] { return 0; },
         [](std::int32_t) {
             const Json records = Json::parse(R"({"User":{"name":"Bea","money":5},"Hero":[{"id":3,"heroId":"3101"}]})");
             Json doc = {{"format", "emberline-account"}, {"version", 1}, {"name", "Bea"}};
             // The checksum is taken over the very records placed in the document, so that Check
             // accepts it and only the commit can stop the import.
             doc["sha256"] = AccountTransfer::Checksum(records);
             doc["records"] = records;
             AccountTransfer::Parsed parsed;
             EXPECT_TRUE(AccountTransfer::Check(doc.dump(), parsed));
             return static_cast<bool>(AccountTransfer::Import(parsed, "Bea", false));
         },
         [](const Json&) { EXPECT_TRUE(AccountTransfer::NameTaken("Bea")); }},
    };
    for (const bool inFrame : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inFrame ? ", inside a frame" : ", on its own"));
            // Each case on a fresh account.
            Data::Reset();
            // This also deletes the two entries that select the account, so they are written again
            // before Data::inst() loads it.
            store_->DeleteAll();
            store_->SetString("current_user_name", "Tester");
            store_->SetString("user_name:Tester", "4711");
            // The ledger is not emptied between cases. A purchase still pending would be delivered
            // by a later Poll and add diamonds to another case.
            for (const auto& tx : sandbox_->Ledger()) ASSERT_NE(tx.state, "pending");
            Tables(c.actionTables);
            Data::inst();
            const std::int32_t id = c.setup();
            // Both snapshots come after setup, so they include its changes, and a refused action
            // must lead back to exactly this state.
            const Json before = DataState::Dump();
            const auto stored = Entries(*store_);
            // This is the length of the whole ledger, finished purchases included; the refused
            // purchase must add exactly one entry to it.
            const auto pending = sandbox_->Ledger().size();

            auto play = [&] {
                // Filled only in the second pass. The frame closes after act has returned, so
                // inside a frame the action must give its answer while the outer scope is still
                // open.
                std::optional<engine::StoreTransaction> frame;
                if (inFrame) frame.emplace(*store_);
                return c.act(id);
            };
            const std::int64_t refusals = store_->Refusals();
            store_->FailCommitsForTest(1);
            ++tried_;
            EXPECT_FALSE(play()) << "the action said it was kept";
            // Shows that the store's refusal was really met. An action turned down by its own rule
            // would also return false and change nothing, but would not raise this count.
            EXPECT_EQ(store_->Refusals(), refusals + 1);
            store_->FailCommitsForTest(0);
            // Must come before ExpectMemoryIsTheStore, whose reload would wipe out any trace of
            // the refused action left in memory.
            EXPECT_EQ(DataState::Dump(), before) << "memory kept the refused action";
            EXPECT_EQ(Entries(*store_), stored) << "the store kept part of it";
            ExpectMemoryIsTheStore("refused");
            if (std::string(c.name) == "purchase credit") {
                ASSERT_EQ(sandbox_->Ledger().size(), pending + 1);
                EXPECT_EQ(sandbox_->Ledger().back().state, "pending") << "the store must deliver it again";
            }

            ++tried_;
            // Setup is not run again, so this succeeds only if the refused try used up nothing the
            // action needs.
            EXPECT_TRUE(play()) << "the same action, once the store accepts";
            c.kept(before);
            ExpectMemoryIsTheStore("kept");
            c.kept(before);  // and so it stays after a fresh load
        }
    }
    // With 14 cases in two passes, each tried and compared twice, a full run prints 56 for both.
    std::cout << "[ refused ] " << tried_ << " actions tried, " << compared_ << " states compared\n";
}

// The outcome of a refused action is the not-saved refusal, with its tip, for the screen.
TEST_F(CommitRefused, ARefusedActionAnswersNotSavedWithItsTip) {
    Data::inst().user().normalSummonTime = static_cast<std::int32_t>(kNow - 1);
    Data::inst().user().Save();
    store_->FailCommitsForTest(1);
    const auto drawn = SummonActions::Summon(SummonType::NorMal, SummonActions::kOne, OneHero());
    EXPECT_FALSE(drawn.done);
    // Tells a failed commit apart from a refusal by the summon's own rules, which would also leave
    // done false.
    EXPECT_TRUE(ActionCommit::IsNotSaved(drawn));
    EXPECT_FALSE(drawn.refusal.Silent());
    // The hero drawn before the commit failed must not stay in memory.
    EXPECT_EQ(Data::inst().heroes().count(), 0);
}

}  // namespace
