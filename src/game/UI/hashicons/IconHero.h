#pragma once
// The shared widget "英雄框" of the package "hashicons".
#include <memory>

#include "engine/ui/GLabel.h"
#include "engine/ui/UIPackage.h"

class IconHero : public engine::ui::GLabel {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "英雄框";
    static std::unique_ptr<IconHero> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<IconHero>(kPackage, kComponent);
    }
};
