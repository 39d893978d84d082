#pragma once
// One item's icon, name, quality colour and description; opened with the item's id and type.
#include <tuple>
#include <string>

#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/main/UIThingDetail.h"

class ThingDetailView : public BaseView<UIThingDetail, ThingDetailView> {
public:
    struct Args {
        ViewArgs::Required<std::string> thingId;
        ViewArgs::Required<std::string> thingType;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::thingId, "thingId", ParamKey::thingId),
                               ViewArgs::Field(&Args::thingType, "thingType", ParamKey::thingType)};
        }
    };

    const char* ClassName() const override { return "ThingDetailView"; }
    // Opens the detail of one thing as a window: every item list of the game shows it so.
    static void Open(const std::string& thingId, const std::string& thingType);

protected:
    UIThingDetail* InitUI() override;
    void SetData() override;
};
