/*
 * Saves and loads an equipment row through one field table, so both directions share the same
 * member names and order.
 */
#include "game/data/EquipItem.h"

#include <tuple>

#include "game/data/RecordFields.h"

namespace data {

namespace {
// The id is inherited, so its entry points into the base class.
constexpr auto kFields = std::tuple{
    field::Number("id", &EquipItem::id),
    field::Text("equipId", &EquipItem::equipId),
    field::Number("heroId", &EquipItem::heroId),
    field::Number("star", &EquipItem::star),
    field::Number("level", &EquipItem::level),
};
}  // namespace

EquipItem::Json EquipItem::ToJson() const { return FieldsToJson(*this, kFields); }

std::string EquipItem::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
