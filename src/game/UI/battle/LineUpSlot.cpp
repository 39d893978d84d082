/*
 * Switches a place between its looks through Look, which sets all three parts together so that
 * nothing of the earlier look remains. Only HeroGoToBattle and HeroDownUpBattle change the held
 * hero and isLineUp. The drag and enemy calls touch the widgets alone, so HeroId still answers for
 * the hero held before.
 */
#include "game/UI/battle/LineUpSlot.h"

#include "engine/ui/GGroup.h"
#include "engine/ui/GImage.h"
#include "game/UI/battle/HeroShortItem.h"
#include "game/UI/battle/UIShangZhenYingXiong.h"

void LineUpSlot::Look(bool empty, bool item, bool background) {
    if (!ui) return;
    if (ui->noHeroGroup) ui->noHeroGroup->SetVisible(empty);
    if (ui->battleItem) ui->battleItem->SetVisible(item);
    if (ui->bgIcon) ui->bgIcon->SetVisible(background);
}

void LineUpSlot::HeroGoToBattle(std::shared_ptr<data::Hero> hero) {
    _heroData = std::move(hero);
    isLineUp = _heroData != nullptr;
    // A null hero empties the place, so a caller may pass on an empty place's hero unchecked.
    if (!_heroData) {
        HeroDownUpBattle();
        return;
    }
    Look(false, true, true);
    if (ui && ui->battleItem) HeroShortItem::Show(*ui->battleItem, _heroData->heroId, _heroData->level);
}

void LineUpSlot::HeroDownUpBattle() {
    _heroData = nullptr;
    isLineUp = false;
    Look(true, false, true);
}

void LineUpSlot::ShowMoveHero(const data::Hero& hero) {
    Look(false, true, false);
    if (ui && ui->battleItem) HeroShortItem::Show(*ui->battleItem, hero.heroId, hero.level);
}

void LineUpSlot::HideMoveHero() { Look(false, false, true); }

void LineUpSlot::ShowEnemy(const std::string& heroId, std::int32_t level) {
    Look(false, true, true);
    if (ui && ui->battleItem) HeroShortItem::Show(*ui->battleItem, heroId, level);
}
