// The scenes with the shipped tables and generated figures: the content carries the animations
// and events the logic waits for.
#include <algorithm>
#include <tuple>

#include "BattleFixture.h"
#include "game/battle/HangSceneLogic.h"
#include "game/battle/SceneTemplates.h"
#include "game/battle/SliderBack.h"
#include "game/battle/WarSceneLogic.h"

using battletest::BattleTest;

namespace {
// Runs the fixture on the resources folder of the source tree; its tests skip when the figures
// have not been generated.
class ShippedContent : public BattleTest {
protected:
    bool Shipped() const override { return true; }
};
}  // namespace

TEST_F(ShippedContent, AFiveAgainstFiveStageIsFoughtToItsEnd) {
    std::string stage;
    // Takes the first stage with four commas in its enemy list, which means five enemies, so the
    // test does not depend on a particular stage id.
    for (const auto& lesson : Config::inst().lessonHash.Values())
        if (std::count(lesson.enemyList.begin(), lesson.enemyList.end(), ',') == 4) {
            stage = lesson.id;
            break;
        }
    ASSERT_FALSE(stage.empty());
    const char* heroes[] = {"3101", "3103", "3201", "3302", "3401"};  // melee and ranged
    std::map<int, int> slots;
    for (int s = 1; s <= 5; ++s) slots[s] = AddHero(heroes[s - 1], 15);
    SetLineUp("CommonLesson", slots);
    auto& war = StartBattle(BattleType::CommonLesson, stage);
    // One frame lets the battle create its actors, which the loop below expects in all ten places.
    scene_.Update(1.0f / 30);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(war.myActors[i], nullptr) << i;
        EXPECT_NE(war.enemyActors[i], nullptr) << i;
    }
    // Up to ten minutes of battle time in steps of 1/30 s; the summary ends the loop earlier.
    RunUntil(600.0f, [] { return SummaryOpened(); }, 1.0f / 30);
    ASSERT_EQ(OpenedNames().size(), 1u);
    int living[2] = {0, 0};
    for (int i = 0; i < 5; ++i) {
        // Fallen actors are still read here, so they have to keep their places in the arrays after
        // death.
        living[0] += !war.myActors[i]->isDead;
        living[1] += !war.enemyActors[i]->isDead;
    }
    const bool won = OpenedNames()[0] == "SummarySuccessView";
    // Index 0 is the player's side and 1 the enemy's: after a win living[1] must be 0, after a
    // defeat living[0].
    EXPECT_EQ(living[won ? 1 : 0], 0) << "the losing side has fallen";
}

TEST_F(ShippedContent, TheIdleHeroKeepsDefeatingEnemies) {
    for (const char* heroId : {"3101", "3103"}) {  // a melee and a ranged hero
        SCOPED_TRACE(heroId);
        // The hero of the previous pass has to go, or two would be owned.
        Data::inst().heroes().Clear();
        AddHero(heroId, 1);
        Data::inst().user().currentLesson = "1";
        auto& hang = *scene_.Root().AddChild(MakeHangScene()).GetComponent<HangSceneLogic>();
        int arrivals = 0;
        std::string last;
        for (int frame = 0; frame < 45 * 30; ++frame) {
            scene_.Update(1.0f / 30);
            // Counts each change to a new id. An empty id between two enemies is remembered in
            // last, so the same enemy coming back counts again. In 45 s, passes of about 14 s
            // leave room for three arrivals.
            if (!hang.enemyId().empty() && hang.enemyId() != last) ++arrivals;
            last = hang.enemyId();
        }
        EXPECT_GE(arrivals, 3) << "a pass takes about 14 s";
        hang.Owner().Destroy();
        // An update of no length lets the scene drop the destroyed object before the next pass
        // adds another.
        scene_.Update(0);
    }
}

// Each region of stages has its own ground in battle and its own light in the idle scene; the
// meadows and the dungeons keep the common pictures.
TEST_F(ShippedContent, EveryRegionFightsAndIdlesOnItsOwnGround) {
    AddHero("3101", 1);
    for (const auto& [stage, folder, ground] :
         {std::tuple{"1", "HangSceneBg", "SceneBg/1"}, {"11", "HangSceneBg/2", "SceneBg/2"},
          {"120", "HangSceneBg/12", "SceneBg/12"}, {"999", "HangSceneBg/12", "SceneBg/bg"}}) {
        SCOPED_TRACE(stage);
        Data::inst().user().currentLesson = stage;
        auto& object = scene_.Root().AddChild(MakeHangScene());
        auto& hang = *object.GetComponent<HangSceneLogic>();
        // The sliding background is looked at after one frame, which gives the scene the chance to
        // create it for the current stage.
        scene_.Update(0.02f);
        ASSERT_NE(hang.sliderBack, nullptr);
        EXPECT_EQ(hang.sliderBack->folder, folder);
        // The two choices differ for stage 999: the idle scene stays with folder 12, while the
        // battle falls back to the common picture.
        EXPECT_EQ(WarSceneLogic::BackdropOf(BattleType::CommonLesson, stage), ground);
        object.Destroy();
        scene_.Update(0);
    }
    // The kind of battle counts as well as the id: "1" gives SceneBg/1 for a common stage but the
    // common picture here.
    EXPECT_EQ(WarSceneLogic::BackdropOf(BattleType::EquipLesson, "1"), "SceneBg/bg");
}
