/*
 * Saves and loads the guide's progress through one field table; a member missing from the JSON
 * keeps its current value, so a fresh record's step stays at kSteps.
 */
#include "game/data/GuideState.h"

#include <tuple>

#include "game/data/RecordFields.h"

namespace data {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("step", &GuideState::step),
    field::Number("hero", &GuideState::hero),
};
}  // namespace

GuideState::Json GuideState::ToJson() const { return FieldsToJson(*this, kFields); }

std::string GuideState::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
