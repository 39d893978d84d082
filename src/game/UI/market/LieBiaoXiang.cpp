/*
 * Draws one market record into a slot and ties the slot's buy button to its index. The record is
 * read from the shared market data at each fill, and the index is kept in the slot's user data,
 * from which IndexOf reads it back. A buy type other than "diamond" is treated as gold.
 */
#include "game/UI/market/LieBiaoXiang.h"

#include <string>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/market/UILieBiaoXiang.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/MarketActions.h"

void LieBiaoXiang::InitWithIndex(UILieBiaoXiang& item, int index, const std::function<void(int)>& buy) {
    // Stored before the range check, so IndexOf reports the index even when no record exists for
    // it and the rest of the slot is left as it was.
    item.userData = LieBiaoXiang{index};
    auto& items = Data::inst().marketItems();
    if (index < 0 || index >= items.count()) return;
    const data::MarketItem& record = items[index];
    const bool diamond = record.buyType == "diamond";
    if (item.buyType) item.buyType->SetSelectedPage(diamond ? "diamond" : "money");
    if (item.currency)
        item.currency->SetURL("Icons/Things/" + std::to_string(diamond ? GameUtils::DIAMOND : GameUtils::GOLD));
    if (item.price) {
        item.price->SetText(std::to_string(record.price));
        const std::string currency = std::to_string(diamond ? GameUtils::DIAMOND : GameUtils::GOLD);
        // A sold lot never gets the short-of-money colour, whatever the balance.
        CostCue::Text(item.price, !record.sold && CostCue::Short(currency, record.price), std::nullopt, CostCue::kShortOnParchment);
    }
    CostCue::Button(item.buyBtn, MarketActions::CanBuy(record.id));
    if (item.nameLab) item.nameLab->SetText(Config::inst().thingHash[record.thingId].name);
    if (item.thingItem) {
        item.thingItem->InitWithThingId(record.thingId, record.thingType, -1);
        if (record.sold) item.thingItem->SetColor("white");
    }
    if (item.num) item.num->SetText(std::to_string(record.number));
    if (item.complete) item.complete->SetSelectedPage(record.sold ? "true" : "false");
    // The click passes on the index, not the record, so the callback must look the record up
    // again.
    if (item.buyBtn) item.buyBtn->onClick.Set([buy, index] {
        if (buy) buy(index);
    });
}

int LieBiaoXiang::IndexOf(const UILieBiaoXiang& item) {
    // The pointer form of any_cast yields null for empty or foreign user data instead of throwing,
    // which leads to the -1.
    if (const auto* state = std::any_cast<LieBiaoXiang>(&item.userData)) return state->_index;
    return -1;
}
