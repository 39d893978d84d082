/*
 * Fills a cost label with picture and amount, and tints the amount through CostCue.
 */
#include "game/UI/hashicons/CommonCostItem.h"

#include <string>

#include "game/UI/hashicons/CostCue.h"
#include "game/rules/GameUtils.h"

void CommonCostItem::InitCostItem(std::string_view costId, std::int32_t costNum) {
    SetIcon("Icons/Things/" + std::string(costId));
    if (auto* itemNum = GetChild("itemNum")) itemNum->SetText(GameUtils::GetWithCount(costNum));
}

void CommonCostItem::ShowShort(bool short_now) {
    engine::ui::GObject* itemNum = GetChild("itemNum");
    if (!itemNum) return;
    // Remembered on the first call only, before any red is applied; later the current colour might
    // already be the red.
    if (!normal_) normal_ = itemNum->GetColor();
    short_ = short_now;
    CostCue::Text(itemNum, short_now, *normal_);
}
