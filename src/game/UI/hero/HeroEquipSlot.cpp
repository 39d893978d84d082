/*
 * Switches a slot between its two looks and, for a worn piece, fills in icon, level and stars. The
 * piece is read during the call and the slot keeps no pointer to it, so a change of equipment
 * needs another call.
 */
#include "game/UI/hero/HeroEquipSlot.h"

#include "engine/ui/GGroup.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hero/HeroStars.h"
#include "game/UI/hero/UIYingXiongZhuangBeiKuang.h"
#include "game/data/EquipItem.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"

void HeroEquipSlot::InitWithEquipData(UIYingXiongZhuangBeiKuang& slot, const data::EquipItem* equipData) {
    if (slot.equipGroup) slot.equipGroup->SetVisible(equipData != nullptr);
    if (slot.plusLab) slot.plusLab->SetVisible(equipData == nullptr);
    // An empty slot keeps the old icon and texts, hidden with equipGroup.
    if (!equipData) return;
    if (slot.equipItem) slot.equipItem->InitWithThingId(equipData->equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
    if (slot.equipLevelLab) slot.equipLevelLab->SetVar("level", std::to_string(equipData->level)).FlushVars();
    if (slot.starList) HeroStars::Fill(*slot.starList, EquipUtils::GetEquipMaxStar(equipData->equipId), equipData->star);
}
