#pragma once
// The account's lifetime totals and the achievements it has claimed (single record "PlayStats").
// A total never counted has no entry; an account saved before totals were kept loads with none.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/data/BaseOneData.h"

namespace data {

class PlayStats : public BaseOneData {
public:
    static constexpr std::string_view Type = "PlayStats";
    // The most a total holds (sums of int32 grants stay far below it).
    static constexpr std::int64_t kMaxTotal = 1'000'000'000'000'000;
    using Totals = std::map<std::string, std::int64_t>;
    using Claimed = std::set<std::string>;

    Totals totals;  // total name -> lifetime sum
    Claimed claimed;  // achievement ids whose reward was taken
    std::int64_t lastDay = 0;  // the latest local day (days since 1970) counted as played; 0 none
    std::int64_t lastStart = 0;  // UTC second of the latest start; 0 none

    std::int64_t Total(const std::string& name) const;

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
