#pragma once
// One offer of the market (row "MarketItem").
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BaseListData.h"

namespace data {

class MarketItem : public BaseListData {
public:
    static constexpr std::string_view Type = "MarketItem";

    MarketItem() : BaseListData(Type) {}
    explicit MarketItem(Unnumbered u) : BaseListData(u) {}

    std::string thingId;  // item offered
    std::int32_t number = 0;  // quantity offered
    std::string buyType;  // currency: "money" (gold) or "diamond"
    std::int32_t price = 0;  // total price of the quantity
    bool sold = false;  // bought already
    std::string thingType;  // the item's kind (Thing.thingsType)

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
