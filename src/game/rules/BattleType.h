#pragma once
// The kinds of battle: the stages and the four daily dungeons. Stored by name as the outer key
// of the line-ups and passed by value in Params.
#include <cstdint>
#include <string_view>

enum class BattleType : std::int32_t {
    ResourceLesson = 1,
    EquipLesson = 2,
    CommonLesson = 3,  // the stages
    ExperienceLesson = 4,
    BreachLesson = 5,
};

// The name under which a line-up is stored; empty for a number outside the enumeration.
constexpr std::string_view BattleTypeName(BattleType type) {
    switch (type) {
        case BattleType::ResourceLesson: return "ResourceLesson";
        case BattleType::EquipLesson: return "EquipLesson";
        case BattleType::CommonLesson: return "CommonLesson";
        case BattleType::ExperienceLesson: return "ExperienceLesson";
        case BattleType::BreachLesson: return "BreachLesson";
    }
    return {};
}

// The kind a number stands for, as parameter bags and fields carry it: a number outside the
// enumeration is fought, stored and rewarded as a stage.
constexpr BattleType BattleTypeOf(std::int32_t number) {
    if (number < static_cast<std::int32_t>(BattleType::ResourceLesson) ||
        number > static_cast<std::int32_t>(BattleType::BreachLesson))
        return BattleType::CommonLesson;
    return static_cast<BattleType>(number);
}
