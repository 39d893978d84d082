#include "game/UI/hashicons/CostCue.h"

#include <optional>

#include "engine/ui/GObject.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/rules/GameUtils.h"

void CostCue::Button(engine::ui::GObject* button, const ActionOutcome& can) {
    if (!button) return;
    button->SetColorFilter(can ? std::optional<engine::ColorMatrix>{} : std::optional<engine::ColorMatrix>{engine::ColorMatrix::Grayscale()});
}

void CostCue::Cost(CommonCostItem* item, std::string_view costId, std::int32_t costNum) {
    if (!item) return;
    item->InitCostItem(costId, costNum);
    item->ShowShort(Short(costId, costNum));
}

void CostCue::Text(engine::ui::GObject* text, bool short_, engine::Color normal) {
    if (text) text->SetColor(short_ ? GameUtils::GetColor(kShortColor) : normal);
}

bool CostCue::Short(std::string_view thingId, std::int32_t num) { return GameUtils::Shortage(thingId, num).has_value(); }
