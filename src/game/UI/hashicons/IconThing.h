#pragma once
// The item icon "道具框" of the package "hashicons": a picture in a frame of the item's quality,
// a piece marker for hero pieces, and the amount in the corner.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/ui/GLabel.h"
#include "engine/ui/UIPackage.h"
#include "game/config/Thing.h"

class IconThing : public engine::ui::GLabel {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "道具框";
    static std::unique_ptr<IconThing> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<IconThing>(kPackage, kComponent);
    }

    // thingNum 0 or less hides the amount (callers that show it elsewhere pass -1).
    void InitWithThingId(std::string_view thingId, std::string_view thingType, std::int32_t thingNum);
    // "green", "blue", "purple" or "orange": the frame's colour.
    void SetColor(std::string_view colorName);
    using engine::ui::GLabel::SetColor;

    config::Thing thingCfg;
};
