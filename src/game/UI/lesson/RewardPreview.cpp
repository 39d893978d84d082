/*
 * Ties a reward item to its thing id, so that a later tap can open the matching detail window.
 */
#include "game/UI/main/ThingDetailView.h"
#include "game/UI/lesson/RewardPreview.h"

#include <any>
#include <memory>

#include "game/view/UIManager.h"
#include "game/UI/lesson/UIJiangLiYuLan.h"
#include "game/base/Params.h"
#include "game/config/Config.h"

void RewardPreview::InitWithId(UIJiangLiYuLan& item, const std::string& thingId) {
    item.userData = thingId;
    if (item.rewardItem) item.rewardItem->InitWithThingId(thingId, Config::inst().thingHash[thingId].thingsType, -1);
}

void RewardPreview::ShowDetail(const UIJiangLiYuLan& item) {
    const std::string thingId = ThingId(item);
    ThingDetailView::Open(thingId, Config::inst().thingHash[thingId].thingsType);
}

std::string RewardPreview::ThingId(const UIJiangLiYuLan& item) {
    // The cast matches only a std::string, the type InitWithId stores; an item never filled gives
    // an empty id instead of an exception.
    const auto* id = std::any_cast<std::string>(&item.userData);
    return id ? *id : std::string();
}
