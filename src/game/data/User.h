#pragma once
// The account's user record (single record "User"): currencies, progress, dungeon state,
// line-ups and timers. Times are whole seconds since 1970-01-01 UTC.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/data/BaseOneData.h"

namespace data {

class User : public BaseOneData {
public:
    static constexpr std::string_view Type = "User";
    // Battle kind name -> place "1".."5" -> hero row id, -1 for an empty place.
    using LineUp = std::map<std::string, std::map<std::string, std::int32_t>>;

    std::string name;  // account name as typed on the account screen
    // Player level, derived from exp on every read; it is neither stored nor read.
    std::int32_t level() const { return PlayLevelOf(exp); }
    std::int32_t diamond = 0;  // item 1001
    std::int32_t money = 0;  // gold, item 1002
    std::string currentLesson;  // the stage fought next from the adventure tab
    std::int32_t exp = 0;  // accumulated player experience
    std::string headId;  // hero id shown as the head icon
    std::int32_t resourceLessonLevel = 0;  // next level of the resource dungeon
    std::int32_t equipLessonLevel = 0;  // next level of the equipment dungeon
    std::int32_t experienceLessonLevel = 0;  // next level of the experience dungeon
    std::int32_t breachLessonLevel = 0;  // next level of the breach dungeon
    std::int32_t resourceLessonSurplusNum = 0;  // attempts left today, resource dungeon
    std::int32_t equipLessonSurplusNum = 0;  // attempts left today, equipment dungeon
    std::int32_t experienceLessonSurplusNum = 0;  // attempts left today, experience dungeon
    std::int32_t breachLessonSurplusNum = 0;  // attempts left today, breach dungeon
    std::string lessonRefreshTime;  // local day of the last daily reset, as TodayText() writes it
    LineUp battleLineUp;  // empty stands for no line-ups at all
    // Times are 64-bit: a 32-bit second count ends in January 2038.
    std::int64_t onHookReceiveTime = 0;  // idle rewards last collected
    std::int64_t normalSummonTime = 0;  // next free normal summon from
    std::int64_t superSummonTime = 0;  // next free advanced summon from
    // Advanced draws in a row, ten-fold cards one by one, since the last hero of the top quality.
    std::int32_t superSummonMisses = 0;

    std::string_view TypeName() const override { return Type; }
    Json ToJson() const override;
    std::string FromJson(const Json& json) override;

    // The level reached with `exp`: the PlayLevel rows walked in table order, each taken while
    // the experience covers its costExp on top of the rows taken before.
    static std::int32_t PlayLevelOf(std::int32_t exp);
    // Today's local date as year-month-day without leading zeros: 2026-3-7.
    static std::string TodayText();
};

}  // namespace data
