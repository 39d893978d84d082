/*
 * Fills a hero head item and remembers its hero id in the item's userData, from which HeroIdOf
 * reads it back.
 */
#include "game/UI/main/TouXiangXiang.h"

#include "engine/ui/Controller.h"
#include "game/config/Hero.h"
#include "game/rules/HeroUtils.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/UITouXiangXiang.h"

void TouXiangXiang::InitHead(UITouXiangXiang& item, const config::Hero& cfg, const std::string& headId) {
    // The lock test comes first, so a hero that fails it shows "lock" even when it is the chosen
    // head.
    const char* page = !HeroUtils::isExistHeroId(cfg.id) ? "lock" : cfg.id == headId ? "select" : "unSelect";
    if (item.selectController) item.selectController->SetSelectedPage(page);
    if (item.thingItem) item.thingItem->InitWithThingId(cfg.id, "hero", -1);
    item.userData = cfg.id;
}

std::string TouXiangXiang::HeroIdOf(const UITouXiangXiang& item) {
    const auto* id = std::any_cast<std::string>(&item.userData);
    return id ? *id : std::string();
}
