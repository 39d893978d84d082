/*
 * Shows one thing from the id and type in the window's arguments, which Open packs for callers so
 * that they need not build them.
 */
#include "game/UI/main/ThingDetailView.h"

#include "game/view/UIManager.h"

#include "engine/ui/Controller.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/config/Config.h"
#include "game/base/ParamKeys.h"

UIThingDetail* ThingDetailView::InitUI() { return static_cast<UIThingDetail*>(Own(UIThingDetail::CreateInstance())); }

void ThingDetailView::SetData() {
    const std::string& thingId = args().thingId;
    const std::string& thingType = args().thingType;
    const config::Thing& thing = config().thingHash[thingId];
    // The type goes only to the icon; the name, colour page and description are looked up by the
    // id alone.
    ui->thingItem->InitWithThingId(thingId, thingType, -1);
    ui->name->SetText(thing.name);
    ui->colorControl->SetSelectedPage(thing.color);
    ui->description->SetText(thing.description);
}

void ThingDetailView::Open(const std::string& thingId, const std::string& thingType) {
    UIManager::inst().OpenWindow<ThingDetailView>(Args{.thingId = thingId, .thingType = thingType});
}
