/*
 * Turns an owned equipment piece into JSON and back under the same five keys; an empty equipId
 * goes out as null and comes back as empty text.
 */
#include "game/data/EquipItem.h"

namespace data {

EquipItem::Json EquipItem::ToJson() const {
    Json json = RecordJson::Object(5);
    json["id"] = id;
    json["equipId"] = RecordJson::Text(equipId);
    json["heroId"] = heroId;
    json["star"] = star;
    json["level"] = level;
    return json;
}

void EquipItem::FromJson(const Json& json) {
    RecordJson::Read(json, "id", id);
    RecordJson::Read(json, "equipId", equipId);
    RecordJson::Read(json, "heroId", heroId);
    RecordJson::Read(json, "star", star);
    RecordJson::Read(json, "level", level);
}

}  // namespace data
