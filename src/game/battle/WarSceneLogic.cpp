#include "game/battle/WarSceneLogic.h"

#include <charconv>
#include <optional>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/view/UIManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/battle/BattleArmature.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

namespace {

std::string Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(ws) - b + 1));
}

std::vector<std::string> SplitIds(std::string_view list) {
    std::vector<std::string> ids;
    if (Trim(list).empty()) return ids;
    for (size_t from = 0;;) {
        const size_t comma = list.find(',', from);
        ids.push_back(Trim(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from)));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return ids;
}

// A whole decimal number, or nothing.
std::optional<int> ParseInt(std::string_view text) {
    const std::string t = Trim(text);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

template <typename T>
const T& RowOrLast(const ConfigHash<T>& table, const std::string& id) {
    if (const T* row = table.Find(id)) return *row;
    return table.Count() > 0 ? table.Values().back() : ConfigHash<T>::Default();
}

template <typename T>
WarSceneLogic::Enemies DungeonEnemies(const ConfigHash<T>& table, const std::string& id) {
    const T& row = RowOrLast(table, id);
    return {SplitIds(row.enemyList), row.enemyLevel};
}

}  // namespace

void WarSceneLogic::Awake() {
    myActors = {};
    enemyActors = {};

    auto& background = Owner().CreateChild("background");
    background.scale = {1.2f, 1.2f};
    background.AddComponent<engine::Sprite>("SceneBg/bg").sortingOrder = -1;
    mySide = &Owner().CreateChild("mySide");
    enemySide = &Owner().CreateChild("enemySide");

    auto& bus = NotifyCenter::GlobalCenter();
    bus.AddObserver(NotifyType::BattleWin, NotifyCallback(this, &WarSceneLogic::OnBattleWin));
    bus.AddObserver(NotifyType::BattleFail, NotifyCallback(this, &WarSceneLogic::OnBattleFail));

    heroRemote = BattleArmature::ReadJson("Heros/hero_remote");
    heroHeight = BattleArmature::ReadJson("Heros/hero_height");
}

void WarSceneLogic::OnDestroy() {
    auto& bus = NotifyCenter::GlobalCenter();
    bus.RemoveObserver(NotifyCallback(this, &WarSceneLogic::OnBattleWin));
    bus.RemoveObserver(NotifyCallback(this, &WarSceneLogic::OnBattleFail));
    // The effects are children, gone already: an object ends its children before itself.
}

void WarSceneLogic::Start() { engine::StartRoutine(Owner(), Begin()); }

BattleType WarSceneLogic::type() const {
    if (battleType < static_cast<int>(BattleType::ResourceLesson) || battleType > static_cast<int>(BattleType::BreachLesson))
        return BattleType::CommonLesson;
    return static_cast<BattleType>(battleType);
}

engine::Vec2 WarSceneLogic::PlacePosition(bool enemy, int index) {
    const float y = 1.5f - 1.5f * static_cast<float>(index);
    if (enemy) return {index % 2 == 0 ? 2.5f : 1.6f, y};
    return {index % 2 == 0 ? -2.5f : -1.6f, y};  // index 0 is slot 1, an odd slot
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
    const Config& cfg = Config::inst();
    switch (type) {
        case BattleType::ResourceLesson: return DungeonEnemies(cfg.qianghuashiDungeonHash, battleId);
        case BattleType::EquipLesson: return DungeonEnemies(cfg.equipDungeonHash, battleId);
        case BattleType::ExperienceLesson: return DungeonEnemies(cfg.jingyanDungeonHash, battleId);
        case BattleType::BreachLesson: return DungeonEnemies(cfg.tupoDungeonHash, battleId);
        case BattleType::CommonLesson: break;
    }
    const config::Lesson& lesson = cfg.lessonHash[battleId];
    const std::string level = lesson.enemyLevel.substr(0, lesson.enemyLevel.find(','));
    return {SplitIds(lesson.enemyList), ParseInt(level).value_or(0)};
}

engine::Routine WarSceneLogic::Begin() {
    hit = BattleArmature::BuildEffect(Owner(), "putonggongjimingzhong", 100);
    if (hit) hit->Get().AddListener(engine::AnimationEventKind::Complete, {this, &WarSceneLogic::OnHitComplete});
    linkProjector = BattleArmature::BuildEffect(Owner(), "bkfx", 99);
    missleProjector = BattleArmature::BuildEffect(Owner(), "bt_fx", 99);

    PlaceMySide();
    PlaceEnemySide();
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
    const auto& lineUps = Data::inst().user().battleLineUp;
    const auto lineUp = lineUps.find(std::string(BattleTypeName(type())));
    if (lineUp == lineUps.end()) return;
    for (const auto& [slotText, rowId] : lineUp->second) {
        if (rowId == -1) continue;
        const std::optional<int> slot = ParseInt(slotText);
        if (!slot || *slot < 1 || *slot > 5 || myActors[static_cast<size_t>(*slot - 1)]) continue;
        std::shared_ptr<data::Hero> hero;
        for (const auto& row : Data::inst().heroes())
            if (row->id == rowId) {
                hero = row;
                break;
            }
        if (!hero) continue;
        auto figure = BattleArmature::BuildFigure(hero->heroId);
        if (!figure) break;
        const std::string heroId = hero->heroId;
        AddFighter(std::move(figure), false, *slot - 1, heroId, std::move(hero));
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
    return fighter;
}

void WarSceneLogic::OnBattleWin(const Params*) { End(true); }
void WarSceneLogic::OnBattleFail(const Params*) { End(false); }

void WarSceneLogic::End(bool isWin) {
    // One battle, one result: a second report would record the progress and the rewards twice.
    if (closing_) return;
    closing_ = true;
    engine::StartRoutine(Owner(), Close(isWin));
}

engine::Routine WarSceneLogic::Close(bool isWin) {
    co_await engine::Wait(1.0f);
    // The start-up object destroys this scene at the end of the frame; keep what is still needed.
    const BattleType kind = type();
    const std::string id = battleId;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::HideWarScene);
    if (kind != BattleType::CommonLesson) {
        auto params = std::make_shared<Params>();
        (*params)["battle_type"] = kind;
        UIManager::inst().OpenFull("LessonDetailView", params);
    }
    GameUtils::OpenSummary(isWin, kind, id);
}

void WarSceneLogic::OnHitComplete(const engine::AnimationEvent&) {
    if (hit) BattleArmature::HideEffect(*hit);
}
