#pragma once
// The rules of the four daily dungeons: each kind's table, the player's level and challenges
// left in it. Levels past a table's last row
// fight that row again, so a player who has cleared every level can still play.
#include <cstdint>
#include <string_view>

#include "game/config/DungeonConfig.h"
#include "game/rules/BattleType.h"

namespace data {
class User;
}

class LessonDungeon {
public:
    // The challenges every dungeon has on a new day, and the diamonds one more costs.
    static constexpr std::int32_t kDailyChallenges = 2;
    static constexpr std::int32_t kChallengePrice = 30;

    static bool IsDungeon(BattleType type);
    // The row of `id` in the kind's table; past its end (or for an unknown id) the last row.
    static const config::DungeonConfig& Row(BattleType type, std::string_view id);
    static const config::DungeonConfig& RowOfLevel(BattleType type, std::int32_t level);
    // The highest level the kind's table holds (its largest numeric id), 0 for an empty one.
    static std::int32_t MaxLevel(BattleType type);
    // The player's level in the dungeon and the challenges left today; null for a stage.
    static std::int32_t* Level(data::User& user, BattleType type);
    static std::int32_t* SurplusNum(data::User& user, BattleType type);
    // Refills every dungeon when the stored day of the last refill lies before today: a later
    // year, month or day of the month each suffices. The record is not saved here; the refill
    // goes out with its next save. True when it refilled.
    static bool DailyRefill(data::User& user);
    static bool RefillDue(const data::User& user);
};
