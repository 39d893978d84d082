#pragma once
// The shared widget "道具框" of the package "hashicons".
#include <memory>

#include "engine/ui/GLabel.h"
#include "engine/ui/UIPackage.h"

class IconThing : public engine::ui::GLabel {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "道具框";
    static std::unique_ptr<IconThing> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<IconThing>(kPackage, kComponent);
    }
};
