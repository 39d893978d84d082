/*
 * Fills the hero tab's two kinds of list item and handles their taps. A hero slot is tied to its
 * hero only by position in the stored hero list; filling it also sets the page of its `blank`
 * controller, and the tap handler reads that page back before it looks the hero up. A piece stack
 * is handed in directly by the caller.
 */
#include "game/UI/hero/HeroListItem.h"

#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hero/HeroPanelView.h"
#include "game/UI/hero/UISuiPianLieBiaoXiang.h"
#include "game/UI/hero/UIYingXiongLieBiaoXiang.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/data/Data.h"
#include "game/rules/RedDots.h"
#include "game/view/UIManager.h"

void HeroListItem::InitWithIndex(UIYingXiongLieBiaoXiang& item, int index) {
    const auto& heroes = Data::inst().heroes().list();
    // With three heroes owned, indexes 0 to 2 are filled and 3 onwards are blank. A blank slot
    // only switches its page; its other widgets keep what they held.
    const bool blank = index < 0 || index >= static_cast<int>(heroes.size());
    if (item.blank) item.blank->SetSelectedPage(blank ? "true" : "false");
    if (blank) return;
    const data::Hero& hero = *heroes[static_cast<size_t>(index)];
    if (item.heroItem) item.heroItem->InitWithStar(hero.heroId, hero.star, 0);
    if (item.levelLabel) item.levelLabel->SetVar("level", std::to_string(hero.level)).FlushVars();
    item.redDot->SetVisible(RedDots::Hero(hero.id, RedDots::ReadSpares()));
}

// A slot without the controller counts as blank, so a tap on it does nothing.
bool HeroListItem::IsBlank(const UIYingXiongLieBiaoXiang& item) {
    return !item.blank || item.blank->SelectedPage() != "false";
}

void HeroListItem::ClickEvent(const UIYingXiongLieBiaoXiang& item, int index) {
    if (IsBlank(item)) return;
    const auto& heroes = Data::inst().heroes().list();
    // The list is read afresh at the tap, so the index is checked again.
    if (index < 0 || index >= static_cast<int>(heroes.size())) return;
    const std::string& heroId = heroes[static_cast<size_t>(index)]->heroId;
    LogUtils::D("click hero {0}", {heroId});
    UIManager::inst().OpenFull<HeroPanelView>(HeroPanelView::Args{.heroRowId = heroes[static_cast<size_t>(index)]->id});
}

void HeroListItem::InitWithIndex(UISuiPianLieBiaoXiang& item, const data::UserThingItem* thingItem) {
    if (!thingItem) return;
    if (item.heroPieceItem) item.heroPieceItem->InitWithThingId(thingItem->thingId, thingItem->thingType, -1);
    if (item.countLab) item.countLab->SetVar("count", std::to_string(thingItem->number)).FlushVars();
}

void HeroListItem::ClickEvent(const data::UserThingItem& thingItem) {
    ThingDetailView::Open(thingItem.thingId, thingItem.thingType);
}
