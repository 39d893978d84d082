/*
 * Saves and loads one owned stack through a single field table, so that writing and reading cover
 * the same members, the row's own id among them.
 */
#include "game/data/UserThingItem.h"

#include <tuple>

#include "game/data/RecordFields.h"

namespace data {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("id", &UserThingItem::id),
    field::Text("thingId", &UserThingItem::thingId),
    field::Count("number", &UserThingItem::number),
    field::Text("thingType", &UserThingItem::thingType),
};
}  // namespace

UserThingItem::Json UserThingItem::ToJson() const { return FieldsToJson(*this, kFields); }

std::string UserThingItem::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
