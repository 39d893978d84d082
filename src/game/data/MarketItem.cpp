/*
 * Writes a market offer as JSON and reads it back under the same seven keys. The three texts go
 * out as null when empty, and a member missing on reading keeps what the field held.
 */
#include "game/data/MarketItem.h"

namespace data {

MarketItem::Json MarketItem::ToJson() const {
    Json json = RecordJson::Object(7);
    json["id"] = id;
    json["thingId"] = RecordJson::Text(thingId);
    json["number"] = number;
    json["buyType"] = RecordJson::Text(buyType);
    json["price"] = price;
    json["sold"] = sold;
    json["thingType"] = RecordJson::Text(thingType);
    return json;
}

void MarketItem::FromJson(const Json& json) {
    RecordJson::Read(json, "id", id);
    RecordJson::Read(json, "thingId", thingId);
    RecordJson::Read(json, "number", number);
    RecordJson::Read(json, "buyType", buyType);
    RecordJson::Read(json, "price", price);
    RecordJson::Read(json, "sold", sold);
    RecordJson::Read(json, "thingType", thingType);
}

}  // namespace data
