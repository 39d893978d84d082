/*
 * Reads the shop data once, before the list is filled, and hands each pack with the shared
 * open-shop flag to the row code, which also handles the buying.
 */
#include "game/UI/main/ShopView.h"

#include "engine/ui/GList.h"
#include "game/rules/PurchaseManager.h"
#include "game/UI/main/ShangDianXiang.h"
#include "game/UI/main/UIShangDianXiang.h"
#include "game/view/UIManager.h"

UIShop* ShopView::InitUI() { return static_cast<UIShop*>(Own(UIShop::CreateInstance())); }

void ShopView::BeforeData() {
    shopData = PurchaseManager::ReadShopData();
    openShop = ConvertUtils::GetDictBoolNotNull("openShop", shopData);
    // A missing "shopList", or one that is not an array, becomes an empty array, so the window
    // opens with no rows.
    shopList = shopData.contains("shopList") && shopData["shopList"].is_array() ? shopData["shopList"]
                                                                                 : ConvertUtils::Json::array();
    ui->shopList->SetItemRenderer([this](int index, engine::ui::GObject& item) { ShopListItemRender(index, item); });
    // Comes after the flag, the packs and the renderer are set, because the rows are drawn from
    // all three.
    ui->shopList->SetNumItems(static_cast<int>(shopList.size()));
    ui->historyBtn->onClick.Set([this] { uiManager().OpenWindow("PurchaseHistoryView"); });
}

void ShopView::ShopListItemRender(int index, engine::ui::GObject& item) {
    auto* row = dynamic_cast<UIShangDianXiang*>(&item);
    if (!row || index < 0 || index >= static_cast<int>(shopList.size())) return;
    ShangDianXiang::InitWithId(*row, index, openShop, shopList[static_cast<size_t>(index)]);
}
