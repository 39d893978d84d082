/*
 * Draws a star row by giving the list a temporary renderer, setting the row count and removing the
 * renderer again.
 */
#include "game/UI/equip/EquipStars.h"

#include <algorithm>

#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "game/UI/common/UIXingXingLieBiaoXiang.h"
#include "game/rules/GameUtils.h"

void EquipStars::Fill(engine::ui::GList& list, std::int32_t maxStar, std::int32_t star) {
    list.SetItemRenderer([star](int index, engine::ui::GObject& item) {
        // The bound controller of the star class: no look-up by name for each of many rows.
        if (auto* s = dynamic_cast<UIXingXingLieBiaoXiang*>(&item)) {
            if (s->type) s->type->SetSelectedPage(GameUtils::GetStarControllerPage(star, index));
        } else if (item.IsComponent()) {
            if (auto* type = static_cast<engine::ui::GComponent&>(item).GetController("type"))
                type->SetSelectedPage(GameUtils::GetStarControllerPage(star, index));
        }
    });
    // A negative maximum gives no rows; maximum 5 with star 2 draws five, indexes 0 to 4.
    list.SetNumItems(std::max(0, maxStar));
    // The rows must have been drawn by SetNumItems by now, since no renderer is left afterwards.
    list.SetItemRenderer(nullptr);
}
