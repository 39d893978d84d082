#include "game/UI/hashicons/IconThing.h"

#include "engine/ui/Controller.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"

void IconThing::InitWithThingId(std::string_view thingId, std::string_view thingType, std::int32_t thingNum) {
    // Heroes and enemies have item rows too, so every id shown here picks its frame colour.
    thingCfg = Config::inst().thingHash[thingId];
    SetIcon(GameUtils::GetItemIcon(thingId, thingType));
    if (auto* pieceGroup = GetChild("pieceGroup")) pieceGroup->SetVisible(thingType == GameUtils::THINGS_TYPE_HEROPIECE);
    SetColor(thingCfg.color);
    if (auto* countLab = GetChild("countLab")) {
        countLab->SetText(GameUtils::GetWithCount(thingNum));
        countLab->SetVisible(thingNum > 0);
    }
}

void IconThing::SetColor(std::string_view colorName) {
    if (auto* c = GetController("colorControl")) c->SetSelectedPage(colorName);
}
