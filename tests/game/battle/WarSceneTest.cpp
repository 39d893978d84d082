/*
 * Plays battles on a simulated clock and checks where fighters stand, whom they strike, in what
 * order they act and how a battle ends. Some tests ask WarSceneLogic or bare SoldierActions
 * directly. The rest set up Data, start a battle and advance it with Update, Run or RunUntil.
 * Data, NotifyCenter and the report log outlive a single battle, so tests that loop over battles
 * reset what they rely on and destroy the old scene, followed by an update of zero length, before
 * the next case.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "BattleFixture.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleSpeed.h"
#include "game/battle/SceneTemplates.h"
#include "game/battle/WarSceneLogic.h"

using battletest::BattleTest;

namespace {

// Counts the notifications of one type.
struct Counter {
    int count = 0;
    // The params are not read, so it does not matter what the sender passes, null included.
    void On(const Params*) { ++count; }
};

using WarScene = BattleTest;

engine::Vec2 Pos(const SoldierAction* f) { return f->Owner().WorldPosition(); }

}  // namespace

TEST_F(WarScene, PlacesBothSidesByTheLayoutAndStrikesTheNearestEnemy) {
    const int rowId = LineUpOne(BattleType::CommonLesson, "3101", 1);
    auto& war = StartBattle(BattleType::CommonLesson, "1");
    scene_.Update(0.02f);

    // A line-up of one fills place 2. The empty places hold null pointers, not dead fighters.
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(war.myActors[i], nullptr) << i;
    SoldierAction* hero = war.myActors[2];
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Pos(hero), WarSceneLogic::PlacePosition(false, 2));
    EXPECT_EQ(hero->myIndex, 2);
    EXPECT_EQ(hero->GetSortingOrder(), 2);
    // heroData->id is the row of the player's own hero, as LineUpOne returned it. The enemies
    // below are told apart by heroId, the id used in the tables.
    EXPECT_EQ(hero->heroData->id, rowId);
    EXPECT_FALSE(hero->armature()->Get().FlipX());
    EXPECT_FLOAT_EQ(hero->height, 2.0f);

    const char* ids[] = {"3102", "3103", "3104"};
    for (int i = 0; i < 3; ++i) {
        SoldierAction* enemy = war.enemyActors[i];
        ASSERT_NE(enemy, nullptr) << i;
        EXPECT_EQ(Pos(enemy), WarSceneLogic::PlacePosition(true, i)) << i;
        EXPECT_EQ(enemy->GetSortingOrder(), i);
        EXPECT_TRUE(enemy->armature()->Get().FlipX());
        EXPECT_EQ(enemy->heroData->heroId, ids[i]);
        EXPECT_EQ(enemy->heroData->level, 12) << "the first of \"12,15\"";
        EXPECT_FLOAT_EQ(enemy->hp(), 50.0f);
        auto* shadow = enemy->Owner().Find("shadow")->GetComponent<engine::Sprite>();
        // The shadows share one order, 1000, while the orders of these enemies run from 0 to 2.
        EXPECT_EQ(shadow->sortingOrder, 1000);
    }
    EXPECT_EQ(war.enemyActors[3], nullptr);
    EXPECT_EQ(Data::inst().heroes().count(), 1) << "enemies are never listed";

    // The hero has no targets until it first acts, so the wait ends at its first turn or after 2
    // s.
    RunUntil(2.0f, [&] { return !hero->targets().empty(); });
    ASSERT_EQ(hero->targets().size(), 1u);
    // Counted in places, enemy 2 is at distance 0 from the hero in place 2, and enemies 1 and 0
    // are at 1 and 2.
    EXPECT_EQ(hero->targets()[0], war.enemyActors[2]);
}

// Five against five in the band between the controls (top 98 px) and the fighters' bar (from
// 1088 px): neighbours stand in different columns with their bars side by side, a column's
// rows clear the tallest figure and its bar, and the sides mirror each other.
TEST_F(WarScene, FiveAgainstFiveNeverOverlapAndFitBetweenTheControls) {
    constexpr float kTallest = 2.6f;              // the shipped figures' greatest height
    constexpr float kBarTop = 0.28f, kBarWidth = 1.18f, kRingBelow = 0.28f;
    // 100 px make one unit and the top edge lies at 6.4, so the limits are 5.42 and -4.48.
    constexpr float kTopLimit = 6.4f - 0.98f, kBottomLimit = 6.4f - 10.88f;  // in scene units
    for (bool enemy : {false, true})
        for (int i = 0; i < 5; ++i) {
            const engine::Vec2 p = WarSceneLogic::PlacePosition(enemy, i);
            EXPECT_EQ(p.x, -WarSceneLogic::PlacePosition(!enemy, i).x);
            // Together with the mirror check this keeps the player's side strictly left of the
            // middle.
            EXPECT_EQ(enemy, p.x > 0);
            // Figure and bar take 2.6 + 0.28 = 2.88 units above the place, so no place may lie
            // higher than 2.54.
            EXPECT_LE(p.y + kTallest + kBarTop, kTopLimit) << i;
            EXPECT_GE(p.y - kRingBelow, kBottomLimit) << i;
            if (i == 0) continue;
            const engine::Vec2 above = WarSceneLogic::PlacePosition(enemy, i - 1);
            EXPECT_GT(std::abs(p.x - above.x), kBarWidth) << "neighbours " << i - 1 << " and " << i;
            if (i >= 2) {
                const engine::Vec2 twoUp = WarSceneLogic::PlacePosition(enemy, i - 2);
                // Places two apart share a column: 0, 2 and 4 stand in one, 1 and 3 in the other.
                EXPECT_EQ(p.x, twoUp.x);
                // The ring under the upper fighter must clear the bar of the lower one, so two
                // rows of a column lie more than 2.6 + 0.28 + 0.28 = 3.16 apart.
                EXPECT_GT(twoUp.y - kRingBelow - p.y, kTallest + kBarTop) << "column rows " << i - 2 << ", " << i;
            }
        }
}

TEST_F(WarScene, TargetIsTheNearestLivingOpponentTheHigherIndexWinningATie) {
    // Distance is the difference of the indexes. From place 1, places 0 and 2 are both 1 away and
    // 2 wins; from place 2, places 0 and 4 tie and 4 wins.
    const struct {
        int me;
        std::vector<int> alive;  // the other places hold dead fighters, or nothing when `holes`
        bool holes;
        int target;  // -1: none
    } cases[] = {{2, {1, 3}, false, 3}, {2, {0, 4}, false, 4}, {4, {0}, true, 0},
                 {2, {0, 1, 2, 3, 4}, false, 2}, {1, {0, 2}, true, 2}, {0, {}, false, -1}};
    for (const auto& c : cases) {
        auto& root = scene_.Root().CreateChild("case");
        SoldierAction::Side them{};
        for (int i = 0; i < 5; ++i) {
            const bool alive = std::count(c.alive.begin(), c.alive.end(), i) > 0;
            // Leaves the entry null, so the choice is tried with missing fighters as well as with
            // dead ones.
            if (!alive && c.holes) continue;
            them[i] = &root.CreateChild("them").AddComponent<SoldierAction>();
            them[i]->isDead = !alive;
        }
        auto& me = root.CreateChild("me").AddComponent<SoldierAction>();
        me.myIndex = c.me;
        // possibleTargets points at the local array, so this fighter must not act once the case is
        // over. It is destroyed below while the array still exists.
        me.possibleTargets = &them;
        // Attack chooses its targets before it returns, so they can be read without an update in
        // between.
        me.Attack();
        if (c.target < 0) {
            EXPECT_TRUE(me.targets().empty()) << c.me;
        } else {
            ASSERT_EQ(me.targets().size(), 1u) << c.me;
            EXPECT_EQ(me.targets()[0], them[c.target]) << c.me;
        }
        root.Destroy();
        scene_.Update(0);
    }
}

TEST_F(WarScene, FirstTwoLivingFightersAlwaysActLastTheSecondBeforeTheFirst) {
    auto& root = scene_.Root().CreateChild("side");
    SoldierAction::Side side{};
    for (auto& f : side) f = &root.CreateChild("f").AddComponent<SoldierAction>();
    std::set<SoldierAction*> leaders;
    // The order is partly random, so it is drawn 40 times: the last two places must hold in each
    // draw, the first must vary over them.
    for (int draw = 0; draw < 40; ++draw) {
        // The end of the previous round left fighters 2 and 4 dead.
        for (auto* f : side) f->isDead = false;
        auto all = WarSceneLogic::RandomSort(side);
        ASSERT_EQ(all.size(), 5u);
        EXPECT_EQ(all[3], side[1]);
        EXPECT_EQ(all[4], side[0]);
        // A set of five shows that nobody is listed twice, and so that nobody is left out.
        EXPECT_EQ(std::set<SoldierAction*>(all.begin(), all.end()).size(), 5u);
        leaders.insert(all[0]);

        // The first two are counted among the living. With 0, 2 and 4 dead they are 1 and 3, so
        // the order is 3, 1 with nothing left to chance.
        side[0]->isDead = side[2]->isDead = side[4]->isDead = true;
        EXPECT_EQ(WarSceneLogic::RandomSort(side), (std::vector<SoldierAction*>{side[3], side[1]}));
        side[0]->isDead = false;  // a third has only one place to go: first
        EXPECT_EQ(WarSceneLogic::RandomSort(side), (std::vector<SoldierAction*>{side[3], side[1], side[0]}));
    }
    // If 2, 3 and 4 are equally likely to lead, 40 draws with the same leader come up once in 3 to
    // the 39th runs.
    EXPECT_GT(leaders.size(), 1u) << "later fighters take random places";
}

TEST_F(WarScene, EnemiesComeFromTheTableOfTheBattleKind) {
    using Ids = std::vector<std::string>;
    const struct {
        BattleType type;
        std::string id;
        Ids ids;
        int level;
    } cases[] = {
        {BattleType::CommonLesson, "1", {"3102", "3103", "3104"}, 12},
        {BattleType::BreachLesson, "1", {"3102"}, 12},
        {BattleType::BreachLesson, "9", {"3103", "3104"}, 99},  // past the last row: the last row
        {BattleType::ResourceLesson, "1", {"3104", "3102"}, 7},
        {BattleType::ResourceLesson, "2", {"3104", "3102"}, 7},
        {BattleType::ExperienceLesson, "1", {}, 0},  // an empty table
    };
    for (const auto& c : cases) {
        // EnemiesOf takes just the type and the id, so a row past the end and an empty table can
        // be tried without starting a battle.
        auto enemies = WarSceneLogic::EnemiesOf(c.type, c.id);
        EXPECT_EQ(enemies.ids, c.ids) << static_cast<int>(c.type) << ":" << c.id;
        EXPECT_EQ(enemies.level, c.level) << static_cast<int>(c.type) << ":" << c.id;
    }
}

TEST_F(WarScene, EndsByReturningToTheScreensRecordingOnlyVictories) {
    using Names = std::vector<std::string>;
    const struct {
        BattleType type;
        std::string id;
        int heroLevel;  // 50 wins, 1 loses against the enemies chosen here
        Names views;
    } cases[] = {
        {BattleType::CommonLesson, "1", 50, {"SummarySuccessView"}},
        {BattleType::BreachLesson, "1", 50, {"LessonDetailView", "SummarySuccessView"}},
        {BattleType::CommonLesson, "4", 1, {"SummaryDefeatedView"}},
        {BattleType::BreachLesson, "2", 1, {"LessonDetailView", "SummaryDefeatedView"}},
    };
    Counter hidden;
    NotifyCenter::GlobalCenter().AddObserver(NotifyType::HideWarScene, NotifyCallback(&hidden, &Counter::On));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + (c.heroLevel == 50 ? " won" : " lost"));
        // Log and counter are shared by the cases, and the checks below count from zero.
        log_.reports.clear();
        hidden.count = 0;
        auto& user = Data::inst().user();
        // An earlier win moved the progress on, so each case sets its own start. It is saved
        // because the checks at the end read the stored values after Data::Reset.
        user.currentLesson = c.id;
        user.breachLessonLevel = 1;
        user.breachLessonSurplusNum = 3;
        user.Save();
        LineUpOne(c.type, "3101", c.heroLevel);
        auto& war = StartBattle(c.type, c.id);
        // The 120 s are an upper bound, as this battle is fought out blow by blow.
        RunUntil(120.0f, [] { return SummaryOpened(); });

        EXPECT_EQ(OpenedNames(), c.views);
        EXPECT_EQ(hidden.count, 1);
        const bool won = c.heroLevel == 50;
        // Back to the screens first, the dungeon's detail next, the result last (on top).
        ASSERT_EQ(log_.reports.size(), c.views.size() + 1);
        // The reports are the views plus one HideWarScene: three for a dungeon, two for a common
        // lesson.
        EXPECT_EQ(log_.reports.front().type, NotifyType::HideWarScene);
        const auto& summary = log_.reports.back().params;
        EXPECT_EQ(summary.GetBool("isWin"), won);
        EXPECT_EQ(summary.GetInt("battleType"), static_cast<int>(c.type));
        EXPECT_EQ(summary.GetString("cfgId"), c.id);
        if (c.type != BattleType::CommonLesson) {
            // The detail view gets the type under battle_type, the summary under battleType, so
            // the two keys cannot be exchanged.
            EXPECT_EQ(log_.reports[1].params.GetInt("battle_type"), static_cast<int>(c.type));
        }

        Data::Reset();  // what was saved, read again
        const auto& reread = Data::inst().user();
        if (c.type == BattleType::CommonLesson) {
            // A win at lesson 1 moves on to 2, while a defeat at 4 leaves 4.
            EXPECT_EQ(reread.currentLesson, won ? std::to_string(std::stoi(c.id) + 1) : c.id);
        } else {
            // From level 1 with 3 attempts, a win gives level 2 with 2 attempts left and a defeat
            // leaves both as they were.
            EXPECT_EQ(reread.breachLessonLevel, won ? 2 : 1);
            EXPECT_EQ(reread.breachLessonSurplusNum, won ? 2 : 3) << "a defeat costs no attempt";
        }
        war.Owner().Destroy();
        scene_.Update(0);
    }
}

TEST_F(WarScene, ASecondReportOfTheSameBattleIsIgnored) {
    LineUpOne(BattleType::CommonLesson, "3101", 50);
    Data::inst().user().currentLesson = "1";
    auto& war = StartBattle(BattleType::CommonLesson, "1");
    scene_.Update(0.02f);
    auto& bus = NotifyCenter::GlobalCenter();
    // The win is announced by hand, without waiting for an enemy to fall.
    bus.SendNotifiaction(NotifyType::BattleWin);
    Run(0.5f);
    // Were these counted, the second win would move the lesson on to 3 and the defeat would open a
    // view of its own.
    bus.SendNotifiaction(NotifyType::BattleWin);
    bus.SendNotifiaction(NotifyType::BattleFail);
    Run(3.0f);
    EXPECT_TRUE(war.closing());
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"SummarySuccessView"});
    EXPECT_EQ(Data::inst().user().currentLesson, "2") << "progress recorded once";

    war.Owner().Destroy();
    scene_.Update(0);
    // The keys themselves must be gone from the map, so the destroyed scene leaves no entry for
    // either type behind.
    EXPECT_EQ(bus.notifyMap().count(NotifyType::BattleWin), 0u);
    EXPECT_EQ(bus.notifyMap().count(NotifyType::BattleFail), 0u);
}

TEST_F(WarScene, ASideWithoutFightersDecidesTheBattleAtOnce) {
    const struct {
        const char* what;
        bool lineUp;
        // 999 is a row that no hero of the player has, so the line-up has an entry but yields no
        // fighter.
        int rowId;  // 0: a real hero
        std::string lesson;
        std::string view;
    } cases[] = {
        {"no line-up", false, 0, "1", "SummaryDefeatedView"},
        {"a line-up of a hero not owned", true, 999, "1", "SummaryDefeatedView"},
        {"a stage without enemies", true, 0, "3", "SummarySuccessView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.reports.clear();
        // Cleared so that a case does not depend on the line-up of the one before it.
        Data::inst().user().battleLineUp.clear();
        if (c.lineUp)
            SetLineUp("CommonLesson", {{1, c.rowId ? c.rowId : AddHero("3101", 1)}});
        auto& war = StartBattle(BattleType::CommonLesson, c.lesson);
        // Just 1.1 s are allowed, as there are no blows to wait for.
        RunUntil(1.1f, [] { return SummaryOpened(); });
        EXPECT_EQ(OpenedNames(), std::vector<std::string>{c.view});
        war.Owner().Destroy();
        scene_.Update(0);
    }
}

TEST_F(WarScene, BothSidesFallingTogetherStillEndsOnce) {
    LineUpOne(BattleType::CommonLesson, "3101", 1);
    auto& war = StartBattle(BattleType::CommonLesson, "2");
    scene_.Update(0.02f);
    ASSERT_TRUE(war.myActors[2] && war.enemyActors[0]);
    // Crossing blows: the phases then find nobody to act, and must not hold up the frame.
    war.myActors[2]->BeAttacked(1e9f);
    // Both blows land before any time passes. The first side to fall settles the result, and the
    // second death must not add a view.
    war.enemyActors[0]->BeAttacked(1e9f);
    Run(3.0f);
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"SummaryDefeatedView"}) << "the player's side fell first";
}

TEST_F(WarScene, ASpeedChosenWhilePausedWaitsForTheBattleToGoOn) {
    LineUpOne(BattleType::CommonLesson, "3101", 1);
    auto& war = StartBattle(BattleType::CommonLesson, "2");
    Run(0.5f);
    // The checks below mean something only while the battle is still going on.
    ASSERT_FALSE(war.closing());
    war.Pause(true);
    const float held = war.battleTime();
    war.SetSpeed(4);
    Run(1.0f);
    EXPECT_TRUE(war.paused());
    // Compared exactly, so even a single step taken during the pause would fail.
    EXPECT_EQ(war.battleTime(), held) << "the clock stays held under the question";
    EXPECT_EQ(war.speed(), 4);
    EXPECT_EQ(BattleSpeed::Get(), 4) << "the choice is kept all the same";

    war.Pause(false);
    // 25 frames of 0.02 s are 0.5 s outside and 2 s of battle at speed 4.
    for (int i = 0; i < 25; ++i) scene_.Update(0.02f);
    EXPECT_NEAR(war.battleTime() - held, 25 * 0.02f * 4, 2 * WarSceneLogic::kStep) << "on again, at the speed chosen";
}
