/*
 * Writes an owned stack as JSON and reads it back under the same keys; number is read as a count,
 * so an oversized stack saturates rather than being dropped.
 */
#include "game/data/UserThingItem.h"

namespace data {

UserThingItem::Json UserThingItem::ToJson() const {
    Json json = RecordJson::Object(4);
    json["id"] = id;
    json["thingId"] = RecordJson::Text(thingId);
    json["number"] = number;
    json["thingType"] = RecordJson::Text(thingType);
    return json;
}

void UserThingItem::FromJson(const Json& json) {
    RecordJson::Read(json, "id", id);
    RecordJson::Read(json, "thingId", thingId);
    RecordJson::ReadCount(json, "number", number);
    RecordJson::Read(json, "thingType", thingType);
}

}  // namespace data
