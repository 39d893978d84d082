#pragma once
// One stack of an owned item other than diamonds, gold, experience and equipment
// (row "UserThingItem").
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BaseListData.h"

namespace data {

class UserThingItem : public BaseListData {
public:
    static constexpr std::string_view Type = "UserThingItem";

    UserThingItem() : BaseListData(Type) {}
    explicit UserThingItem(Unnumbered u) : BaseListData(u) {}

    std::string thingId;  // item id; for hero pieces the hero id
    std::int32_t number = 0;  // how many are owned
    std::string thingType;  // the item's kind, such as "heroPiece" or "basis"

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
