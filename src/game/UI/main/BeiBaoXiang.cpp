/*
 * Ties an item stack to the slot that shows it, so that a later tap can open the right detail
 * window.
 */
#include "game/UI/main/ThingDetailView.h"
#include "game/UI/main/BeiBaoXiang.h"

#include <memory>

#include "game/view/UIManager.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/UIBeiBaoXiang.h"
#include "game/base/Params.h"

void BeiBaoXiang::InitWithId(UIBeiBaoXiang& item, const std::string& thingId, std::int32_t number,
                             const std::string& thingType) {
    // Filled in member order: both are strings, so swapping them would still compile. Refilling a
    // slot replaces its earlier stack.
    item.userData = BeiBaoXiang{thingId, thingType};
    if (item.thingItem) item.thingItem->InitWithThingId(thingId, thingType, number);
}

BeiBaoXiang BeiBaoXiang::Of(const UIBeiBaoXiang& item) {
    // The pointer form of any_cast gives null instead of throwing when the slot holds no stack.
    if (const auto* state = std::any_cast<BeiBaoXiang>(&item.userData)) return *state;
    return {};
}

void BeiBaoXiang::ShowDetail(const UIBeiBaoXiang& item) {
    const BeiBaoXiang state = Of(item);
    ThingDetailView::Open(state._thingId, state._thingType);
}
