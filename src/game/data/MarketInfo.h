#pragma once
// The market's refresh state (single record "MarketInfo").
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BaseOneData.h"

namespace data {

class MarketInfo : public BaseOneData {
public:
    static constexpr std::string_view Type = "MarketInfo";

    std::int64_t refreshTime = 0;  // from when the return of the next free refresh is counted (64-bit seconds)
    std::int32_t refreshNum = 0;  // free refreshes used, 0 to 5

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
