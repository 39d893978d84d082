/*
 * Lists the player's item stacks in a virtual list and opens the detail of a tapped one. Rows are
 * filled on demand from the live user data by index, and each slot keeps the stack it was given. A
 * tap therefore reads the stack from the slot itself and needs no index.
 */
#include "game/UI/main/BackPackView.h"

#include "engine/ui/GList.h"
#include "game/base/LogManager.h"
#include "game/data/Data.h"
#include "game/UI/main/BeiBaoXiang.h"
#include "game/UI/main/UIBeiBaoXiang.h"

UIBackPack* BackPackView::InitUI() { return static_cast<UIBackPack*>(Own(UIBackPack::CreateInstance())); }

void BackPackView::BeforeData() {
    // A backpack may hold thousands of stacks: only the rows in view get slots.
    ui->packList->SetVirtual(true);
    ui->packList->SetItemRenderer([this](int index, engine::ui::GObject& item) { PackListItemRender(index, item); });
    ui->packList->onClickItem.Set([this](engine::ui::EventContext& ctx) { _clickPackItem(ctx); });
}

void BackPackView::SetData() {
    const int stacks = data().userThingItems().count();
    ui->packList->SetNumItems(stacks);
    ui->emptyTip->SetVisible(stacks == 0);
}

void BackPackView::PackListItemRender(int index, engine::ui::GObject& item) {
    auto* slot = dynamic_cast<UIBeiBaoXiang*>(&item);
    auto& stacks = data().userThingItems();
    // The stacks are read live, so an index from an earlier row count may lie past the end; such a
    // row is left as it is.
    if (!slot || index < 0 || index >= stacks.count()) return;
    const data::UserThingItem& stack = stacks[index];
    BeiBaoXiang::InitWithId(*slot, stack.thingId, stack.number, stack.thingType);
}

void BackPackView::_clickPackItem(engine::ui::EventContext& ctx) {
    LogManager::inst().Log("BackPackView", "clickPackItem");
    if (const auto* slot = dynamic_cast<const UIBeiBaoXiang*>(ctx.data)) BeiBaoXiang::ShowDetail(*slot);
}
