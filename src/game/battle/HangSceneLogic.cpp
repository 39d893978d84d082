/*
 * Runs a staged fight that repeats itself: a random hero of the player flies along, meets an enemy
 * of the current stage, trades blows with it and kills it with a finishing move. IdleLoop sets the
 * pace with fixed waits, while hits, returns and the death come from animation events and tween
 * callbacks. KillEnemy leads to OnEnemyDeath, which starts the next IdleLoop, so each enemy must
 * die exactly once per pass. The figure and effect pointers are borrowed from child objects and
 * may be null when something could not be built.
 */
#include "game/battle/HangSceneLogic.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/routine/Tween.h"
#include "game/battle/BattleArmature.h"
#include "game/config/Config.h"
#include "game/config/IdList.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

using engine::AnimationEventKind;
using engine::Armature;

namespace {
}  // namespace

void HangSceneLogic::Awake() {
    // Nobody plays this fight: the window may show it at a calmer frame rate.
    if ((scenery_ = engine::Scene::Main())) scenery_->AddScenery(1);
    speedLine = Owner().Find("speedLine");
    if (speedLine) speedLine->SetActive(false);
    heroRemote = BattleArmature::ReadJson("Heros/hero_remote");
    heroHeight = BattleArmature::ReadJson("Heros/hero_height");
}

void HangSceneLogic::OnDestroy() {
    // The count goes back to the scene that received it in Awake, whichever scene is the main one
    // by now.
    if (scenery_) scenery_->AddScenery(-1);
    scenery_ = nullptr;
}

void HangSceneLogic::Start() {
    const Config& cfg = Config::inst();
    // Without heroes both myHeroId and the enemy list stay empty, and Start ends after the
    // background and effects are made.
    if (Data::HasInst() && Data::inst().heroes().count() > 0) {
        auto& heroes = Data::inst().heroes();
        myHeroId = heroes[engine::MainRandom().Range(0, heroes.count())].heroId;
        // Past the last stage the highest stage goes on parading its enemies.
        const config::Lesson* lesson = cfg.lessonHash.Find(Data::inst().user().currentLesson);
        if (!lesson) lesson = &cfg.lessonHash[std::to_string(GameUtils::GetMaxLesson())];
        enemyHeroIds = config::SplitIds(lesson->enemyList);
    }

    sliderBack = &Owner().CreateChild("background").AddComponent<SliderBack>();
    // The landscape of the current stage's region, when it has its own.
    if (Data::HasInst()) {
        const config::Lesson* lesson = cfg.lessonHash.Find(Data::inst().user().currentLesson);
        if (!lesson) lesson = &cfg.lessonHash[std::to_string(GameUtils::GetMaxLesson())];
        const std::string folder = "HangSceneBg/" + lesson->lessonid;
        // The image named 1 stands for the whole set; if it does not resolve, the background keeps
        // its own default folder.
        if (!lesson->lessonid.empty() &&
            engine::MainResources().Resolve(folder + "/1", engine::Resources::ImageExtensions()))
            sliderBack->folder = folder;
    }

    // Sorting orders layer the scene: figures start at 30, shots lie at 99, and hit and death
    // effects at 100 cover both.
    hit = BattleArmature::BuildEffect(Owner(), "putonggongjimingzhong", 100);
    deathEffect = BattleArmature::BuildEffect(Owner(), "siwangxiaoshitexiao", 100);
    // These two hide themselves when their animation completes. The shots get no such listener,
    // because the end of their flight hides them.
    for (auto* effect : {hit, deathEffect})
        if (effect) effect->Get().AddListener(AnimationEventKind::Complete, {this, &HangSceneLogic::OnEffectComplete});
    linkProjector = BattleArmature::BuildEffect(Owner(), "bkfx", 99);
    missleProjector = BattleArmature::BuildEffect(Owner(), "bt_fx", 99);

    if (myHeroId.empty()) return;  // nobody to send out
    heroData = &cfg.heroHash[myHeroId];
    auto figure = BattleArmature::BuildFigure(myHeroId);
    if (!figure) return;
    engine::GameObject& hero = Owner().AddChild(std::move(figure));
    myHero = hero.GetComponent<engine::ArmatureComponent>();
    myHero->Get().AddListener(AnimationEventKind::FrameEvent, {this, &HangSceneLogic::OnHeroEvent});
    myHero->Get().AddListener(AnimationEventKind::Complete, {this, &HangSceneLogic::OnHeroEvent});
    hero.position = {kHeroX, heroY};
    myHero->Get().SetSortingOrder(30);
    BattleArmature::AddShadow(hero, shadow, 30);
    for (const auto& name : myHero->Get().AnimationNames())
        if (BattleArmature::StartsWith(name, "skill")) mySkills.push_back(name);

    // Started last, since the loop relies on the hero, the background and the skill list being in
    // place.
    engine::StartRoutine(Owner(), IdleLoop());
}

engine::Routine HangSceneLogic::IdleLoop() {
    co_await engine::Wait(1.0f);
    if (sliderBack) sliderBack->Scroll();
    if (speedLine) speedLine->SetActive(true);
    if (myHero) myHero->Get().Play("flightcontinued");
    co_await engine::Wait(3.0f);
    if (sliderBack) sliderBack->Stop();
    if (speedLine) speedLine->SetActive(false);
    if (myHero) myHero->Get().Play("idle");
    CreateEnemy();
    if (!enemyHero) co_return;  // no enemy can be drawn: the hero rests
    co_await engine::Wait(0.5f);
    HeroAttack();
    co_await engine::Wait(2.0f);
    EnemyAttack();
    co_await engine::Wait(2.0f);
    HeroAttack();
    co_await engine::Wait(2.0f);
    EnemyAttack();
    co_await engine::Wait(2.0f);
    HeroSkill();
    // The enemy's death starts the next pass.
}

void HangSceneLogic::CreateEnemy() {
    const size_t count = enemyHeroIds.size();
    // An id whose figure cannot be built gives its turn to the next one.
    for (size_t tries = 0; tries < count && !enemyHero; ++tries) {
        if (enemyIndex < 0 || static_cast<size_t>(enemyIndex) >= count) enemyIndex = 0;
        const std::string id = enemyHeroIds[static_cast<size_t>(enemyIndex)];
        // Advanced before the figure is built, so an id that fails is passed over too. With three
        // ids the index runs 0, 1, 2, 0, and it carries on across passes.
        enemyIndex = static_cast<size_t>(enemyIndex) + 1 >= count ? 0 : enemyIndex + 1;
        auto figure = BattleArmature::BuildFigure(id);
        if (!figure) continue;
        engine::GameObject& enemy = Owner().AddChild(std::move(figure));
        BattleArmature::AddShadow(enemy, shadow, 30);
        enemyHero = enemy.GetComponent<engine::ArmatureComponent>();
        enemyHero->Get().AddListener(AnimationEventKind::FrameEvent, {this, &HangSceneLogic::OnEnemyEvent});
        enemyHero->Get().AddListener(AnimationEventKind::Complete, {this, &HangSceneLogic::OnEnemyEvent});
        enemy.position = {kEnemyX, heroY};
        enemyHero->Get().SetFlipX(true);
        enemyHero->Get().SetSortingOrder(30);
        enemyId_ = id;
    }
}

void HangSceneLogic::HeroAttack() {
    if (!myHero || !enemyHero) return;
    // The striker is drawn in front. The two figures climb over each other during a pass, from 30
    // to 35 at most, and the next enemy starts at 30 again, so they stay below the shots at 99.
    myHero->Get().SetSortingOrder(enemyHero->Get().SortingOrder() + 1);
    engine::Tween::MoveX(myHero->Owner(), kHeroStrikeX, 0.2f, [this] {
        // An attack that cannot play sends no Complete event, so its ending is run by hand;
        // otherwise the hero would stay at the strike position.
        if (!myHero->Get().Play("attack", 1)) OnHeroComplete("attack");
    });
}

void HangSceneLogic::HeroSkill() {
    if (!myHero || !enemyHero) return;
    // Cleared before the move starts; KillEnemy and SendProjector set it, and OnHeroComplete reads
    // it to see whether the kill is still owed.
    killDealt_ = false;
    // A hero drawn without skills ends the pass with its basic attack.
    if (mySkills.empty()) {
        // Naming the attack as finisher makes its completion kill. The earlier attacks of the pass
        // run with an empty finisher_ and so cannot.
        finisher_ = "attack";
        HeroAttack();
        return;
    }
    finisher_ = mySkills[static_cast<size_t>(engine::MainRandom().Range(0, static_cast<int>(mySkills.size())))];
    // A ranged hero performs its skill from where it stands, which is why OnHeroComplete skips the
    // walk back for it.
    if (BattleArmature::IsRemote(heroRemote, myHeroId)) {
        if (!myHero->Get().Play(finisher_, 1)) OnHeroComplete(finisher_);
        return;
    }
    myHero->Get().SetSortingOrder(enemyHero->Get().SortingOrder() + 1);
    engine::Tween::MoveX(myHero->Owner(), kHeroStrikeX, 0.2f, [this, skill = finisher_] {
        if (!myHero->Get().Play(skill, 1)) OnHeroComplete(skill);
    });
}

void HangSceneLogic::EnemyAttack() {
    if (!myHero || !enemyHero) return;
    enemyHero->Get().SetSortingOrder(myHero->Get().SortingOrder() + 1);
    engine::ArmatureComponent* enemy = enemyHero;
    engine::Tween::MoveX(enemy->Owner(), kEnemyStrikeX, 0.2f, [enemy] {
        // Does by hand what OnEnemyEvent does when an attack completes: back to idle and back to
        // its place.
        if (!enemy->Get().Play("attack", 1)) {
            enemy->Get().Play("idle");
            engine::Tween::MoveX(enemy->Owner(), kEnemyX, 0.2f);
        }
    });
}

engine::Vec2 HangSceneLogic::HitPoint(const engine::ArmatureComponent& figure, const std::string& heroId) const {
    // Half the figure's height above its origin: a height of 3 puts the point 1.5 units up. An id
    // missing from the height table gives the origin itself.
    return figure.Owner().WorldPosition() + engine::Vec2{0, BattleArmature::Height(heroHeight, heroId) * 0.5f};
}

void HangSceneLogic::OnHeroEvent(const engine::AnimationEvent& e) {
    if (!myHero || e.armature != &myHero->Get()) return;
    if (e.kind == AnimationEventKind::Complete) {
        OnHeroComplete(e.animation);
        return;
    }
    if (e.kind != AnimationEventKind::FrameEvent) return;
    const bool hitEvent = BattleArmature::StartsWith(e.name, "HitEvent");
    const bool effectEvent = BattleArmature::StartsWith(e.name, "EffectEvent");
    // In a basic attack an EffectEvent counts as a hit. In a skill it launches a shot instead, and
    // the hit effect waits for the shot to land.
    if ((hitEvent || (effectEvent && e.animation == "attack")) && hit && enemyHero)
        BattleArmature::PlayEffectAt(*hit, HitPoint(*enemyHero, enemyId_));
    // Basic attacks stop here: they show a hit but deal no death.
    if (!BattleArmature::StartsWith(e.animation, "skill")) return;
    if (hitEvent) {
        KillEnemy(1);
    } else if (effectEvent) {
        SendProjector();
    }
}

void HangSceneLogic::OnHeroComplete(const std::string& animation) {
    const bool skill = BattleArmature::StartsWith(animation, "skill");
    if (animation == "attack" || skill) {
        myHero->Get().Play("idle");
        // Only a ranged hero's skill is done without leaving kHeroX; its basic attack walks up
        // like any other and needs the return.
        if (!skill || !BattleArmature::IsRemote(heroRemote, myHeroId))
            engine::Tween::MoveX(myHero->Owner(), kHeroX, 0.2f);
    }
    // A finishing move whose animation dealt no blow still ends the enemy, or the show would stop.
    if (!finisher_.empty() && animation == finisher_) {
        // HeroSkill may pass finisher_ itself as the argument, in which case this empties
        // animation as well; do not read animation below this point.
        finisher_.clear();
        if (!killDealt_) KillEnemy(1);
    }
}

void HangSceneLogic::KillEnemy(int times) {
    killDealt_ = true;
    if (!enemyHero) return;
    // Normally the Complete event of "death" leads to OnEnemyDeath through OnEnemyEvent. Without
    // that animation no event would come, so the death is finished at once.
    if (!enemyHero->Get().Play("death", times)) OnEnemyDeath();
}

void HangSceneLogic::SendProjector() {
    engine::ArmatureComponent* shot = engine::MainRandom().Range(0, 2) == 0 ? linkProjector : missleProjector;
    // If the drawn shot was never built, killDealt_ stays false and the end of the skill kills the
    // enemy instead.
    if (!shot || !myHero || !enemyHero) return;
    killDealt_ = true;  // the shot kills when it arrives
    // The shot leaves half a unit to the right of the hero's middle. Both ends are fixed at
    // launch, and so is the angle drawn from them.
    const engine::Vec2 start = HitPoint(*myHero, myHeroId) + engine::Vec2{0.5f, 0};
    const engine::Vec2 end = HitPoint(*enemyHero, enemyId_);
    shot->Owner().rotation = BattleArmature::SignedAngle(start, end);
    shot->Owner().SetWorldPosition(start);
    shot->Get().SetVisible(true);
    shot->Get().PlayDefault();
    engine::Tween::MoveTo(shot->Owner(), end, 0.2f, [this, shot, end] {
        BattleArmature::HideEffect(*shot);
        if (hit) BattleArmature::PlayEffectAt(*hit, end);
        KillEnemy(Armature::kDataTimes);
    });
}

void HangSceneLogic::OnEnemyEvent(const engine::AnimationEvent& e) {
    // Events from an armature that is no longer the current enemy are dropped, including those of
    // one already destroyed.
    if (!enemyHero || e.armature != &enemyHero->Get()) return;
    if (e.kind == AnimationEventKind::Complete) {
        if (e.animation == "attack") {
            enemyHero->Get().Play("idle");
            engine::Tween::MoveX(enemyHero->Owner(), kEnemyX, 0.2f);
        } else if (e.animation == "death") {
            OnEnemyDeath();
        }
        return;
    }
    if (e.kind != AnimationEventKind::FrameEvent) return;
    if ((BattleArmature::StartsWith(e.name, "HitEvent") || BattleArmature::StartsWith(e.name, "EffectEvent")) && hit &&
        myHero)
        BattleArmature::PlayEffectAt(*hit, HitPoint(*myHero, myHeroId));
}

void HangSceneLogic::OnEnemyDeath() {
    if (!enemyHero) return;
    // The position must be read before the enemy is destroyed.
    if (deathEffect) BattleArmature::PlayEffectAt(*deathEffect, enemyHero->Owner().WorldPosition());
    enemyHero->Owner().Destroy();
    // Clearing the pointer makes a second call return at the top, so two loops never start for one
    // death, and it lets CreateEnemy bring in the next figure.
    enemyHero = nullptr;
    enemyId_.clear();
    engine::StartRoutine(Owner(), IdleLoop());
}

void HangSceneLogic::OnEffectComplete(const engine::AnimationEvent& e) {
    // One listener serves both effects, so the armature's address tells which of them has
    // finished.
    for (auto* effect : {hit, deathEffect})
        if (effect && e.armature == &effect->Get()) BattleArmature::HideEffect(*effect);
}
