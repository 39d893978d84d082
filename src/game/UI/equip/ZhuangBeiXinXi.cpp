/*
 * Fills the card from two sources: the player's record, found by id, gives level, star and
 * equipId, and the config row under that equipId gives name and quality. Attack and hit points
 * come from EquipUtils, worked out for the whole record. A child the card lacks is skipped and the
 * rest are still filled.
 */
#include "game/UI/equip/ZhuangBeiXinXi.h"

#include <string>

#include "game/UI/equip/EquipStars.h"
#include "game/UI/equip/UIZhuangBeiXinXi.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"

void ZhuangBeiXinXi::InitWithId(UIZhuangBeiXinXi& card, std::int32_t id) {
    const data::EquipItem* piece = Data::inst().equipItems().Find(id);
    if (!piece) {
        LogUtils::E("ZhuangBeiXinXi: no equipment piece {0}", {id});
        return;
    }
    const config::EquipInfo& info = Config::inst().equipInfoHash[piece->equipId];
    if (card.equipLevelLab) card.equipLevelLab->SetVar("level", std::to_string(piece->level)).FlushVars();
    if (card.attackLab) card.attackLab->SetVar("num", std::to_string(EquipUtils::GetEquipAttack(*piece))).FlushVars();
    if (card.hpLab) card.hpLab->SetVar("num", std::to_string(EquipUtils::GetEquipHp(*piece))).FlushVars();
    if (card.color) card.color->SetSelectedPage(info.quality);
    if (card.equipName) card.equipName->SetText(info.name);
    // An amount of -1 keeps the icon's count hidden, as IconThing shows it just above 0.
    if (card.equipItem) card.equipItem->InitWithThingId(piece->equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
    if (card.starList) EquipStars::Fill(*card.starList, EquipUtils::GetEquipMaxStar(piece->equipId), piece->star);
}
