/*
 * Turns the user record into JSON and back through one table of fields, and derives two values
 * that are not plain members: the player level from experience, and today's date as text. The
 * line-ups are a nested map, so they bring their own pair of write and read functions into that
 * table. The level walk reads the game's configuration table, and the date comes from the main
 * clock.
 */
#include "game/data/User.h"

#include <chrono>
#include <cmath>
#include <tuple>

#include "engine/core/Clock.h"
#include "game/base/ConvertUtils.h"
#include "game/config/Config.h"
#include "game/data/RecordFields.h"

namespace data {

namespace {

// Line-ups: null when there are none. A damaged one keeps what is readable: a kind that is not
// an object, or a place without a hero id, is left out.
User::Json LineUpJson(const User::LineUp& battleLineUp) {
    if (battleLineUp.empty()) return nullptr;
    User::Json lineUps = User::Json::object();
    for (const auto& [battleType, places] : battleLineUp) {
        User::Json slots = User::Json::object();
        for (const auto& [place, heroId] : places) slots[place] = heroId;
        lineUps[battleType] = std::move(slots);
    }
    return lineUps;
}

// Returns false when something was damaged or left out. A missing key keeps the line-ups already
// held and null clears them, both counting as whole; a value of another type leaves them untouched
// and returns false.
bool ReadLineUp(const User::Json& json, std::string_view key, User::LineUp& battleLineUp) {
    const User::Json* lineUps = ConvertUtils::Member(json, key);
    if (lineUps && lineUps->is_object()) {
        battleLineUp.clear();
        bool whole = true;
        for (const auto& kind : lineUps->items()) {
            const User::Json& places = kind.value();
            if (!places.is_object()) {
                whole = false;
                continue;
            }
            // The kind is entered before its places are read, so one with no readable place stays
            // as an empty map.
            auto& slots = battleLineUp[kind.key()];
            for (const auto& place : places.items()) {
                if (auto heroId = ConvertUtils::GetDictInt(place.key(), places)) {
                    slots[place.key()] = *heroId;
                } else {
                    whole = false;
                }
            }
        }
        return whole;
    }
    if (lineUps && lineUps->is_null()) battleLineUp.clear();
    return lineUps == nullptr || lineUps->is_null();
}

// Writing and reading share this table, so a member added here is both saved and loaded, while one
// left out is neither.
constexpr auto kFields = std::tuple{
    field::Text("name", &User::name),
    field::Count("diamond", &User::diamond),
    field::Count("money", &User::money),
    field::Text("currentLesson", &User::currentLesson),
    field::Count("exp", &User::exp),
    field::Text("headId", &User::headId),
    field::Number("resourceLessonLevel", &User::resourceLessonLevel),
    field::Number("equipLessonLevel", &User::equipLessonLevel),
    field::Number("experienceLessonLevel", &User::experienceLessonLevel),
    field::Number("breachLessonLevel", &User::breachLessonLevel),
    field::Number("resourceLessonSurplusNum", &User::resourceLessonSurplusNum),
    field::Number("equipLessonSurplusNum", &User::equipLessonSurplusNum),
    field::Number("experienceLessonSurplusNum", &User::experienceLessonSurplusNum),
    field::Number("breachLessonSurplusNum", &User::breachLessonSurplusNum),
    field::Text("lessonRefreshTime", &User::lessonRefreshTime),
    field::Field<User, User::LineUp>{"battleLineUp", &User::battleLineUp, &LineUpJson, &ReadLineUp},
    field::Number("onHookReceiveTime", &User::onHookReceiveTime),
    field::Number("normalSummonTime", &User::normalSummonTime),
    field::Number("superSummonTime", &User::superSummonTime),
    field::Number("superSummonMisses", &User::superSummonMisses),
};

}  // namespace

User::Json User::ToJson() const { return FieldsToJson(*this, kFields); }

std::string User::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

// With rows of level 1 cost 0, level 2 cost 100 and level 3 cost 150, 249 experience gives level 2
// and 250 gives level 3. Without a matching row the level is 0.
std::int32_t User::PlayLevelOf(std::int32_t exp) {
    std::int32_t result = 0;
    std::int64_t total = 0;
    for (const auto& row : Config::inst().playLevelHash.Values()) {
        // The 64-bit total keeps the sum from overflowing. A row whose level is not above the one
        // reached is skipped and its cost is not added; a row that is too dear does not end the
        // walk.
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
    // Division rounds toward zero, so negative seconds are shifted first to round down: -1 becomes
    // day -1, not day 0. The clock's reading is already local, so no zone is applied.
    const sys_days day{days{seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400}};
    const year_month_day date{day};
    // Without padding the text suits a test for equality, not for order: "2026-10-1" sorts before
    // "2026-9-30".
    return std::to_string(static_cast<int>(date.year())) + "-" + std::to_string(static_cast<unsigned>(date.month())) +
           "-" + std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace data
