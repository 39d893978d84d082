#include "game/UI/hashicons/CommonItemShow.h"

#include <string>

#include "engine/ui/GButton.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

void CommonItemShow::InitWitnItemId(std::int32_t thingId, bool isRefresh) {
    _thingId = thingId;
    _addBtn = GetChild<engine::ui::GButton>("addBtn");
    _itemIcon = GetChild<engine::ui::GLoader>("itemIcon");
    _itemNum = GetChild<engine::ui::GTextField>("itemNum");
    const std::string id = std::to_string(thingId);
    // Diamonds and gold live on the user record, not in an item stack.
    std::string amount = "0";
    if (thingId == GameUtils::DIAMOND) {
        amount = GameUtils::GetWithCount(Data::inst().user().diamond);
    } else if (thingId == GameUtils::GOLD) {
        amount = GameUtils::GetWithCount(Data::inst().user().money);
    } else if (const data::UserThingItem* stack = GameUtils::GetUserThingItem(id)) {
        amount = GameUtils::GetWithCount(stack->number);
    }
    if (_itemNum) _itemNum->SetText(amount);
    if (_itemIcon) _itemIcon->SetURL("Icons/Things/" + id);
    if (isRefresh || !_addBtn) return;
    if (thingId == GameUtils::DIAMOND) {
        _addBtn->SetVisible(true);
        _addBtn->onClick.Set([this] { AddDiamond(); });
    } else {
        _addBtn->SetVisible(false);
    }
}

void CommonItemShow::AddDiamond() { UIManager::inst().OpenFull("ShopView"); }
