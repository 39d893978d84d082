/*
 * Follows the idle scene in which the player's hero flies, lands, meets a stage's enemy, finishes
 * it and flies on. Tests open the scene for a chosen hero and lesson, step time by frames and
 * compare positions, animations and arrival times with the schedule. The figures and tables come
 * from BattleTest, so the expected times rest on its 0.2 s blow and 0.5 s death. The last test
 * leaves the hero out and checks the scrolling backdrop alone.
 */
#include <algorithm>

#include "BattleFixture.h"
#include "engine/render/Sprite.h"
#include "game/battle/HangSceneLogic.h"
#include "game/battle/SceneTemplates.h"
#include "game/battle/SliderBack.h"

using battletest::BattleTest;

namespace {

class HangScene : public BattleTest {
protected:
    HangSceneLogic& Open(const std::string& heroId, const std::string& currentLesson) {
        // The hero and the lesson are put in place before the scene is made, so that its first
        // frame finds them. The reference is good until the scene object is destroyed.
        AddHero(heroId, 1);
        Data::inst().user().currentLesson = currentLesson;
        return *scene_.Root().AddChild(MakeHangScene()).GetComponent<HangSceneLogic>();
    }
    // Each enemy that comes on and the time it came, over `seconds`.
    struct Arrival {
        std::string id;
        float time;
    };
    std::vector<Arrival> Watch(HangSceneLogic& hang, float seconds, float dt = 0.02f) {
        std::vector<Arrival> arrivals;
        std::string last;
        float t = 0;
        for (; t < seconds; t += dt) {
            scene_.Update(dt);
            // An arrival is a change to a new, non-empty id. The id goes empty between two enemies
            // and last follows it, so the same enemy coming back counts again: lesson "2" gives
            // 3102 three times. The time is t + dt because the frame just run ended then.
            if (!hang.enemyId().empty() && hang.enemyId() != last) arrivals.push_back({hang.enemyId(), t + dt});
            last = hang.enemyId();
        }
        return arrivals;
    }
};

}  // namespace

TEST_F(HangScene, FliesOverTheScrollingLandThenLandsBeforeTheEnemy) {
    auto& hang = Open("3101", "2");
    // Halfway through the flight, which lasts 4 s; the next Run goes to 4.1 s, just past the
    // landing.
    Run(2.0f);
    ASSERT_NE(hang.myHero, nullptr);
    EXPECT_EQ(hang.myHero->Owner().WorldPosition(), (engine::Vec2{-2.0f, 0.5f}));
    EXPECT_EQ(hang.myHero->Get().CurrentAnimation(), "flightcontinued");
    ASSERT_NE(hang.speedLine, nullptr);
    EXPECT_TRUE(hang.speedLine->ActiveSelf());
    ASSERT_NE(hang.sliderBack, nullptr);
    EXPECT_EQ(hang.sliderBack->SliderBackIndexs[0]->velocity, (engine::Vec2{-2.5f, 0}));
    // No enemy may exist while the hero is still in the air.
    EXPECT_EQ(hang.enemyHero, nullptr);

    Run(2.1f);
    EXPECT_FALSE(hang.speedLine->ActiveSelf());
    EXPECT_EQ(hang.sliderBack->SliderBackIndexs[0]->velocity, (engine::Vec2{0, 0}));
    EXPECT_EQ(hang.myHero->Get().CurrentAnimation(), "idle");
    ASSERT_NE(hang.enemyHero, nullptr);
    EXPECT_EQ(hang.enemyHero->Owner().WorldPosition(), (engine::Vec2{2.0f, 0.5f}));
    // The enemy stands to the right of the hero and is mirrored to face it.
    EXPECT_TRUE(hang.enemyHero->Get().FlipX());
}

TEST_F(HangScene, TheStagesEnemiesComeBackInTheSameOrderForEver) {
    using Ids = std::vector<std::string>;
    const struct {
        const char* lesson;
        Ids ids;
    } cases[] = {
        {"5", {"3103", "3102", "3103"}},
        {"2", {"3102", "3102", "3102"}},   // one enemy: the same again after every death
        {"99", {"3103", "3102", "3103"}},  // past the last stage: the highest stage's enemies
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lesson);
        auto& hang = Open("3101", c.lesson);
        // 4 + 26.8 + 1 = 31.8 s, enough for arrivals near 4, 17.4 and 30.8 s but not for a fourth
        // near 44.2 s.
        const auto arrivals = Watch(hang, 4.0f + 2 * 13.4f + 1.0f);
        Ids ids;
        for (const auto& a : arrivals) ids.push_back(a.id);
        // Stage 5 lists "3103,3102", so the order is that of the table and not sorted, and the
        // third arrival starts the list again.
        EXPECT_EQ(ids, c.ids);
        ASSERT_EQ(arrivals.size(), 3u);
        // Each wait ends on a frame boundary (0.02 s here).
        EXPECT_NEAR(arrivals[0].time, 4.0f, 0.1f);
        // 12.5 s of waits, the run (0.2 s), the blow 0.2 s into the skill, the death (0.5 s)
        EXPECT_NEAR(arrivals[1].time - arrivals[0].time, 13.4f, 0.2f);
        hang.Owner().Destroy();
        // A frame of zero length lets the scene drop the destroyed object without moving time on.
        // With the heroes cleared as well, the next case starts with its own hero only.
        scene_.Update(0);
        Data::inst().heroes().Clear();
    }
}

TEST_F(HangScene, TheFinishingMoveEndsTheEnemyWhateverTheFigureHolds) {
    const struct {
        const char* heroId;
        float furthestX;  // during the finishing move
    } cases[] = {
        {"3101", 0.5f},   // melee skill: runs and comes back
        {"3201", -2.0f},  // ranged skill: shoots from where it stands
        {"3302", 0.5f},   // a skill without a blow
        {"3301", 0.5f},   // no skill at all: its basic attack
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroId);
        auto& hang = Open(c.heroId, "2");
        Run(12.5f);  // up to the finishing move
        ASSERT_NE(hang.enemyHero, nullptr);
        // Starts left of where the hero stands (-2), so the first sample replaces it.
        float furthest = -10;
        // The condition doubles as a probe: it is asked before each frame, notes how far right the
        // hero has come and stops once the enemy is gone.
        RunUntil(3.0f, [&] {
            furthest = std::max(furthest, hang.myHero->Owner().WorldPosition().x);
            return hang.enemyHero == nullptr;
        });
        EXPECT_EQ(hang.enemyHero, nullptr) << "the enemy has died";
        EXPECT_FLOAT_EQ(furthest, c.furthestX);
        // Long enough for the next 4 s flight and the arrival that follows it.
        Run(4.5f);
        EXPECT_EQ(hang.enemyId(), "3102") << "the next pass has begun";
        EXPECT_FLOAT_EQ(hang.myHero->Owner().WorldPosition().x, -2.0f);
        hang.Owner().Destroy();
        scene_.Update(0);
        Data::inst().heroes().Clear();
    }
}

TEST_F(HangScene, BackdropLayersStandStillOrScrollWithoutAGap) {
    auto& back = scene_.Root().CreateChild("background").AddComponent<SliderBack>();
    // One frame has to pass before the layers and their pictures can be looked at.
    scene_.Update(0.02f);
    // Pictures 200 x 100 pixels: 2 x 1 units before the layer's scale.
    for (int i = 0; i < 4; ++i) {
        SliderBackIndex* layer = back.SliderBackIndexs[i];
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->Owner().Name(), "bg" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(layer->offsetX, 2.0f * layer->scale);
        // Worked for the second layer: (-10 + 640) / 100 = 6.3, less half its scaled height, since
        // the picture is 1 unit high.
        EXPECT_FLOAT_EQ(layer->y, (-10.0f * i + 640.0f) / 100.0f - 0.5f * layer->scale) << "offset 0,10,20,30";
        EXPECT_EQ(layer->spriteObj1->GetComponent<engine::Sprite>()->sortingOrder, 10 - (i + 1));
        EXPECT_TRUE(layer->spriteObj2->GetComponent<engine::Sprite>()->flipX);
        // The copies sit 0.02 units closer than one picture width, and this small overlap hides
        // the seam.
        EXPECT_FLOAT_EQ(layer->spriteObj2->position.x - layer->spriteObj1->position.x, layer->offsetX - 0.02f);
    }
    // Without a call to Scroll() the layers stay where they are, however long the scene runs.
    Run(100.0f, 0.5f);
    for (auto* layer : back.SliderBackIndexs) EXPECT_FLOAT_EQ(layer->spriteObj1->position.x, 0.0f);

    back.Scroll();
    scene_.Update(0.1f);
    // Both layers start at 0 and move for the same frame, so the ratio of their positions is the
    // ratio of their speeds: the fourth goes 1.6 times as fast as the first.
    EXPECT_FLOAT_EQ(back.SliderBackIndexs[3]->spriteObj1->position.x / back.SliderBackIndexs[0]->spriteObj1->position.x,
                    1.6f);
    // 600 frames of 1/30 s are 20 s of scrolling, with the seam checked after each step.
    for (int frame = 0; frame < 600; ++frame) {
        scene_.Update(1.0f / 30);
        for (auto* layer : back.SliderBackIndexs) {
            const float a = layer->spriteObj1->position.x, b = layer->spriteObj2->position.x;
            // The copies take turns in front, hence the absolute value.
            ASSERT_NEAR(std::abs(a - b), layer->offsetX - 0.02f, 1e-3f) << "frame " << frame;
            // A copy jumps back only on a frame boundary, so it may pass the edge by one frame's
            // travel, speed / 30.
            ASSERT_GT(std::min(a, b), -layer->offsetX - layer->speed / 30 - 1e-3f) << "frame " << frame;
            ASSERT_LT(std::min(a, b), 0.0f + 1e-3f) << "the left copy covers the origin";
        }
    }
    back.Stop();
    const float x = back.SliderBackIndexs[2]->spriteObj1->position.x;
    Run(5.0f);
    // Stop() freezes the layer where it is; it does not go back to 0.
    EXPECT_FLOAT_EQ(back.SliderBackIndexs[2]->spriteObj1->position.x, x);
}
