/*
 * Saves and loads a hero row through one field table, whose order is the order of the stored
 * members.
 */
#include "game/data/Hero.h"

#include <tuple>

#include "game/data/RecordFields.h"

namespace data {

namespace {
// heroUpType travels as its underlying number: TYPE_EVOLVE is stored as 2.
constexpr auto kFields = std::tuple{
    field::Number("id", &Hero::id),
    field::Text("heroId", &Hero::heroId),
    field::Number("star", &Hero::star),
    field::Number("level", &Hero::level),
    field::Number("evolveLevel", &Hero::evolveLevel),
    field::Enum("heroUpType", &Hero::heroUpType),
};
}  // namespace

Hero::Json Hero::ToJson() const { return FieldsToJson(*this, kFields); }

std::string Hero::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
