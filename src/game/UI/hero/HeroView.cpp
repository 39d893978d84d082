/*
 * Fills the hero tab's two lists and passes their taps on to HeroListItem. BeforeData installs the
 * renderers and click handlers, and SetData sets the item counts at each refresh. Hero slots look
 * up the stored hero list by index, while piece slots read _heroPieceList, a filtered copy that
 * SetData rebuilds, so positions in the piece list refer to that vector and not to the full item
 * list.
 */
#include "game/UI/hero/HeroView.h"

#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hero/HeroListItem.h"
#include "game/UI/hero/UISuiPianLieBiaoXiang.h"
#include "game/UI/hero/UIYingXiongLieBiaoXiang.h"
#include "game/UI/main/UIMain.h"
#include "game/base/LogManager.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

namespace {
void Log(const char* event) { LogManager::inst().Log("HeroView", event); }
}  // namespace

// The component is part of the main frame and is borrowed from it, so it isn't passed to Own as a
// window's would be. Without a frame the result is null.
UIHero* HeroView::InitUI() {
    UIMain* frame = GetParentUI<UIMain>();
    return frame ? frame->hero : nullptr;
}

void HeroView::BeforeData() {
    ui->onAddedToStage.Add([] { Log("ShowSub"); });
    ui->onRemovedFromStage.Add([] { Log("HideSub"); });
    ui->heroList->SetItemRenderer([](int index, engine::ui::GObject& item) {
        if (auto* slot = dynamic_cast<UIYingXiongLieBiaoXiang*>(&item)) HeroListItem::InitWithIndex(*slot, index);
    });
    ui->heroList->onClickItem.Set([this](engine::ui::EventContext& ctx) { _heroListItemClick(ctx); });
    // Pieces of every kind a player holds: only the rows in view get slots.
    ui->fragmentList->SetVirtual(true);
    ui->fragmentList->SetItemRenderer([this](int index, engine::ui::GObject& item) {
        auto* piece = dynamic_cast<UISuiPianLieBiaoXiang*>(&item);
        // The renderer reads the member at call time, so an index outside the present vector
        // leaves the item untouched.
        if (!piece || index < 0 || index >= static_cast<int>(_heroPieceList.size())) return;
        HeroListItem::InitWithIndex(*piece, _heroPieceList[static_cast<size_t>(index)].get());
    });
    ui->fragmentList->onClickItem.Set([this](engine::ui::EventContext& ctx) { _clickHeroPieceItem(ctx); });
}

void HeroView::SetData() {
    // There are as many slots as configured hero kinds, not owned heroes: with 5 owned of 30
    // kinds, 30 slots are made and 25 stay blank.
    const int kinds = static_cast<int>(config().heroHash.Values().size());
    ui->heroList->SetNumItems(kinds);
    ui->countLab->SetVar("owned", std::to_string(data().heroes().count())).SetVar("total", std::to_string(kinds)).FlushVars();
    // Rebuilt before the count is set: the renderer reads it.
    _heroPieceList.clear();
    // The stacks are shared, not copied, so a listed stack stays alive until the next rebuild.
    for (const auto& stack : data().userThingItems().list())
        if (stack->thingType == GameUtils::THINGS_TYPE_HEROPIECE) _heroPieceList.push_back(stack);
    ui->fragmentList->SetNumItems(static_cast<int>(_heroPieceList.size()));
    ui->tipsLab->SetVisible(_heroPieceList.empty());
    ui->tipsIcon->SetVisible(_heroPieceList.empty());
}

void HeroView::_heroListItemClick(engine::ui::EventContext& ctx) {
    Log("_heroListItemClick");
    const auto* slot = dynamic_cast<const UIYingXiongLieBiaoXiang*>(ctx.data);
    if (!slot) return;
    HeroListItem::ClickEvent(*slot, ui->heroList->ItemIndex(*slot));
}

void HeroView::_clickHeroPieceItem(engine::ui::EventContext& ctx) {
    Log("_clickHeroPieceItem");
    const auto* piece = dynamic_cast<const UISuiPianLieBiaoXiang*>(ctx.data);
    if (!piece) return;
    const int index = ui->fragmentList->ItemIndex(*piece);
    // Guards the vector access below against an item the list can't place or a position past the
    // last rebuild.
    if (index < 0 || index >= static_cast<int>(_heroPieceList.size())) return;
    HeroListItem::ClickEvent(*_heroPieceList[static_cast<size_t>(index)]);
}
