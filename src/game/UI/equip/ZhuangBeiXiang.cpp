/*
 * Fills one row of the equipment list and keeps in its userData what was last drawn. InitWithIndex
 * compares the piece with that state and redraws only the differences; Of hands the state back, so
 * a click can find the row's index.
 */
#include "game/UI/equip/ZhuangBeiXiang.h"

#include <string>

#include "game/UI/equip/EquipStars.h"
#include "game/UI/equip/UIZhuangBeiXiang.h"
#include "game/data/EquipItem.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"

void ZhuangBeiXiang::InitWithIndex(UIZhuangBeiXiang& item, const std::shared_ptr<data::EquipItem>& equipItem, int index,
                                   int _selectIndex) {
    if (!equipItem) return;
    const bool selected = index == _selectIndex;
    // A long list is refreshed on every selection and every save: an item redraws only what it
    // shows differently from last time.
    const ZhuangBeiXiang* before = std::any_cast<ZhuangBeiXiang>(&item.userData);
    // Compares saved values, not the old piece: both pointers may lead to the same object, whose
    // fields have already changed.
    const bool sameKind = before && before->_equipItem && before->shownKind == equipItem->equipId;
    // The number of stars depends on the kind, so a new kind redraws the stars as well.
    const bool sameStar = sameKind && before->shownStar == equipItem->star;
    const bool sameLevel = before && before->_equipItem && before->shownLevel == equipItem->level;
    const bool sameSelection = before && before->_equipItem && before->shownSelected == selected;

    if (item.thingItem && !sameKind)
        item.thingItem->InitWithThingId(equipItem->equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
    if (item.starList && !sameStar)
        EquipStars::Fill(*item.starList, EquipUtils::GetEquipMaxStar(equipItem->equipId), equipItem->star);
    if (item.selectController && !sameSelection) item.selectController->SetSelectedPage(selected ? "select" : "unSelect");
    if (item.equipLevelLab && !sameLevel)
        item.equipLevelLab->SetVar("level", std::to_string(equipItem->level)).FlushVars();

    ZhuangBeiXiang state;
    state._equipItem = equipItem;
    state.equipIndex = index;
    state.shownKind = equipItem->equipId;
    state.shownLevel = equipItem->level;
    state.shownStar = equipItem->star;
    state.shownSelected = selected;
    // Saved even when nothing was redrawn, since the index may have changed. This replaces the
    // object that before points to.
    item.userData = std::move(state);
}

ZhuangBeiXiang ZhuangBeiXiang::Of(const UIZhuangBeiXiang& item) {
    if (const auto* state = std::any_cast<ZhuangBeiXiang>(&item.userData)) return *state;
    return {};
}
