/*
 * Fills one hero icon in either of two modes, a star row or a name with a piece count. Both entry
 * points load _heroConfig first, let _initWithHeroId draw the portrait, quality and kind from it,
 * then pick the controller pages for their mode and set the level. Children and controllers
 * missing from the component are skipped.
 */
#include "game/UI/hashicons/IconHero.h"

#include <string>

#include "engine/ui/Controller.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"

void IconHero::_initWithHeroId(std::string_view heroId) {
    SetIcon("Icons/HeroHeads/long/" + std::string(heroId));
    SetPage("qualityControl", _heroConfig.quality);
    if (auto* typeLabel = GetChild("typeLabel")) typeLabel->SetText(_heroConfig.type);
}

void IconHero::InitWithStar(std::string_view heroId, std::int32_t lightStars, std::int32_t heroLevel) {
    // Stored before the list is filled, because the star renderer reads it from the member.
    _lightStars = lightStars;
    _heroConfig = Config::inst().heroHash[heroId];
    _initWithHeroId(heroId);
    SetPage("showType", "star");
    if (auto* starList = GetChild<engine::ui::GList>("starList")) {
        // The renderer captures this, so it must not be run once the icon is gone.
        starList->SetItemRenderer([this](int index, engine::ui::GObject& item) { _StarListItemRender(index, item); });
        starList->SetNumItems(GameUtils::GetHeroMaxStar(heroId));
    }
    // Set in both modes, so an icon used before for a hero piece drops its piece look.
    SetPage("isPiece", "no");
    SetLevel(heroLevel);
}

void IconHero::_StarListItemRender(int index, engine::ui::GObject& item) {
    auto* star = dynamic_cast<engine::ui::GComponent*>(&item);
    if (!star) return;
    if (auto* type = star->GetController("type")) type->SetSelectedPage(GameUtils::GetStarControllerPage(_lightStars, index));
}

void IconHero::InitWithName(std::string_view heroId, std::int32_t heroLevel, bool isHeroPiece,
                            std::int32_t heroPieceCount) {
    // Must come before _initWithHeroId, which takes quality and type from this member and not from
    // the id.
    _heroConfig = Config::inst().heroHash[heroId];
    _initWithHeroId(heroId);
    SetPage("showType", "name");
    if (auto* nameLabel = GetChild("nameLabel")) nameLabel->SetText(_heroConfig.name);
    SetPage("isPiece", isHeroPiece ? "yes" : "no");
    SetLevel(heroLevel);
    // The piece count's template names its variable "level" too.
    if (auto* pieceNumLab = GetChild<engine::ui::GTextField>("pieceNumLab"))
        pieceNumLab->SetVar("level", std::to_string(heroPieceCount)).FlushVars();
}

void IconHero::SetPage(std::string_view controller, std::string_view page) {
    if (auto* c = GetController(controller)) c->SetSelectedPage(page);
}

void IconHero::SetLevel(std::int32_t heroLevel) {
    auto* levelLabel = GetChild<engine::ui::GTextField>("levelLabel");
    if (!levelLabel) return;
    levelLabel->SetVar("level", std::to_string(heroLevel)).FlushVars();
    levelLabel->SetVisible(heroLevel > 0);
}
