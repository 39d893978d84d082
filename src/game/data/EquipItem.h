#pragma once
// An equipment piece the player owns (row "EquipItem").
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BaseListData.h"

namespace data {

class EquipItem : public BaseListData {
public:
    static constexpr std::string_view Type = "EquipItem";

    EquipItem() : BaseListData(Type) {}
    explicit EquipItem(Unnumbered u) : BaseListData(u) {}

    std::string equipId;  // configuration equipment id (EquipInfo)
    std::int32_t heroId = 0;  // id of the hero row wearing it; 0 when nobody does
    std::int32_t star = 0;  // stars of the piece
    std::int32_t level = 0;  // level of the piece, from 1

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
