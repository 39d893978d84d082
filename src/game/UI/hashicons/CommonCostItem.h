#pragma once
// The shared widget "通用消耗道具" of the package "hashicons".
#include <memory>

#include "engine/ui/GLabel.h"
#include "engine/ui/UIPackage.h"

class CommonCostItem : public engine::ui::GLabel {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "通用消耗道具";
    static std::unique_ptr<CommonCostItem> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<CommonCostItem>(kPackage, kComponent);
    }
};
