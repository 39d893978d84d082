/*
 * Shows a price by making the icon path from its id: 7 gives Icons/Things/7.
 */
#include "game/UI/hashicons/CommonCostItem.h"

#include <string>

#include "game/rules/GameUtils.h"

void CommonCostItem::InitCostItem(std::string_view costId, std::int32_t costNum) {
    SetIcon("Icons/Things/" + std::string(costId));
    if (auto* itemNum = GetChild("itemNum")) itemNum->SetText(GameUtils::GetWithCount(costNum));
}
