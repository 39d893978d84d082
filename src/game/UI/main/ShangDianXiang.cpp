/*
 * Fills one shop row from its pack's JSON and carries out the row's buy click. The open-shop flag
 * picks both the button's text and the route of the click: a purchase by shop id, or the pack
 * given directly.
 */
#include "game/UI/main/ShangDianXiang.h"

#include <algorithm>

#include "game/base/LogManager.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"
#include "game/rules/PurchaseManager.h"
#include "game/UI/main/UIShangDianXiang.h"
#include "game/view/UIManager.h"

void ShangDianXiang::InitWithId(UIShangDianXiang& item, int index, bool openShop, const ConvertUtils::Json& shopData) {
    const std::int32_t diamonds = ConvertUtils::GetDictIntNotNull("diamond", shopData);
    if (item.diamond) item.diamond->SetVar("diamond", std::to_string(diamonds)).FlushVars();
    if (item.buyBtn) {
        item.buyBtn->SetText(openShop ? ConvertUtils::GetDictStringNotNull("price", shopData)
                                       : Config::inst().tips.getFree);
        // The handler holds its own copies of the flag and the pack, so a later click does not
        // depend on the caller's JSON still being there.
        item.buyBtn->onClick.Set([openShop, shopData] { ClickBuy(openShop, shopData); });
    }
    // The clamp keeps the picture name within shop0 to shop7: index 3 gives shop3, index 9 gives
    // shop7.
    if (item.icon) item.icon->SetURL("ui://main/shop" + std::to_string(std::clamp(index, 0, 7)));
}

void ShangDianXiang::ClickBuy(bool openShop, const ConvertUtils::Json& shopData) {
    LogManager::inst().Log("UIShangDianXiang", "buyBtn");
    if (openShop) {
        const ActionOutcome started = PurchaseManager::inst().Purchase(
            GameUtils::GetShopIdPrefix() + "." + ConvertUtils::GetDictStringNotNull("id", shopData));
        if (!started) UIManager::inst().Show(started.refusal);
    } else {
        PurchaseManager::GiveFree(shopData);
    }
}
