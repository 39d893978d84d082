/*
 * Saves and restores the account record, and works out two values from outside it: the player
 * level from the configuration table and today's local date. Scalars go through RecordJson, while
 * the nested line-ups are built and read here by hand. The level is left out of the JSON because
 * it follows from exp.
 */
#include "game/data/User.h"

#include <chrono>
#include <cmath>

#include "engine/core/Clock.h"
#include "game/base/ConvertUtils.h"
#include "game/config/Config.h"

namespace data {

User::Json User::ToJson() const {
    Json json = RecordJson::Object(19);
    json["name"] = RecordJson::Text(name);
    json["diamond"] = diamond;
    json["money"] = money;
    json["currentLesson"] = RecordJson::Text(currentLesson);
    json["exp"] = exp;
    json["headId"] = RecordJson::Text(headId);
    json["resourceLessonLevel"] = resourceLessonLevel;
    json["equipLessonLevel"] = equipLessonLevel;
    json["experienceLessonLevel"] = experienceLessonLevel;
    json["breachLessonLevel"] = breachLessonLevel;
    json["resourceLessonSurplusNum"] = resourceLessonSurplusNum;
    json["equipLessonSurplusNum"] = equipLessonSurplusNum;
    json["experienceLessonSurplusNum"] = experienceLessonSurplusNum;
    json["breachLessonSurplusNum"] = breachLessonSurplusNum;
    json["lessonRefreshTime"] = RecordJson::Text(lessonRefreshTime);
    // No line-ups are written as null, which FromJson turns back into an empty map.
    if (battleLineUp.empty()) {
        json["battleLineUp"] = nullptr;
    } else {
        Json lineUps = Json::object();
        for (const auto& [battleType, places] : battleLineUp) {
            Json slots = Json::object();
            for (const auto& [place, heroId] : places) slots[place] = heroId;
            lineUps[battleType] = std::move(slots);
        }
        json["battleLineUp"] = std::move(lineUps);
    }
    json["onHookReceiveTime"] = onHookReceiveTime;
    json["normalSummonTime"] = normalSummonTime;
    json["superSummonTime"] = superSummonTime;
    return json;
}

void User::FromJson(const Json& json) {
    RecordJson::Read(json, "name", name);
    // Diamonds, money and experience are read as counts, so a total too large for 32 bits stays at
    // the maximum instead of being lost. The levels and attempts below use the plain reader.
    RecordJson::ReadCount(json, "diamond", diamond);
    RecordJson::ReadCount(json, "money", money);
    RecordJson::Read(json, "currentLesson", currentLesson);
    RecordJson::ReadCount(json, "exp", exp);
    RecordJson::Read(json, "headId", headId);
    RecordJson::Read(json, "resourceLessonLevel", resourceLessonLevel);
    RecordJson::Read(json, "equipLessonLevel", equipLessonLevel);
    RecordJson::Read(json, "experienceLessonLevel", experienceLessonLevel);
    RecordJson::Read(json, "breachLessonLevel", breachLessonLevel);
    RecordJson::Read(json, "resourceLessonSurplusNum", resourceLessonSurplusNum);
    RecordJson::Read(json, "equipLessonSurplusNum", equipLessonSurplusNum);
    RecordJson::Read(json, "experienceLessonSurplusNum", experienceLessonSurplusNum);
    RecordJson::Read(json, "breachLessonSurplusNum", breachLessonSurplusNum);
    RecordJson::Read(json, "lessonRefreshTime", lessonRefreshTime);
    if (const Json* lineUps = ConvertUtils::Member(json, "battleLineUp"); lineUps && lineUps->is_object()) {
        // Cleared first so that places from an earlier state do not mix with the loaded ones. A
        // member that is neither an object nor null never gets here and leaves the line-ups as
        // they were.
        battleLineUp.clear();
        // A damaged line-up keeps what is readable: a kind that is not an object, or a place
        // without a hero id, is left out.
        for (const auto& kind : lineUps->items()) {
            const Json& places = kind.value();
            if (!places.is_object()) continue;
            // The lookup creates the kind at once, so one with no readable place is still kept,
            // with an empty set of places.
            auto& slots = battleLineUp[kind.key()];
            for (const auto& place : places.items()) {
                if (auto heroId = ConvertUtils::GetDictInt(place.key(), places)) slots[place.key()] = *heroId;
            }
        }
    } else if (lineUps && lineUps->is_null()) {
        battleLineUp.clear();
    }
    RecordJson::Read(json, "onHookReceiveTime", onHookReceiveTime);
    RecordJson::Read(json, "normalSummonTime", normalSummonTime);
    RecordJson::Read(json, "superSummonTime", superSummonTime);
}

// With rows for levels 1, 2 and 3 costing 0, 100 and 200, 250 experience takes level 1, then level
// 2 (total 100), and stops short of level 3, which needs 300. The answer is 2; it is 0 when no row
// is taken.
std::int32_t User::PlayLevelOf(std::int32_t exp) {
    std::int32_t result = 0;
    // The sum is 64-bit so that adding up costs cannot overflow the 32-bit range of exp.
    std::int64_t total = 0;
    for (const auto& row : Config::inst().playLevelHash.Values()) {
        // Rows whose level is not above the one reached are passed over and add no cost, so the
        // result never drops.
        if (exp >= row.costExp + total && row.level > result) {
            total += row.costExp;
            result = row.level;
        }
    }
    return result;
}

std::string User::TodayText() {
    using namespace std::chrono;
    const auto seconds = static_cast<std::int64_t>(std::floor(engine::MainClock().NowLocal()));
    // Integer division rounds toward zero, so negative seconds are shifted first to round down: -1
    // gives day -1, 1969-12-31, where plain division would give day 0.
    const sys_days day{days{seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400}};
    const year_month_day date{day};
    return std::to_string(static_cast<int>(date.year())) + "-" + std::to_string(static_cast<unsigned>(date.month())) +
           "-" + std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace data
