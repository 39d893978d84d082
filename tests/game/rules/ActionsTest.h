#pragma once
// The player's actions on heroes and equipment over tables made for them (tests/game/rules/
// actions, ahead of the common rule tables): heroes, pieces and items made to measure, the
// store as a map to compare before and after, and a refusal as the player would read it.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "RulesTest.h"
#include "game/base/ParamKeys.h"
#include "game/data/EquipItem.h"
#include "game/data/Hero.h"
#include "game/rules/ActionOutcome.h"
#include "game/rules/GameUtils.h"

// Hero kind 2001: star caps 20, 40, 60 (top level 60) for 10 then 20 of its pieces; evolve
// stages 10, 20, 40 (past 40 the gate moves to 60). Levels 5, 9, 20 and 59 have level-up rows.
// Equipment: helms 4001 (star rows for 1, then 2 spares; top star 2) and 4002, armour 4003;
// levels 1 and 2 cost forge stones (10, 20), levels 3, 4 and the top level 5 gold (30, 40, 50).
class ActionsTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        const std::filesystem::path rules = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "tests/game/rules";
        engine::MainResources().SetRoots({rules / "actions", rules / "fixtures"});
        Config::Reset();
        Data::Reset();
        Data::inst();
    }

    static std::int32_t AddHero(std::int32_t level, std::int32_t gate, std::int32_t star = 0, const char* heroId = "2001") {
        auto& heroes = data().heroes();  // the account first: the row takes its id from it
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = heroId;
        hero->level = level;
        hero->evolveLevel = gate;
        hero->star = star;
        hero->heroUpType = data::HERO_UP_TYPE::TYPE_LEVEL;
        return heroes.Add(hero).id;
    }
    static data::Hero& Hero(std::int32_t id) { return *data().heroes().Find(id); }

    static std::int32_t AddPiece(const char* equipId, std::int32_t level = 1, std::int32_t star = 0, std::int32_t heroId = 0) {
        auto& pieces = data().equipItems();
        auto piece = std::make_shared<data::EquipItem>();
        piece->equipId = equipId;
        piece->level = level;
        piece->star = star;
        piece->heroId = heroId;
        return pieces.Add(piece).id;
    }
    static data::EquipItem* Piece(std::int32_t id) { return data().equipItems().Find(id); }

    // Sets what the player owns of a thing: gold, or a stack (made when missing).
    static void Own(const std::string& thingId, std::int32_t num) {
        if (thingId == "1002") {
            data().user().money = num;
            data().user().Save();
        } else if (auto* stack = GameUtils::GetUserThingItem(thingId)) {
            stack->number = num;
            stack->Save();
        } else {
            GameUtils::AddThingsItem(thingId, num, "basis");
        }
    }
    static std::int32_t Owned(const std::string& thingId) {
        if (thingId == "1002") return data().user().money;
        const auto* stack = GameUtils::GetUserThingItem(thingId);
        return stack ? stack->number : 0;
    }

    // A refusal's tip with its variables filled in; "" for a silent one.
    static std::string Said(const Refusal& why) {
        std::string text = why.tip;
        const std::string var = "{" + std::string(ParamKey::itemName) + "}";
        if (why.vars && text.find(var) != std::string::npos) text.replace(text.find(var), var.size(), why.vars->GetString(ParamKey::itemName));
        return text;
    }
    static std::string Said(const ActionOutcome& outcome) { return outcome ? "<done>" : Said(outcome.refusal); }

    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : store_->All())
            out[key] = std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value)) : std::get<std::string>(value);
        return out;
    }
    // The keys written, added or removed between two looks at the store.
    static std::set<std::string> Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
        std::set<std::string> keys;
        for (const auto& [key, value] : after)
            if (!before.contains(key) || before.at(key) != value) keys.insert(key);
        for (const auto& [key, value] : before)
            if (!after.contains(key)) keys.insert(key);
        return keys;
    }
    static std::string Key(const char* type, std::int32_t id) { return "data4711:" + std::string(type) + ":" + std::to_string(id); }
    static std::string UserKey() { return "data4711:User"; }
    static std::string StackKey(const std::string& thingId) { return Key("UserThingItem", GameUtils::GetUserThingItem(thingId)->id); }

    // The query and then the action refuse with `said`; nothing is written and no tip is shown
    // (the screen shows it).
    template <typename Query, typename Act>
    void ExpectRefused(const std::string& said, Query query, Act act) {
        const auto before = Entries();
        const std::int64_t commits = engine::PrefStore::Commits();
        EXPECT_EQ(Said(query()), said) << "the query";
        const auto outcome = act();
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(Said(outcome), said) << "the action";
        EXPECT_EQ(engine::PrefStore::Commits(), commits);
        EXPECT_EQ(Entries(), before) << "nothing is saved";
        EXPECT_TRUE(AlertTexts().empty()) << "a rule shows no tip itself";
    }

    // The query agrees, and the action is done in one commit that writes exactly `keys`.
    template <typename Query, typename Act>
    auto ExpectDone(Query query, Act act, const std::set<std::string>& keys) {
        EXPECT_EQ(Said(query()), "<done>") << "the query";
        const auto before = Entries();
        const std::int64_t commits = engine::PrefStore::Commits();
        auto outcome = act();
        EXPECT_EQ(Said(outcome), "<done>") << "the action";
        EXPECT_EQ(engine::PrefStore::Commits(), commits + 1);
        EXPECT_EQ(Changed(before, Entries()), keys);
        EXPECT_TRUE(AlertTexts().empty());
        return outcome;
    }
};
