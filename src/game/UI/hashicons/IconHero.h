#pragma once
// The hero icon "英雄框" of the package "hashicons": the long portrait in a frame of the hero's
// quality with its kind, level, and either its star row or its name (and piece count).
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/ui/GLabel.h"
#include "engine/ui/UIPackage.h"
#include "game/config/Hero.h"

class IconHero : public engine::ui::GLabel {
public:
    static constexpr const char* kPackage = "hashicons";
    static constexpr const char* kComponent = "英雄框";
    static std::unique_ptr<IconHero> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<IconHero>(kPackage, kComponent);
    }

    // heroLevel 0 or less hides the level.
    void InitWithStar(std::string_view heroId, std::int32_t lightStars, std::int32_t heroLevel);
    void InitWithName(std::string_view heroId, std::int32_t heroLevel, bool isHeroPiece, std::int32_t heroPieceCount);

    // One star of the row: light, red (above five stars) or dark.
    void _StarListItemRender(int index, engine::ui::GObject& item);

    config::Hero _heroConfig;
    std::int32_t _lightStars = 0;

private:
    void _initWithHeroId(std::string_view heroId);
    void SetPage(std::string_view controller, std::string_view page);
    void SetLevel(std::int32_t heroLevel);
};
