/*
 * Gives the four dungeon battle types one common interface: each type is mapped to its own config
 * table and to its own level and challenge fields on the user. Row and MaxLevel read the tables,
 * Level and SurplusNum give access to the user's fields, and DailyRefill renews the challenges
 * once RefillDue says so. The common stage is no dungeon and gets a neutral answer throughout. A
 * new dungeon type needs a case in each switch and a place in the refill list.
 */
#include "game/rules/LessonDungeon.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/User.h"

namespace {

template <typename T>
const config::DungeonConfig& RowOrLast(const ConfigHash<T>& table, std::string_view id) {
    // A level past the end of the table keeps using its last row: with rows 1 to 30, id "31" gets
    // row 30. This is needed because a win raises the level without a limit. An empty table gives
    // the default row, so the reference is always valid.
    if (const T* row = table.Find(id)) return *row;
    return table.Count() > 0 ? table.Values().back() : ConfigHash<T>::Default();
}

template <typename T>
std::int32_t LargestId(const ConfigHash<T>& table) {
    std::int32_t max = 0;
    for (const std::string& key : table.Keys()) {
        // Keys that aren't numbers are skipped, and with no positive id the result stays 0.
        if (auto n = engine::text::ParseInt(key); n && *n > max) max = *n;
    }
    return max;
}


// Zero stands for a part that is missing or unreadable, so an unset date has year 0.
struct Day {
    int year = 0, month = 0, day = 0;
};

// "2026-3-7"; the parts that do not read as numbers stay 0.
Day ParseDay(std::string_view text) {
    const std::vector<std::string> parts = engine::text::Split(text, '-');
    auto part = [&](size_t i) { return i < parts.size() ? engine::text::ParseInt(parts[i]).value_or(0) : 0; };
    return {part(0), part(1), part(2)};
}

}  // namespace

bool LessonDungeon::IsDungeon(BattleType type) {
    switch (type) {
        case BattleType::ResourceLesson:
        case BattleType::EquipLesson:
        case BattleType::ExperienceLesson:
        case BattleType::BreachLesson: return true;
        case BattleType::CommonLesson: break;
    }
    return false;
}

// Returns a reference into the config tables, or to a default row for the common stage.
const config::DungeonConfig& LessonDungeon::Row(BattleType type, std::string_view id) {
    const Config& cfg = Config::inst();
    switch (type) {
        case BattleType::ResourceLesson: return RowOrLast(cfg.qianghuashiDungeonHash, id);
        case BattleType::EquipLesson: return RowOrLast(cfg.equipDungeonHash, id);
        case BattleType::ExperienceLesson: return RowOrLast(cfg.jingyanDungeonHash, id);
        case BattleType::BreachLesson: return RowOrLast(cfg.tupoDungeonHash, id);
        case BattleType::CommonLesson: break;
    }
    return ConfigHash<config::QianghuashiDungeon>::Default();
}

const config::DungeonConfig& LessonDungeon::RowOfLevel(BattleType type, std::int32_t level) {
    return Row(type, std::to_string(level));
}

std::int32_t LessonDungeon::MaxLevel(BattleType type) {
    const Config& cfg = Config::inst();
    switch (type) {
        case BattleType::ResourceLesson: return LargestId(cfg.qianghuashiDungeonHash);
        case BattleType::EquipLesson: return LargestId(cfg.equipDungeonHash);
        case BattleType::ExperienceLesson: return LargestId(cfg.jingyanDungeonHash);
        case BattleType::BreachLesson: return LargestId(cfg.tupoDungeonHash);
        case BattleType::CommonLesson: break;
    }
    return 0;
}

// Points into the given user, so writes change that user directly and the pointer lasts no longer
// than the user does. It is null for the common stage; test the type with IsDungeon first.
std::int32_t* LessonDungeon::Level(data::User& user, BattleType type) {
    switch (type) {
        case BattleType::ResourceLesson: return &user.resourceLessonLevel;
        case BattleType::EquipLesson: return &user.equipLessonLevel;
        case BattleType::ExperienceLesson: return &user.experienceLessonLevel;
        case BattleType::BreachLesson: return &user.breachLessonLevel;
        case BattleType::CommonLesson: break;
    }
    return nullptr;
}

std::int32_t* LessonDungeon::SurplusNum(data::User& user, BattleType type) {
    switch (type) {
        case BattleType::ResourceLesson: return &user.resourceLessonSurplusNum;
        case BattleType::EquipLesson: return &user.equipLessonSurplusNum;
        case BattleType::ExperienceLesson: return &user.experienceLessonSurplusNum;
        case BattleType::BreachLesson: return &user.breachLessonSurplusNum;
        case BattleType::CommonLesson: break;
    }
    return nullptr;
}

// Both dates come from the same TodayText format, so a second check on the same day finds equal
// parts and returns false. A stored date that can't be read has year 0, which makes the refill
// due.
bool LessonDungeon::RefillDue(const data::User& user) {
    const Day stored = ParseDay(user.lessonRefreshTime);
    const Day today = ParseDay(data::User::TodayText());
    return today.year > stored.year || today.month > stored.month || today.day > stored.day;
}

// The counts are set, not added to, so unused challenges don't carry over. Nothing is saved here;
// true tells the caller that the user was changed.
bool LessonDungeon::DailyRefill(data::User& user) {
    const bool due = RefillDue(user);
    LogUtils::D(std::string("是否是同一天： ") + (due ? "True" : "False"));
    if (!due) return false;
    // SurplusNum may be dereferenced unchecked only because this list holds just the types for
    // which it isn't null.
    for (BattleType type : {BattleType::ResourceLesson, BattleType::EquipLesson, BattleType::ExperienceLesson,
                            BattleType::BreachLesson})
        *LessonDungeon::SurplusNum(user, type) = LessonDungeon::kDailyChallenges;
    // Storing today's date is what keeps the next call from filling the counts again.
    user.lessonRefreshTime = data::User::TodayText();
    return true;
}
