#pragma once
// What a shop row does: the generated component class only binds the children.
#include "game/base/ConvertUtils.h"

class UIShangDianXiang;

class ShangDianXiang {
public:
    // Fills row `index` with the pack: its diamonds, its picture (shop0 to shop7; rows from the
    // eighth on share shop7) and its buy button (the price, or the free text without the store).
    static void InitWithId(UIShangDianXiang& item, int index, bool openShop, const ConvertUtils::Json& shopData);
    // The buy button: through the purchase service, or at once in the free mode.
    static void ClickBuy(bool openShop, const ConvertUtils::Json& shopData);
};
