#pragma once
// The shared widget "通用道具数量显示" of the package "hashicons".
#include <memory>

#include "engine/ui/GComponent.h"
#include "engine/ui/UIPackage.h"

class CommonItemShow : public engine::ui::GComponent {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "通用道具数量显示";
    static std::unique_ptr<CommonItemShow> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<CommonItemShow>(kPackage, kComponent);
    }
};
