/*
 * Saves and loads a market offer through one field table.
 */
#include "game/data/MarketItem.h"

#include <tuple>

#include "game/data/RecordFields.h"

namespace data {

namespace {
// Empty texts are stored as null and read back as empty. The flag's reader accepts whatever is
// stored, so sold is never reported as untaken.
constexpr auto kFields = std::tuple{
    field::Number("id", &MarketItem::id),
    field::Text("thingId", &MarketItem::thingId),
    field::Number("number", &MarketItem::number),
    field::Text("buyType", &MarketItem::buyType),
    field::Number("price", &MarketItem::price),
    field::Number("sold", &MarketItem::sold),
    field::Text("thingType", &MarketItem::thingType),
};
}  // namespace

MarketItem::Json MarketItem::ToJson() const { return FieldsToJson(*this, kFields); }

std::string MarketItem::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
