/*
 * Turns a hero id into a badge page, using the quality in its config row.
 */
#include "game/UI/hashicons/IconHeroQuality.h"

#include "engine/ui/Controller.h"
#include "game/config/Config.h"

void IconHeroQuality::InitWithHeroQuality(std::string_view heroId) {
    if (auto* c = GetController("qualityControl")) c->SetSelectedPage(Config::inst().heroHash[heroId].quality);
}
