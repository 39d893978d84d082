#pragma once
// A stage (file "Lesson", keyed by stage id; ids are consecutive, the highest is the last stage).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/BaseConfig.h"

namespace config {

class Lesson : public BaseConfig {
public:
    Lesson();
    Lesson(const Json* base, const Json* overlay);

    std::string id;  // stage id, shown as the stage number
    std::string name;  // stage name
    std::string desc;  // stage description
    std::string lessonid;  // picture name of the stage under Icons/Lesson/
    std::string enemyList;  // comma-separated hero ids of the enemy fighters
    std::string enemyLevel;  // comma-separated enemy levels; the first is the level of every enemy
    std::string showDrop;  // comma-separated item ids shown as the rewards
    std::string drop1;  // item id granted on victory
    std::int32_t num1 = 0;  // its count; a missing id or 0 grants nothing
    std::string drop2;
    std::int32_t num2 = 0;
    std::string drop3;
    std::int32_t num3 = 0;
    std::string drop4;
    std::int32_t num4 = 0;
    std::string drop5;
    std::int32_t num5 = 0;
    std::string item1;  // item id of an idle reward
    float efficiency1 = 0.0f;  // idle reward per second of idle time
    std::string item2;
    float efficiency2 = 0.0f;
    std::string item3;
    float efficiency3 = 0.0f;
    std::string item4;
    float efficiency4 = 0.0f;

    // Fields by member name ("drop3") or by stem and number ("drop", 3), for the numbered
    // families that rules walk; an unknown name gives empty text or 0.
    const std::string& GetString(std::string_view field) const;
    const std::string& GetString(std::string_view stem, int index) const;
    std::int32_t GetInt(std::string_view field) const;
    std::int32_t GetInt(std::string_view stem, int index) const;
    float GetFloat(std::string_view field) const;
    float GetFloat(std::string_view stem, int index) const;
};

}  // namespace config
