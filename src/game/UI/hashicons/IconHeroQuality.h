/*
 * Declares a component with no data of its own: CreateInstance builds it from the package, and
 * InitWithHeroQuality must follow to select the page for a hero.
 */
#pragma once
// The hero quality badge "英雄品质" of the package "hashicons".
#include <memory>
#include <string_view>

#include "engine/ui/GComponent.h"
#include "engine/ui/UIPackage.h"

class IconHeroQuality : public engine::ui::GComponent {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "英雄品质";
    static std::unique_ptr<IconHeroQuality> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<IconHeroQuality>(kPackage, kComponent);
    }

    void InitWithHeroQuality(std::string_view heroId);
};
