/*
 * Shows a set of rewards as rows that appear in turn, with a sound. The lines are copied from the
 * arguments in BeforeData; SetData creates one row per line, which calls ThingListItemRender, and
 * then starts the entrance. Nothing is granted or changed here.
 */
#include "game/UI/common/GetThingView.h"

#include <memory>
#include <string>

#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/UI/common/RewardEntrance.h"
#include "game/UI/common/UIHuoDeDaoJuLieBiaoXiang.h"
#include "game/base/LogUtils.h"
#include "game/base/ParamKeys.h"
#include "game/base/SoundCue.h"

UIHuoDeDaoJu* GetThingView::InitUI() { return static_cast<UIHuoDeDaoJu*>(Own(UIHuoDeDaoJu::CreateInstance())); }

void GetThingView::BeforeData() {
    _thingItemList = args().thingItemList;
    ui->thingList->SetItemRenderer([this](int index, engine::ui::GObject& item) { ThingListItemRender(index, item); });
}

void GetThingView::SetData() {
    LogUtils::D("getthing view");
    // The rows must exist before the entrance starts, since it walks the list's current items.
    ui->thingList->SetNumItems(static_cast<int>(_thingItemList.size()));
    RewardEntrance::Play(*ui->thingList);
    SoundCue::Play(SoundCue::reward);
}

void GetThingView::ThingListItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIHuoDeDaoJuLieBiaoXiang*>(&item);
    // Skips an item of another class or an index beyond the copied lines.
    if (!row || index < 0 || index >= static_cast<int>(_thingItemList.size())) return;
    const GetThingItem& thing = _thingItemList[static_cast<size_t>(index)];
    // The count goes to the row's own label, so the icon is given -1 in its place.
    if (row->thingItem) row->thingItem->InitWithThingId(thing.thingId, thing.thingType, -1);
    if (row->thingNum) row->thingNum->SetText(std::to_string(thing.thingNum));
}
