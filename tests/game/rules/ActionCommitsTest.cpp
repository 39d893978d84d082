// Every hero and equipment action that writes several records is one commit when the rule is
// called directly, without a screen or the main loop's scope: a process killed at the action's
// first record write leaves the store file as it was, and a run to the end keeps the action.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "ActionsTest.h"
#include "engine/store/TempFolder.h"
#include "game/rules/EquipActions.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/HeroActions.h"

namespace {

class ActionCommits : public ActionsTest {
protected:
    struct Crash {
        void OnWrite(const std::string&) { ::_exit(0); }
    };

    // A store file holding what `setup` makes; gives the row id it returns.
    std::int32_t Prepare(const std::function<std::int32_t()>& setup) {
        CloseStore();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(folder_ / (std::string("prefs.sqlite") + suffix));
        OpenStore();
        store_->SetString("current_user_name", "Tester");
        store_->SetString("user_name:Tester", "4711");
        Data::Reset();
        return setup();
    }

    // Plays `act` in a child process on the store file, which dies at the first record the
    // action writes when `crash` is set; then reads the file again.
    void Play(const std::function<void()>& act, bool crash) {
        CloseStore();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = engine::PrefStore::Open(folder_ / "prefs.sqlite", nullptr);
            if (!store) ::_exit(2);
            engine::SetMainStore(store.get());
            Data::Reset();
            Data::inst();
            Crash crasher;
            if (crash)
                DataNotification::Inst().AddObservers({"User", "UserThingItem", "Hero", "EquipItem"},
                                                      DataChangeCallback(&crasher, &Crash::OnWrite));
            act();
            ::_exit(crash ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << (crash ? "the action wrote nothing" : "the child failed");
        OpenStore();
        Data::Reset();
    }

    void OpenStore() {
        std::string error;
        store_ = engine::PrefStore::Open(folder_ / "prefs.sqlite", &error);
        ASSERT_TRUE(store_) << error;
        engine::SetMainStore(store_.get());
    }
    void CloseStore() {
        engine::SetMainStore(nullptr);
        Data::Reset();
        store_.reset();
    }

    // The store without the id sequences: loading the account moves them on (an id is never
    // given twice), which is the load's write in the child, not the action's.
    std::map<std::string, std::string> Records() const {
        auto entries = Entries();
        std::erase_if(entries, [](const auto& e) { return e.first.ends_with(":sequence"); });
        return entries;
    }

    enginetest::TempFolder folder_;
};

TEST_F(ActionCommits, EachActionOfSeveralRecordsCommitsWholeOrNotAtAll) {
    const struct {
        const char* name;
        std::function<std::int32_t()> setup;
        std::function<void(std::int32_t)> act;
    } cases[] = {
        {"hero level-up",
         [] {
             Own("1004", 9);
             Own("1002", 9999);
             return AddHero(5, 10);
         },
         [](std::int32_t id) { HeroActions::LevelUp(id); }},
        {"evolve",
         [] {
             Own("1005", 9);
             Own("1007", 9);
             return AddHero(10, 10);
         },
         [](std::int32_t id) { HeroActions::Evolve(id); }},
        {"wake-up",
         [] {
             Own("2001", 15);
             return AddHero(20, 30);
         },
         [](std::int32_t id) { HeroActions::WakeUp(id); }},
        {"changing a worn piece",
         [] {
             const std::int32_t hero = AddHero(1, 10);
             AddPiece("4001", 1, 0, hero);
             AddPiece("4002");
             return hero;
         },
         [](std::int32_t hero) { EquipActions::Wear(hero, EQUIP_TYPE::ERLMET, EquipUtils::GetEquipItem(0, EQUIP_TYPE::ERLMET)->id); }},
        {"equipment level-up",
         [] {
             Own("1006", 99);
             return AddPiece("4001");
         },
         [](std::int32_t id) { EquipActions::LevelUp(id); }},
        {"one-key level-up",
         [] {
             Own("1006", 99);
             return AddPiece("4001");
         },
         [](std::int32_t id) { EquipActions::OneKeyLevelUp(id); }},
        {"star-up",
         [] {
             AddPiece("4001");
             return AddPiece("4001");
         },
         [](std::int32_t id) { EquipActions::StarUp(id); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t id = Prepare(c.setup);
        const auto before = Records();
        Play([&] { c.act(id); }, true);
        EXPECT_EQ(Records(), before) << "killed at the first write";
        Play([&] { c.act(id); }, false);
        EXPECT_GE(Changed(before, Records()).size(), 2u) << "several records, all kept";
    }
}

}  // namespace
