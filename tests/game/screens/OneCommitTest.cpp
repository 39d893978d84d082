// Every action that writes several records is one commit wherever it is called from, also
// without the main loop's scope: a crash leaves it whole or not at all.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Clock.h"
#include "engine/store/PrefStore.h"
#include "game/data/AccountTransfer.h"
#include "game/rules/AccountActions.h"
#include "game/rules/GameUtils.h"
#include "game/rules/MarketActions.h"
#include "game/rules/SummonActions.h"
#include "game/screens/ScreenFixture.h"

namespace {

class OneCommit : public ScreenFixture {
protected:
    // A snapshot of the store as text. Integers are turned into strings, so values of both kinds
    // can be compared between two snapshots by plain equality.
    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : store_->All()) {
            out[key] = std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value))
                                                                   : std::get<std::string>(value);
        }
        return out;
    }
    // Gives the account enough to pay with. It saves, which writes to the store, so it belongs in
    // a case's before and not in its act.
    static void Rich() {
        data::User& user = Data::inst().user();
        user.diamond = 1000000;
        user.money = 1000000;
        user.Save();
    }
};

TEST_F(OneCommit, EveryActionOfSeveralRecordsIsOneCommit) {
    // Shared by the two steps of the import case: before fills it and act reads it, so both
    // capture it by reference.
    AccountTransfer::Parsed imported;
    // before prepares the ground and its writes are not counted; it does nothing unless a case
    // sets it.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> before = [] {};
    };
    const Case cases[] = {
        {"the senior account", [] { AccountActions::PrefillSeniorAccount(); }},
        {"a new account", [] { Data::inst(); },
         [this] {
             // With the data dropped and another name current, the Data::inst() in act is what
             // creates the account.
             Data::Reset();
             store_->SetString("current_user_name", "Newcomer");
         }},
        {"idle collection", [] { UIManager::inst().OpenWindow("OnHookBenefitView"); },
         [] { engine::MainClock().Advance(3 * 86400); }},
        {"a stage victory", [] { GameUtils::OpenSummary(true, BattleType::CommonLesson, "1"); }},
        {"a dungeon victory", [] { GameUtils::OpenSummary(true, BattleType::ResourceLesson, "1"); }},
        {"an imported account", [&imported] { AccountTransfer::Import(imported, "Imported", false); },
         [&imported] {
             AccountTransfer::Json doc;
             AccountTransfer::Export(engine::MainStore().GetString("current_user_name"), doc);
             AccountTransfer::Check(doc.dump(), imported);
         }},
        {"ten summons", [] { SummonActions::Summon(SummonType::NorMal, SummonActions::kTen); },
         [] { Rich(); }},
        {"a market purchase", [] { MarketActions::Buy(Data::inst().marketItems()[0].id); },
         [] {
             // The purchase looks up item 0 when act runs, so it buys from the stock made here.
             Rich();
             MarketActions::Restock();
         }},
        {"a paid market refresh", [] { MarketActions::Refresh(); },
         [] {
             // The refresh count is put at its total, so that the next refresh is a paid one.
             Data::inst().marketInfo().refreshNum = MarketActions::TOTAL_REFRESH_TIME;
             Data::inst().marketInfo().Save();
         }},
    };
    // Common ground for the cases, which run in order on one store without a reset between them.
    // The receive time is now, and the idle case then moves the clock on by three days.
    data::User& user = Data::inst().user();
    user.currentLesson = "1";
    user.resourceLessonLevel = 1;
    user.resourceLessonSurplusNum = 2;
    user.onHookReceiveTime = GameUtils::NowUtc();
    user.Save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Snapshot and commit count are taken after before(), so the difference is the work of act
        // alone.
        const auto before = Entries();
        const std::int64_t commits = engine::PrefStore::Commits();
        c.act();
        const auto after = Entries();
        int changed = 0;
        // Counts keys that are new or hold another value. A removed key is not counted, as only
        // the later snapshot is walked.
        for (const auto& [key, value] : after) changed += !before.contains(key) || before.at(key) != value;
        // With fewer than two changed records, a single commit would prove nothing.
        EXPECT_GE(changed, 2);  // several records
        EXPECT_EQ(engine::PrefStore::Commits(), commits + 1);
        // Some actions open a view; closing it keeps it out of the next case.
        UIManager::inst().CloseAll();
    }
}

}  // namespace
