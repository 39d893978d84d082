#pragma once
// The day's tasks of an account (single record "DailyTask"): the local day they belong to, as
// User::TodayText() writes it, each task's count, the tasks claimed, the activity points their
// claims earned and the chest thresholds opened. An account saved before tasks were kept loads
// with an empty day, which the first use of the tasks starts afresh.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BaseOneData.h"

namespace data {

class DailyTask : public BaseOneData {
public:
    static constexpr std::string_view Type = "DailyTask";
    // More entries than any day's table holds: a longer list is damage, and a bound on what a
    // load reads.
    static constexpr std::size_t kMaxEntries = 64;

    std::string day;
    std::map<std::string, std::int32_t> progress;  // task id -> count today
    std::vector<std::string> claimed;  // task ids claimed today, in claim order
    std::int32_t points = 0;  // activity points of today's claims
    std::vector<std::int32_t> chests;  // chest thresholds opened today

    bool Claimed(const std::string& taskId) const;
    bool Opened(std::int32_t threshold) const;

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;
};

}  // namespace data
