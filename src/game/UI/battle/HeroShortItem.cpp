/*
 * Fills the widgets of a short hero item and passes over any widget that is absent. The line-up
 * mark is kept only as the selected page of the item's heroBattle controller: IsBattleHero writes
 * it and IsLineUp reads it back, so both must use the same page name.
 */
#include "game/UI/battle/HeroShortItem.h"

#include "engine/ui/Controller.h"
#include "engine/ui/GRichTextField.h"
#include "game/UI/battle/UIYingXiongLieBiaoXiangDuan.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

void HeroShortItem::Show(UIYingXiongLieBiaoXiangDuan& item, const std::string& heroId, std::int32_t level) {
    if (item.heroItem) item.heroItem->InitWithThingId(heroId, GameUtils::THINGS_TYPE_HERO, -1);
    if (item.heroLevelLab) {
        item.heroLevelLab->SetVar("level", std::to_string(level));
        item.heroLevelLab->FlushVars();
    }
}

void HeroShortItem::InitWithIndex(UIYingXiongLieBiaoXiangDuan& item, int index) {
    const auto& heroes = Data::inst().heroes().list();
    // An index outside the list leaves the item showing whatever it showed before.
    if (index < 0 || index >= static_cast<int>(heroes.size())) return;
    const data::Hero& hero = *heroes[static_cast<size_t>(index)];
    Show(item, hero.heroId, hero.level);
}

void HeroShortItem::IsBattleHero(UIYingXiongLieBiaoXiangDuan& item, bool isLineUp) {
    if (item.heroBattle) item.heroBattle->SetSelectedPage(isLineUp ? "alreadyBattle" : "noBattle");
}

bool HeroShortItem::IsLineUp(const UIYingXiongLieBiaoXiangDuan& item) {
    return item.heroBattle && item.heroBattle->SelectedPage() == "alreadyBattle";
}
