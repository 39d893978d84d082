/*
 * Turns the outcome of a query into looks: a grey filter for a button, a red tint for a price.
 * Cost fills the item first and then asks Short whether the player lacks the amount. Text does the
 * actual tinting and must work around a colour gear, which keeps a colour for each controller
 * page.
 */
#include "game/UI/hashicons/CostCue.h"

#include <optional>
#include <string>

#include "engine/ui/Controller.h"
#include "engine/ui/GObject.h"
#include "engine/ui/Gear.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/rules/GameUtils.h"

void CostCue::Button(engine::ui::GObject* button, const ActionOutcome& can) {
    if (!button) return;
    // An empty optional removes the filter, so a button that was grey turns bright again.
    button->SetColorFilter(can ? std::optional<engine::ColorMatrix>{} : std::optional<engine::ColorMatrix>{engine::ColorMatrix::Grayscale()});
}

void CostCue::Cost(CommonCostItem* item, std::string_view costId, std::int32_t costNum) {
    if (!item) return;
    item->InitCostItem(costId, costNum);
    item->ShowShort(Short(costId, costNum));
}

void CostCue::Text(engine::ui::GObject* text, bool short_, std::optional<engine::Color> normal, const char* redColor) {
    if (!text) return;
    const engine::Color red = GameUtils::GetColor(redColor);
    engine::ui::Gear* gear = text->GetGear(engine::ui::GearKind::Color);
    if (!gear) {
        if (short_) text->SetColor(red);
        else if (normal) text->SetColor(*normal);
        return;
    }
    // A colour set from code is stored for the page shown: put the gear's own value back after.
    const engine::ui::Controller* controller = gear->GetController();
    const std::string page = controller ? controller->SelectedPage() : std::string();
    const engine::ui::GearValue* stored = gear->PageValue(page);
    // Copied by value before SetColor, which may overwrite the stored entry. A page with no entry
    // of its own uses the default, so the default is what gets restored.
    const engine::ui::GearValue own = stored ? *stored : gear->Default();
    const bool onPage = stored != nullptr;
    text->SetColor(short_ ? red : own.color);
    if (onPage) gear->SetPageValue(page, own);
    else gear->SetDefault(own);
}

bool CostCue::Short(std::string_view thingId, std::int32_t num) { return GameUtils::Shortage(thingId, num).has_value(); }
