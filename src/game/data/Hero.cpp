/*
 * Writes a hero row as JSON and reads it back under the same six keys.
 */
#include "game/data/Hero.h"

namespace data {

Hero::Json Hero::ToJson() const {
    Json json = RecordJson::Object(6);
    json["id"] = id;
    json["heroId"] = RecordJson::Text(heroId);
    json["star"] = star;
    json["level"] = level;
    json["evolveLevel"] = evolveLevel;
    json["heroUpType"] = static_cast<std::int32_t>(heroUpType);
    return json;
}

void Hero::FromJson(const Json& json) {
    RecordJson::Read(json, "id", id);
    RecordJson::Read(json, "heroId", heroId);
    RecordJson::Read(json, "star", star);
    RecordJson::Read(json, "level", level);
    RecordJson::Read(json, "evolveLevel", evolveLevel);
    // The reader takes plain integers, so the enum passes through a copy that starts at its
    // present value: a missing or unreadable member then changes nothing.
    auto upType = static_cast<std::int32_t>(heroUpType);
    RecordJson::Read(json, "heroUpType", upType);
    heroUpType = static_cast<HERO_UP_TYPE>(upType);
}

}  // namespace data
