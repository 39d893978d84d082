#pragma once
// One item's icon, name, quality colour and description; opened with "thingId" and "thingType".
#include "game/UI/BaseView.h"
#include "game/UI/main/UIThingDetail.h"

class ThingDetailView : public BaseView<UIThingDetail> {
public:
    const char* ClassName() const override { return "ThingDetailView"; }

protected:
    UIThingDetail* InitUI() override;
    void SetData() override;
};
