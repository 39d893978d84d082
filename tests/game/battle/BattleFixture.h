/*
 * Gives battle tests a world of their own: the fixture replaces the global resource roots,
 * renderer, store and main scene, and undoes this in TearDown. SetUp chooses the content first,
 * then empties caches and singletons, and creates Data once the store has a user. A test adds
 * heroes, fills a line-up with their row ids and starts a battle, which puts a war scene under the
 * scene's root. It then steps the scene with Run or RunUntil and reads the outcome from the actors
 * or from the log of reports.
 */
#pragma once
// A player on an in-memory store, small tables, and small figures written to a scratch resource
// root: every figure idles, strikes with one blow 0.2 s into a 0.5 s "attack" and dies in 0.5 s.
// What the battle reports for the screens to show (its end, the dungeon's detail, the result)
// is logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/anim/TextureAtlas.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "support/ReportLog.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/battle/SceneTemplates.h"
#include "game/battle/WarSceneLogic.h"

namespace engine {
// GoogleTest finds this through the argument's namespace, so it has to stand in engine for failed
// comparisons to print coordinates.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace battletest {

// Positions reached by tweens carry rounding.
inline ::testing::AssertionResult Near(engine::Vec2 a, engine::Vec2 b) {
    // Each axis is compared by itself. A coordinate that is not a number fails, since comparing it
    // gives false.
    if (std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

namespace fs = std::filesystem;


// Animations, frame rate 10.
inline const char* kFighter = R"(
  {"name": "idle", "duration": 10, "playTimes": 0},
  {"name": "flightcontinued", "duration": 10, "playTimes": 0},
  {"name": "attack", "duration": 5, "events": [{"frame": 2, "name": "HitEvent"}]},
  {"name": "skill1", "duration": 5, "events": [{"frame": 2, "name": "HitEvent_a"}]},
  {"name": "skill2", "duration": 5, "events": [{"frame": 2, "name": "HitEvent_b"}]},
  {"name": "death", "duration": 5})";
// Strikes on the same frame as the fighter, frame 2 at 10 frames a second or 0.2 s, but announces
// it with EffectEvent in place of HitEvent. It has no skill2.
inline const char* kShooter = R"(
  {"name": "idle", "duration": 10, "playTimes": 0},
  {"name": "flightcontinued", "duration": 10, "playTimes": 0},
  {"name": "attack", "duration": 5, "events": [{"frame": 2, "name": "EffectEvent"}]},
  {"name": "skill1", "duration": 5, "events": [{"frame": 2, "name": "EffectEvent_shot"}]},
  {"name": "death", "duration": 5})";
// The fighter without skill animations, for logic that has to cope when a skill cannot be played.
inline const char* kNoSkill = R"(
  {"name": "idle", "duration": 10, "playTimes": 0},
  {"name": "flightcontinued", "duration": 10, "playTimes": 0},
  {"name": "attack", "duration": 5, "events": [{"frame": 2, "name": "HitEvent"}]},
  {"name": "death", "duration": 5})";
// skill1 runs its full 0.5 s without an event, so logic that waits for a blow has to go on from
// the animation's end.
inline const char* kSilentSkill = R"(
  {"name": "idle", "duration": 10, "playTimes": 0},
  {"name": "flightcontinued", "duration": 10, "playTimes": 0},
  {"name": "attack", "duration": 5, "events": [{"frame": 2, "name": "HitEvent"}]},
  {"name": "skill1", "duration": 5},
  {"name": "death", "duration": 5})";
inline const char* kEffect = R"({"name": "play", "duration": 3})";

// Hero ids and their figures: 3201 is ranged, 3301 has no skill, 3302 a skill without a blow.
inline const std::map<std::string, const char*> kFigures{
    {"3101", kFighter}, {"3102", kFighter}, {"3103", kFighter}, {"3104", kFighter},
    {"3201", kShooter}, {"3301", kNoSkill}, {"3302", kSilentSkill},
    {"putonggongjimingzhong", kEffect}, {"siwangxiaoshitexiao", kEffect}, {"bkfx", kEffect}, {"bt_fx", kEffect}};

// Hero level 1 is weak, 50 kills with every blow; monster level 12 is weak, 99 kills.
inline const char* kTables[][2] = {
    {"Configs/HeroLevel.json", R"({"1": {"level": 1, "hp": 100, "attack": 10, "armor": 0},
                                  "50": {"level": 50, "hp": 100000, "attack": 100000, "armor": 0}})"},
    {"Configs/Monster.json", R"({"1": {"level": 1, "hp": 100, "attack": 10, "armor": 50},
                                "12": {"level": 12, "hp": 50, "attack": 5, "armor": 0},
                                "99": {"level": 99, "hp": 1000000, "attack": 1000000, "armor": 0}})"},
    {"Configs/Lesson.json", R"({"1": {"id": "1", "enemyList": "3102,3103,3104", "enemyLevel": "12,15"},
                               "2": {"id": "2", "enemyList": "3102", "enemyLevel": "12"},
                               "3": {"id": "3", "enemyList": "", "enemyLevel": "12"},
                               "4": {"id": "4", "enemyList": "3102", "enemyLevel": "99"},
                               "5": {"id": "5", "enemyList": "3103,3102", "enemyLevel": "12"}})"},
    {"Configs/TupoDungeon.json", R"({"1": {"id": "1", "enemyList": "3102", "enemyLevel": 12},
                                    "2": {"id": "2", "enemyList": "3103,3104", "enemyLevel": 99}})"},
    {"Configs/QianghuashiDungeon.json", R"({"1": {"id": "1", "enemyList": "3104,3102", "enemyLevel": 7}})"},
    {"Heros/hero_remote.json", R"({"3101": false, "3102": false, "3201": true})"},
    {"Heros/hero_height.json", R"({"3101": 2.0, "3102": 1.6, "3103": 1.8, "3104": 1.2, "3201": 2.2})"},
    {"HangSceneBg/offset.txt", "0,10,20,30"},
};

// Each of these is first written as an empty object, so a table that kTables does not fill is
// still present and readable.
inline const char* kAllTables[] = {"Constant", "DungeonBuy", "EquipDrop", "EquipDungeon", "EquipInfo", "EquipLevel",
                                   "EquipStar", "Hero", "HeroEvolve", "HeroLevel", "HeroWakeUp", "JingyanDungeon",
                                   "Lesson", "Monster", "Partner", "PlayLevel", "QianghuashiDungeon", "SummonPool",
                                   "Thing", "Tips", "TupoDungeon"};

class BattleTest : public ::testing::Test {
protected:
    // The shipped tables and figures instead of the small ones written here.
    virtual bool Shipped() const { return false; }

    void SetUp() override {
        // Saved before anything can return early: GoogleTest runs TearDown after a skip or a
        // failure in SetUp too, and TearDown puts these roots back.
        savedRoots_ = engine::MainResources().Roots();
        if (Shipped()) {
            const fs::path res = fs::path(EMBERLINE_SOURCE_DIR) / "resources";
            if (!fs::is_directory(res / "Armatures")) GTEST_SKIP() << "no generated figures";
            // The second root lets figures be found by bare file name, just as they lie at the top
            // of the scratch folder.
            engine::MainResources().SetRoots({res, res / "Armatures"});
        } else {
            WriteContent();
            // A failed ASSERT inside WriteContent returns from that function only, so SetUp has to
            // stop by itself.
            if (HasFatalFailure()) return;
            engine::MainResources().SetRoots({dir_});
        }
        engine::SetMainRenderer(&renderer_);
        // Figures and textures loaded by an earlier test came from other roots and must not be
        // served again under the same names.
        ClearCaches();
        std::string error;
        store_ = engine::PrefStore::Open(":memory:", &error);
        ASSERT_TRUE(store_) << error;
        // The global store is a plain pointer; the fixture keeps the ownership.
        engine::SetMainStore(store_.get());
        // The user's name leads to the id 4711 through the second key. Both are stored before Data
        // is created below.
        store_->SetString("current_user_name", "Tester");
        store_->SetString("user_name:Tester", "4711");
        ResetSingletons();
        log_.reports.clear();
        // Listening starts after the reset above, which replaces the notify center. The log is
        // shared by all tests of the fixture, so the reports of the previous one are cleared
        // first.
        log_.Listen({NotifyType::HideWarScene, NotifyType::ShowLessonDetail, NotifyType::ShowSummary});
        // Creates Data now, with roots, store and user in place, rather than at some later first
        // use.
        Data::inst();
        // A fixed seed gives a test the same random numbers on each run.
        engine::MainRandom().Seed(7);
        engine::Scene::SetMain(&scene_);
    }

    void TearDown() override {
        // The scene's objects go while the singletons, store and renderer still exist. Left to the
        // destructor they would outlive store_ and renderer_, because members are destroyed in
        // reverse order and scene_ is declared first.
        scene_.Clear();
        engine::Scene::SetMain(nullptr);
        log_.Stop();
        ResetSingletons();
        ClearCaches();
        engine::SetMainRenderer(nullptr);
        engine::SetMainStore(nullptr);
        engine::MainResources().SetRoots(savedRoots_);
        // dir_ is set by WriteContent alone, so with the shipped content nothing is deleted.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    void WriteContent() {
        // Process id and test name keep tests that run side by side in separate folders. Whatever
        // an earlier process with the same id left there is removed below.
        dir_ = fs::temp_directory_path() /
               ("ember-battle-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        for (const char* sub : {"Configs", "Heros", "HangSceneBg", "Sprites", "SceneBg"}) fs::create_directories(dir_ / sub);
        for (const char* table : kAllTables) std::ofstream(dir_ / "Configs" / (std::string(table) + ".json")) << "{}";
        // Opening a file for writing empties it, so these contents replace the "{}" written just
        // before. The order of the two loops matters.
        for (const auto& table : kTables) std::ofstream(dir_ / table[0]) << table[1];
        for (const auto& [name, animations] : kFigures) {
            // The smallest figure that can be drawn: one slot showing the region "box", with the
            // animations of the map spliced in. Its atlas refers to fig.png, which the figures
            // share.
            std::ofstream(dir_ / (name + "_ske.json"))
                << R"({"armature": ")" << name << R"(", "frameRate": 10,
                      "slots": [{"name": "body", "displays": [{"image": "box"}]}],
                      "animations": [)" << animations << "]}";
            std::ofstream(dir_ / (name + "_tex.json"))
                << R"({"image": "fig.png", "regions": [{"name": "box", "x": 0, "y": 0, "w": 4, "h": 4}]})";
        }
        // Opaque white, big enough for the largest picture at 200 x 100 with four bytes a pixel.
        // The 4 x 4 pictures use just the first 64 bytes.
        std::vector<uint8_t> px(200 * 100 * 4, 255);
        ASSERT_TRUE(engine::WritePng((dir_ / "fig.png").string(), px, 4, 4));
        for (const char* picture : {"Sprites/shadow.png", "SceneBg/bg.png"})
            ASSERT_TRUE(engine::WritePng((dir_ / picture).string(), px, 4, 4));
        for (int i = 1; i <= 4; ++i)
            ASSERT_TRUE(engine::WritePng((dir_ / "HangSceneBg" / (std::to_string(i) + ".png")).string(), px, 200, 100));
    }

    // Every singleton of the layers the battle stands on.
    static void ResetSingletons() {
        LogManager::Reset();
        Data::Reset();
        DataNotification::Reset();
        Config::Reset();
        // Reset last, so that a singleton which still talks to the notify center while it goes
        // away finds the old one.
        NotifyCenter::Reset();
    }
    static void ClearCaches() {
        engine::ArmatureData::ClearCache();
        engine::TextureAtlas::ClearCache();
        engine::Textures::Clear();
    }

    // An owned hero; its row id.
    static int AddHero(const std::string& heroId, int level) {
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = heroId;
        hero->level = level;
        // Line-ups refer to the row id that Add returns, not to heroId.
        return Data::inst().heroes().Add(hero).id;
    }
    // The line-up of a battle kind: slot number -> hero row id, the other slots empty.
    static void SetLineUp(const std::string& kind, const std::map<int, int>& slots) {
        auto& lineUp = Data::inst().user().battleLineUp[kind];
        // Slots are keyed by their number as text and -1 stands for an empty one: {{3, id}} gives
        // -1 in 1, 2, 4 and 5.
        for (int s = 1; s <= 5; ++s) lineUp[std::to_string(s)] = slots.count(s) ? slots.at(s) : -1;
    }

    WarSceneLogic& StartBattle(BattleType type, const std::string& id) {
        auto& object = scene_.Root().AddChild(MakeWarScene());
        auto* war = object.GetComponent<WarSceneLogic>();
        // Type and id are set once the object is in the scene but before its first update, so a
        // test has to step the scene before it looks at the actors.
        war->battleType = static_cast<int>(type);
        war->battleId = id;
        return *war;
    }
    // A hero of `heroId` alone in slot 3 of the line-up; its row id.
    static int LineUpOne(BattleType type, const std::string& heroId, int level) {
        const int id = AddHero(heroId, level);
        SetLineUp(std::string(BattleTypeName(type)), {{3, id}});
        return id;
    }
    static bool SummaryOpened() { return !log_.Of(NotifyType::ShowSummary).empty(); }

    // Runs whole frames of `dt` for `seconds`, or until `done` holds.
    template <typename Done>
    void RunUntil(float seconds, Done done, float dt = 0.02f) {
        // The condition is checked before each frame, so no frame runs if it already holds. Half a
        // second at the default step is about 25 frames.
        for (float t = 0; t < seconds && !done(); t += dt) scene_.Update(dt);
    }
    void Run(float seconds, float dt = 0.02f) {
        RunUntil(seconds, [] { return false; }, dt);
    }

    // The views the battle's reports ask the screens for, in order.
    static std::vector<std::string> OpenedNames() {
        std::vector<std::string> names;
        for (const auto& r : log_.reports) {
            if (r.type == NotifyType::ShowLessonDetail) names.push_back("LessonDetailView");
            // isWin decides which view is named. HideWarScene is logged as well but adds no name
            // here.
            if (r.type == NotifyType::ShowSummary)
                names.push_back(r.params.GetBool("isWin") ? "SummarySuccessView" : "SummaryDefeatedView");
        }
        return names;
    }

    static inline ReportLog log_;
    engine::Scene scene_;

private:
    fs::path dir_;
    std::vector<fs::path> savedRoots_;
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::PrefStore> store_;
};

}  // namespace battletest
