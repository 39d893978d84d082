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
    const auto* before = std::any_cast<ZhuangBeiXiang>(&item.userData);
    // A long list is refreshed on every selection: items that would look the same keep their looks.
    const bool same = before && before->shownId == equipItem->id && before->shownLevel == equipItem->level &&
                      before->shownStar == equipItem->star && before->shownSelected == selected;
    ZhuangBeiXiang state;
    state._equipItem = equipItem;
    state.equipIndex = index;
    state.shownId = equipItem->id;
    state.shownLevel = equipItem->level;
    state.shownStar = equipItem->star;
    state.shownSelected = selected;
    const bool sameKind = before && before->_equipItem && before->_equipItem->equipId == equipItem->equipId;
    item.userData = std::move(state);
    if (same && sameKind) return;

    if (item.thingItem && !sameKind)
        item.thingItem->InitWithThingId(equipItem->equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
    if (item.starList) EquipStars::Fill(*item.starList, EquipUtils::GetEquipMaxStar(equipItem->equipId), equipItem->star);
    if (item.selectController) item.selectController->SetSelectedPage(selected ? "select" : "unSelect");
    if (item.equipLevelLab) item.equipLevelLab->SetVar("level", std::to_string(equipItem->level)).FlushVars();
}

ZhuangBeiXiang ZhuangBeiXiang::Of(const UIZhuangBeiXiang& item) {
    if (const auto* state = std::any_cast<ZhuangBeiXiang>(&item.userData)) return *state;
    return {};
}
