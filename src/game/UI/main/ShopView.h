#pragma once
// The shop: the diamond packs of "Setting/shop_list", bought through the purchase service or,
// with "openShop" false, given at once.
#include "game/base/ConvertUtils.h"
#include "game/UI/main/UIShop.h"
#include "game/view/BaseView.h"

namespace engine::ui {
class GObject;
}

class ShopView : public BaseView<UIShop> {
public:
    const char* ClassName() const override { return "ShopView"; }

    ConvertUtils::Json shopData;
    ConvertUtils::Json shopList;
    bool openShop = false;

protected:
    UIShop* InitUI() override;
    void BeforeData() override;
    void SetData() override {}

private:
    void ShopListItemRender(int index, engine::ui::GObject& item);
};
