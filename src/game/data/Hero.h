#pragma once
// A hero the player owns (row "Hero"); a separate type from the configuration's config::Hero.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BaseListData.h"
#include "game/data/HERO_UP_TYPE.h"

namespace data {

class Hero : public BaseListData {
public:
    static constexpr std::string_view Type = "Hero";

    Hero() : BaseListData(Type) {}
    explicit Hero(Unnumbered u) : BaseListData(u) {}

    std::string heroId;  // configuration hero id
    std::int32_t star = 0;  // stars gained by waking up
    std::int32_t level = 0;  // hero level, from 1
    std::int32_t evolveLevel = 0;  // level cap of the current evolution
    HERO_UP_TYPE heroUpType{};  // what the hero panel offers next

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
