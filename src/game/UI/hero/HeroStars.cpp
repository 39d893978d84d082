/*
 * Sets how many items a star list has and has each one pick its page from its own index.
 */
#include "game/UI/hero/HeroStars.h"

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "game/rules/GameUtils.h"

void HeroStars::Fill(engine::ui::GList& list, std::int32_t slots, std::int32_t stars) {
    // The count is captured by value because the list keeps this renderer after Fill returns.
    list.SetItemRenderer([stars](int index, engine::ui::GObject& item) {
        auto* star = dynamic_cast<engine::ui::GComponent*>(&item);
        if (!star) return;
        if (auto* type = star->GetController("type")) type->SetSelectedPage(GameUtils::GetStarControllerPage(stars, index));
    });
    list.SetNumItems(slots < 0 ? 0 : slots);  // renders every item, also those already there
}
