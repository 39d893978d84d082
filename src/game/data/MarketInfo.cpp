/*
 * Saves and loads the market's refresh state through one field table; each member's type picks its
 * reader, so refreshTime is read as 64-bit and refreshNum as 32-bit.
 */
#include "game/data/MarketInfo.h"

#include <tuple>

#include "game/data/RecordFields.h"

namespace data {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("refreshTime", &MarketInfo::refreshTime),
    field::Number("refreshNum", &MarketInfo::refreshNum),
};
}  // namespace

MarketInfo::Json MarketInfo::ToJson() const { return FieldsToJson(*this, kFields); }

std::string MarketInfo::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
