#pragma once
// One item's icon, name, quality colour and description; opened with "thingId" and "thingType".
#include <string>

#include "game/view/BaseView.h"
#include "game/UI/main/UIThingDetail.h"

class ThingDetailView : public BaseView<UIThingDetail> {
public:
    const char* ClassName() const override { return "ThingDetailView"; }
    // Opens the detail of one thing as a window: every item list of the game shows it so.
    static void Open(const std::string& thingId, const std::string& thingType);

protected:
    UIThingDetail* InitUI() override;
    void SetData() override;
};
