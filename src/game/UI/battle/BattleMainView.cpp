/*
 * Lets the player arrange up to five heroes against a given enemy side, then stores the
 * arrangement and asks for the battle. _heroLineUpList is the state the paths share: the stored
 * line-up, taps and drags change it, the marks in the hero list mirror it, and SavaHeroPosition
 * reads it. Adding or removing a hero must also adjust allHeroPower and the hero's mark, while a
 * drag only rearranges the places and touches neither. A drag runs from MoveStart to MoveEnd, with
 * _moveHeroIndex naming the place it began at, or -1 when none is under way.
 */
#include "game/UI/battle/BattleMainView.h"

#include <cmath>
#include <memory>

#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/battle/HeroShortItem.h"
#include "game/UI/battle/UIShangZhenYingXiong.h"
#include "game/UI/battle/UIYingXiongLieBiaoXiangDuan.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/battle/WarSceneLogic.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/BattleLineUp.h"
#include "game/rules/HeroUtils.h"

namespace {
// Half the side of the square around a place's centre that counts as a hit: for a centre at x 300,
// points from 200 to 400 match, both ends included.
constexpr float kSlotReach = 100;
}

UIBattleMain* BattleMainView::InitUI() { return static_cast<UIBattleMain*>(Own(UIBattleMain::CreateInstance())); }

BattleType BattleMainView::Kind() const { return BattleTypeOf(battleType); }

void BattleMainView::BeforeData() {
    // The type and id come first because Kind(), the backdrop, the enemies and the stored line-up
    // below depend on them.
    battleType = static_cast<std::int32_t>(*args().battleType);
    battleId = args().battleId;
    UIShangZhenYingXiong* own[] = {ui->ownHero1, ui->ownHero2, ui->ownHero3, ui->ownHero4, ui->ownHero5};
    UIShangZhenYingXiong* enemy[] = {ui->enemyHero1, ui->enemyHero2, ui->enemyHero3, ui->enemyHero4, ui->enemyHero5};
    for (size_t i = 0; i < 5; ++i) {
        _heroLineUpList[i] = LineUpSlot(own[i]);
        _enemyLineUpList[i] = LineUpSlot(enemy[i]);
    }
    ui->startChangeBtn->onClick.Set([this] { StartBattle(); });
    for (size_t i = 0; i < 5; ++i) {
        UIShangZhenYingXiong* slot = own[i];
        if (!slot) continue;
        // The index is captured, not the hero, so a tap acts on whoever stands in the place at
        // that moment, also after a swap.
        slot->onClick.Set([this, i] {
            if (_heroLineUpList[i].isLineUp) DownUpBattleHero(_heroLineUpList[i].HeroId());
        });
        slot->SetDraggable(true);
        slot->onDragStart.Set([this](engine::ui::EventContext& ctx) { MoveStart(ctx); });
        slot->onDragEnd.Set([this](engine::ui::EventContext& ctx) { MoveEnd(ctx); });
    }
    ui->moveHero->SetVisible(false);
    ui->bg->SetURL(WarSceneLogic::BackdropOf(Kind(), battleId));
    engine::ui::GList* list = ui->heroList;
    list->SetItemRenderer([this](int index, engine::ui::GObject& obj) {
        auto* item = dynamic_cast<UIYingXiongLieBiaoXiangDuan*>(&obj);
        if (!item) return;
        HeroShortItem::InitWithIndex(*item, index);
        const auto& heroes = data().heroes().list();
        // An index past the heroes becomes -1, which is also what HeroId() gives for a place
        // without a hero; the isLineUp test below keeps those two from matching.
        const std::int32_t id = index < static_cast<int>(heroes.size()) ? heroes[static_cast<size_t>(index)]->id : -1;
        bool inLineUp = false;
        for (const LineUpSlot& slot : _heroLineUpList) inLineUp = inLineUp || (slot.isLineUp && slot.HeroId() == id);
        HeroShortItem::IsBattleHero(*item, inLineUp);
    });
    list->onClickItem.Set([this](engine::ui::EventContext& ctx) { HeroListItemClick(ctx); });
    list->SetNumItems(data().heroes().count());
    SetEnemyData();
    // This comes after the list is filled, because MarkHero walks the list's items to mark the
    // stored heroes.
    SetUserHeroPosition();
}

void BattleMainView::SetEnemyData() {
    // The battle fights exactly what it reads here, so both read it the same way.
    const WarSceneLogic::Enemies enemies = WarSceneLogic::EnemiesOf(Kind(), battleId);
    enemyPower = 0;
    // The loop stops at the shorter side, so enemies beyond the fifth are not shown and add no
    // power. All share one level: three enemies add that level's power three times.
    for (size_t i = 0; i < enemies.ids.size() && i < _enemyLineUpList.size(); ++i) {
        _enemyLineUpList[i].ShowEnemy(enemies.ids[i], enemies.level);
        enemyPower += HeroUtils::GetEnemyPower(std::to_string(enemies.level));
    }
    ui->enemyPower->SetText(std::to_string(enemyPower));
}

void BattleMainView::SetUserHeroPosition() {
    const BattleLineUp::Heroes stored = BattleLineUp::Read(Kind());
    for (size_t i = 0; i < stored.size(); ++i) {
        // The index is the place, so gaps in the stored line-up stay: heroes stored at 0 and 2
        // leave place 1 empty.
        if (!stored[i]) continue;
        _heroLineUpList[i].HeroGoToBattle(stored[i]);
        allHeroPower += HeroUtils::GetHeroPower(stored[i]->id);
        ShowOwnPower();
        MarkHero(stored[i]->id, true);
    }
}

void BattleMainView::HeroListItemClick(engine::ui::EventContext& ctx) {
    auto* item = dynamic_cast<UIYingXiongLieBiaoXiangDuan*>(ctx.data);
    if (!item) return;
    // Item i of the list shows hero i of the player's heroes, so the item's index leads straight
    // to the hero.
    const int index = ui->heroList->ItemIndex(*item);
    const auto& heroes = data().heroes().list();
    if (index < 0 || index >= static_cast<int>(heroes.size())) return;
    const std::shared_ptr<data::Hero>& hero = heroes[static_cast<size_t>(index)];
    if (HeroShortItem::IsLineUp(*item)) {
        DownUpBattleHero(hero->id);
        HeroShortItem::IsBattleHero(*item, false);
        return;
    }
    int filled = 0;
    for (const LineUpSlot& slot : _heroLineUpList) filled += slot.isLineUp ? 1 : 0;
    // More than four filled means all five, so from here on the loop below is sure to find an
    // empty place.
    if (filled > 4) {
        uiManager().Alert(config().tips.positionFull);
        return;
    }
    // The first empty place takes the hero: with 0, 1 and 3 filled, it goes to 2. The break keeps
    // it from filling the later gaps as well.
    for (LineUpSlot& slot : _heroLineUpList) {
        if (slot.isLineUp) continue;
        slot.HeroGoToBattle(hero);
        const std::int32_t power = HeroUtils::GetHeroPower(hero->id);
        allHeroPower += power;
        ShowOwnPower();
        LogUtils::D("上阵英雄id: " + std::to_string(hero->id) + "-----上阵英雄战斗力： " + std::to_string(power));
        break;
    }
    HeroShortItem::IsBattleHero(*item, true);
}

// The id is passed by value, so it still names the hero for the power and the mark after the place
// has been emptied. The power drops only for a place that really held the hero.
void BattleMainView::DownUpBattleHero(std::int32_t userHeroId) {
    for (LineUpSlot& slot : _heroLineUpList) {
        if (!slot.isLineUp || slot.HeroId() != userHeroId) continue;
        slot.HeroDownUpBattle();
        allHeroPower -= HeroUtils::GetHeroPower(userHeroId);
        ShowOwnPower();
    }
    MarkHero(userHeroId, false);
}

void BattleMainView::MarkHero(std::int32_t userHeroId, bool isLineUp) {
    const auto& heroes = data().heroes().list();
    // Both counts bound the loop, since an item is matched to a hero by its index alone.
    for (int i = 0; i < ui->heroList->NumItems() && i < static_cast<int>(heroes.size()); ++i) {
        if (heroes[static_cast<size_t>(i)]->id != userHeroId) continue;
        if (auto* item = dynamic_cast<UIYingXiongLieBiaoXiangDuan*>(ui->heroList->GetItem(i)))
            HeroShortItem::IsBattleHero(*item, isLineUp);
    }
}

void BattleMainView::ShowOwnPower() {
    ui->ownPower->SetText(std::to_string(allHeroPower));
}

int BattleMainView::GetHeroIndex(engine::Vec2 screenPos) const {
    for (size_t i = 0; i < _heroLineUpList.size(); ++i) {
        const UIShangZhenYingXiong* slot = _heroLineUpList[i].ui;
        if (!slot) continue;
        // The centre is converted to global coordinates so that it can be compared with the point
        // of the touch.
        const engine::Vec2 centre = slot->LocalToGlobal({slot->Width() / 2, slot->Height() / 2});
        if (std::abs(screenPos.x - centre.x) <= kSlotReach && std::abs(screenPos.y - centre.y) <= kSlotReach)
            return static_cast<int>(i);
    }
    return -1;
}

void BattleMainView::MoveStart(engine::ui::EventContext& ctx) {
    ctx.PreventDefault();  // the place itself never moves; its copy does
    _moveHeroIndex = GetHeroIndex(ctx.pos);
    if (_moveHeroIndex == -1 || !_heroLineUpList[static_cast<size_t>(_moveHeroIndex)].isLineUp) {
        // With -1 here, the MoveEnd that follows this gesture returns at once and changes no
        // place.
        _moveHeroIndex = -1;
        return;
    }
    LineUpSlot& from = _heroLineUpList[static_cast<size_t>(_moveHeroIndex)];
    UIShangZhenYingXiong* copy = ui->moveHero;
    if (!from.ui) {
        _moveHeroIndex = -1;
        return;
    }
    copy->SetDraggable(true);
    copy->SetVisible(true);
    copy->onDragEnd.Set([this](engine::ui::EventContext& c) { MoveEnd(c); });
    copy->SetPosition(from.ui->Position());
    // The drag passes to the copy under the same touch id, so the finger already down goes on
    // moving it.
    copy->StartDrag(ctx.touchId);
    // Hiding leaves the hero in the place, so _heroData can still be read for the copy on the next
    // line and again in MoveEnd.
    from.HideMoveHero();
    LineUpSlot(copy).ShowMoveHero(*from._heroData);
    LogUtils::D("拖动第几个：" + std::to_string(_moveHeroIndex));
}

// Handles the end of a drag for both the places and the copy. The index is cleared before the copy
// is stopped, so a second call for the same gesture finds -1 and cannot move the hero twice.
void BattleMainView::MoveEnd(engine::ui::EventContext& ctx) {
    if (_moveHeroIndex == -1) return;
    LineUpSlot& from = _heroLineUpList[static_cast<size_t>(_moveHeroIndex)];
    _moveHeroIndex = -1;
    // This pointer keeps the hero at hand while its old place is refilled or emptied below.
    std::shared_ptr<data::Hero> moved = from._heroData;
    UIShangZhenYingXiong* copy = ui->moveHero;
    copy->StopDrag();
    copy->SetDraggable(false);
    copy->SetVisible(false);
    const int target = GetHeroIndex(ctx.pos);
    // Released away from the five places, the hero returns to where it came from.
    if (target == -1) {
        from.HeroGoToBattle(moved);
        return;
    }
    LineUpSlot& to = _heroLineUpList[static_cast<size_t>(target)];
    // On a filled place the two heroes swap: dragging A from 1 onto B at 3 puts B in 1 and A in 3.
    // If the hero is dropped on its own place, from and to are the same slot, and the last line
    // puts it back whichever branch ran.
    if (to.isLineUp) {
        from.HeroGoToBattle(to._heroData);
    } else {
        from.HeroDownUpBattle();
    }
    to.HeroGoToBattle(moved);
}

// Each place keeps its position and an empty one is written as -1: heroes 7 and 9 in places 0 and
// 2 give 7, -1, 9, -1, -1.
ActionOutcome BattleMainView::SavaHeroPosition() {
    BattleLineUp::RowIds rowIds{};
    for (size_t i = 0; i < _heroLineUpList.size(); ++i)
        rowIds[i] = _heroLineUpList[i].isLineUp ? _heroLineUpList[i].HeroId() : -1;
    return BattleLineUp::Field(Kind(), rowIds);
}

void BattleMainView::StartBattle() {
    LogManager::inst().Log(ClassName(), "StartBattle");
    // The line-up is stored before anything else happens. A refusal shows its reason and leaves
    // the screen open with the places unchanged, and no battle is asked for.
    if (ActionOutcome fielded = SavaHeroPosition(); !fielded) {
        uiManager().Show(fielded.refusal);
        return;
    }
    uiManager().CloseCurrent();
    Params params;
    params[ParamKey::battleId] = battleId;
    params[ParamKey::battleType] = Kind();
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowWarScene, params);
}
