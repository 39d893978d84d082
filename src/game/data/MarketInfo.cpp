/*
 * Saves and restores the market's refresh state under two keys; a member that cannot be read
 * leaves its field unchanged.
 */
#include "game/data/MarketInfo.h"

namespace data {

MarketInfo::Json MarketInfo::ToJson() const {
    Json json = RecordJson::Object(2);
    json["refreshTime"] = refreshTime;
    json["refreshNum"] = refreshNum;
    return json;
}

void MarketInfo::FromJson(const Json& json) {
    RecordJson::Read(json, "refreshTime", refreshTime);
    RecordJson::Read(json, "refreshNum", refreshNum);
}

}  // namespace data
