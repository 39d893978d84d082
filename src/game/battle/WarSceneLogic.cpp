#include "game/battle/WarSceneLogic.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Text.h"
#include "engine/render/Sprite.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/battle/BattleArmature.h"
#include "game/battle/BattleSpeed.h"
#include "game/config/Config.h"
#include "game/config/IdList.h"
#include "game/data/Data.h"
#include "game/rules/BattleLineUp.h"
#include "game/rules/GameUtils.h"
#include "game/rules/LessonDungeon.h"

namespace {
WarSceneLogic* g_current = nullptr;
WarSceneLogic::Outcome g_lastOutcome;
}  // namespace

WarSceneLogic* WarSceneLogic::Current() { return g_current; }
const WarSceneLogic::Outcome& WarSceneLogic::LastOutcome() { return g_lastOutcome; }

double WarSceneLogic::wallTime() const { return engine::MainClock().Monotonic() - startWall_; }

void WarSceneLogic::RecordOutcome(bool isWin) {
    Outcome o;
    o.isWin = isWin;
    o.left = left_;
    o.battleSeconds = battleTime();
    o.wallSeconds = wallTime();
    for (int enemy = 0; enemy < 2; ++enemy) {
        const Side& side = enemy ? enemyActors : myActors;
        for (size_t i = 0; i < side.size(); ++i) {
            const SoldierAction* f = side[i];
            if (!f) continue;
            (enemy ? o.enemies : o.mine)
                .push_back({static_cast<int>(i), f->heroData ? f->heroData->heroId : "", f->hp(), f->isDead});
        }
    }
    g_lastOutcome = std::move(o);
}

void WarSceneLogic::Awake() {
    g_current = this;
    speed_ = BattleSpeed::Get();
    Owner().fixedStep = kStep;
    Owner().timeScale = static_cast<float>(speed_);
    myActors = {};
    enemyActors = {};

    auto& background = Owner().CreateChild("background");
    background.scale = {1.2f, 1.2f};
    background.AddComponent<engine::Sprite>(kDefaultBackdrop).sortingOrder = -1;
    mySide = &Owner().CreateChild("mySide");
    enemySide = &Owner().CreateChild("enemySide");

    auto& bus = NotifyCenter::GlobalCenter();
    bus.AddObserver(NotifyType::BattleWin, NotifyCallback(this, &WarSceneLogic::OnBattleWin));
    bus.AddObserver(NotifyType::BattleFail, NotifyCallback(this, &WarSceneLogic::OnBattleFail));

    heroRemote = BattleArmature::ReadJson("Heros/hero_remote");
    heroHeight = BattleArmature::ReadJson("Heros/hero_height");
}

void WarSceneLogic::OnDestroy() {
    if (g_current == this) g_current = nullptr;
    auto& bus = NotifyCenter::GlobalCenter();
    bus.RemoveObserver(NotifyCallback(this, &WarSceneLogic::OnBattleWin));
    bus.RemoveObserver(NotifyCallback(this, &WarSceneLogic::OnBattleFail));
    // The effects are children, gone already: an object ends its children before itself.
}

void WarSceneLogic::Start() {
    startWall_ = engine::MainClock().Monotonic();
    engine::StartRoutine(Owner(), Begin());
}

void WarSceneLogic::Update(float) { ++steps_; }

void WarSceneLogic::SetSpeed(int speed) {
    speed_ = BattleSpeed::Set(speed);
    if (!paused_) Owner().timeScale = static_cast<float>(speed_);
}

void WarSceneLogic::Pause(bool paused) {
    paused_ = paused;
    Owner().timeScale = paused ? 0.0f : static_cast<float>(speed_);
}

bool WarSceneLogic::Skip() {
    // The very steps the clock would have run, one after another, with nothing drawn between.
    for (int i = 0; i < kMaxSkipSteps && !finished_ && !Owner().Destroying(); ++i) Owner().Step(kStep);
    return finished_;
}

void WarSceneLogic::Leave() {
    if (closing_) return;
    left_ = true;
    Pause(false);
    End(false, 0.0f);
}

BattleType WarSceneLogic::type() const { return BattleTypeOf(battleType); }

engine::Vec2 WarSceneLogic::PlacePosition(bool enemy, int index) {
    // The rows fill the band between the controls at the top and the fighters' bar at the
    // bottom. Neighbours stand in different columns, far enough apart that two figures or two
    // bars never overlap; a column's rows are two rows apart, more than a figure and its bar.
    const float y = kTopRow - kRowGap * static_cast<float>(index);
    const float x = index % 2 == 0 ? kOuterColumn : kInnerColumn;  // index 0 is slot 1, an odd slot
    return {enemy ? x : -x, y};
}

std::vector<SoldierAction*> WarSceneLogic::RandomSort(const Side& side) {
    std::vector<SoldierAction*> order;
    for (SoldierAction* f : side) {
        if (!f || f->isDead) continue;
        const int n = static_cast<int>(order.size());
        order.insert(order.begin() + engine::MainRandom().Range(0, n - 1), f);
    }
    return order;
}

WarSceneLogic::Enemies WarSceneLogic::EnemiesOf(BattleType type, const std::string& battleId) {
    if (LessonDungeon::IsDungeon(type)) {
        const config::DungeonConfig& row = LessonDungeon::Row(type, battleId);
        return {config::SplitIds(row.enemyList), row.enemyLevel};
    }
    // A stage names one level per enemy; all of them fight at the first.
    const config::Lesson& lesson = Config::inst().lessonHash[battleId];
    const std::string level = engine::text::Split(lesson.enemyLevel).front();
    return {config::SplitIds(lesson.enemyList), engine::text::ParseInt(level).value_or(0)};
}

std::string WarSceneLogic::BackdropOf(BattleType type, const std::string& battleId) {
    if (type != BattleType::CommonLesson) return kDefaultBackdrop;
    const std::string path = "SceneBg/" + Config::inst().lessonHash[battleId].lessonid;
    const bool shipped = path != "SceneBg/" && engine::MainResources().Resolve(path, engine::Resources::ImageExtensions());
    return shipped ? path : kDefaultBackdrop;
}

engine::Routine WarSceneLogic::Begin() {
    // Each region of stages has its own ground; the battle's kind and id are known by now.
    if (auto* bg = Owner().Find("background"))
        if (auto* sprite = bg->GetComponent<engine::Sprite>()) {
            const std::string path = BackdropOf(type(), battleId);
            if (path != kDefaultBackdrop) sprite->SetPicture(path);
        }
    hit = BattleArmature::BuildEffect(Owner(), "putonggongjimingzhong", 100);
    if (hit) hit->Get().AddListener(engine::AnimationEventKind::Complete, {this, &WarSceneLogic::OnHitComplete});
    linkProjector = BattleArmature::BuildEffect(Owner(), "bkfx", 99);
    missleProjector = BattleArmature::BuildEffect(Owner(), "bt_fx", 99);

    PlaceMySide();
    PlaceEnemySide();
    if (onBegin) onBegin(*this);
    // A side without a single fighter has lost before it began; waiting would be for ever.
    auto empty = [](const Side& side) {
        for (const SoldierAction* f : side)
            if (f) return false;
        return true;
    };
    if (empty(myActors)) {
        End(false);
        co_return;
    }
    if (empty(enemyActors)) {
        End(true);
        co_return;
    }

    co_await engine::Wait(1.0f);
    for (bool skill = false;; skill = !skill) {
        bool acted = false;
        for (int s = 0; s < 2; ++s) {
            const std::vector<SoldierAction*> order = RandomSort(s == 0 ? myActors : enemyActors);
            for (size_t k = 0; k < order.size(); ++k) {
                SoldierAction* f = order[k];
                if (!f || f->isDead) continue;
                if (skill) {
                    f->Skill();
                } else {
                    f->Attack();
                }
                acted = true;
                co_await engine::Wait(1.0f);
            }
        }
        // Both sides down (the last blows crossed): nobody acts, but the frame must go on.
        if (!acted) co_await engine::Wait(1.0f);
    }
}

void WarSceneLogic::PlaceMySide() {
    const BattleLineUp::Heroes heroes = BattleLineUp::Read(type());
    for (size_t i = 0; i < heroes.size(); ++i) {
        if (!heroes[i]) continue;
        auto figure = BattleArmature::BuildFigure(heroes[i]->heroId);
        if (!figure) break;
        const std::string heroId = heroes[i]->heroId;
        AddFighter(std::move(figure), false, static_cast<int>(i), heroId, heroes[i]);
    }
}

void WarSceneLogic::PlaceEnemySide() {
    const Enemies enemies = EnemiesOf(type(), battleId);
    for (size_t i = 0; i < enemies.ids.size() && i < enemyActors.size(); ++i) {
        auto figure = BattleArmature::BuildFigure(enemies.ids[i]);
        if (!figure) break;
        // A stand-in record: it takes a row id like any hero but is never listed or saved.
        auto hero = std::make_shared<data::Hero>();
        hero->heroId = enemies.ids[i];
        hero->level = enemies.level;
        AddFighter(std::move(figure), true, static_cast<int>(i), enemies.ids[i], std::move(hero));
    }
}

SoldierAction& WarSceneLogic::AddFighter(std::unique_ptr<engine::GameObject> figure, bool enemy, int index,
                                         const std::string& heroId, std::shared_ptr<data::Hero> heroData) {
    engine::GameObject& object = (enemy ? enemySide : mySide)->AddChild(std::move(figure));
    auto& fighter = object.AddComponent<SoldierAction>();
    fighter.isDead = false;
    fighter.isEnemy = enemy;
    fighter.myIndex = index;
    fighter.possibleTargets = enemy ? &myActors : &enemyActors;
    fighter.mySides = enemy ? &enemyActors : &myActors;
    fighter.linkProjector = linkProjector;
    fighter.missleProjector = missleProjector;
    fighter.hit = hit;
    fighter.heroData = std::move(heroData);
    fighter.isRemote = BattleArmature::IsRemote(heroRemote, heroId);
    fighter.height = BattleArmature::Height(heroHeight, heroId);
    (enemy ? enemyActors : myActors)[static_cast<size_t>(index)] = &fighter;

    engine::Armature& armature = object.GetComponent<engine::ArmatureComponent>()->Get();
    armature.SetFlipX(enemy);
    armature.SetSortingOrder(index);
    object.position = PlacePosition(enemy, index);
    BattleArmature::AddShadow(object, shadow, 1000);
    AddRing(object, enemy);
    // A hero can meet its own kind: the enemy's figure is drawn a little redder.
    if (enemy) armature.SetTint(kEnemyTint);
    return fighter;
}

void WarSceneLogic::AddRing(engine::GameObject& figure, bool enemy) {
    if (!ring.ok()) return;
    auto& sprite = figure.CreateChild("ring").AddComponent<engine::Sprite>();
    sprite.picture = ring;
    sprite.size = {ring.width / sprite.pixelsPerUnit, ring.height / sprite.pixelsPerUnit};
    sprite.color = enemy ? kEnemyRing : kOwnRing;
    sprite.sortingOrder = -1;  // on the ground: over the backdrop (made first), under every figure
}

void WarSceneLogic::OnBattleWin(const Params*) { End(true); }
void WarSceneLogic::OnBattleFail(const Params*) { End(false); }

void WarSceneLogic::End(bool isWin, float wait) {
    // One battle, one result: a second report would record the progress and the rewards twice.
    if (closing_) return;
    closing_ = true;
    engine::StartRoutine(Owner(), Close(isWin, wait));
}

engine::Routine WarSceneLogic::Close(bool isWin, float wait) {
    if (wait > 0) co_await engine::Wait(wait);
    finished_ = true;
    RecordOutcome(isWin);
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::HideWarScene);
    if (type() != BattleType::CommonLesson) {
        Params dungeon;
        dungeon[ParamKey::battle_type] = type();
        NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowLessonDetail, dungeon);
    }
    std::int32_t fallen = 0;
    for (const Outcome::Fighter& f : LastOutcome().mine)
        if (f.isDead) ++fallen;
    GameUtils::OpenSummary(isWin, type(), battleId, fallen);
}

void WarSceneLogic::OnHitComplete(const engine::AnimationEvent&) {
    if (hit) BattleArmature::HideEffect(*hit);
}
