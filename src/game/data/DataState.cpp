/*
 * Builds a JSON snapshot of the current account from the records' own ToJson, with each list as an
 * array of row objects. The JSON type keeps insertion order, so the order of assignments in Dump
 * is the order of the output.
 */
#include "game/data/DataState.h"

#include "game/data/Data.h"

namespace {

using Json = nlohmann::ordered_json;

template <typename T>
Json Rows(const DataList<T>& list) {
    // Starting from an array makes an empty list come out as [] instead of null.
    Json rows = Json::array();
    for (const auto& row : list) rows.push_back(row->ToJson());
    return rows;
}

// The stored form with the derived level in its declared place, after the name.
Json UserWithLevel(const data::User& user) {
    const Json stored = user.ToJson();
    Json out = Json::object();
    for (const auto& member : stored.items()) {
        out[member.key()] = member.value();
        // A new key goes to the end of an ordered object, so the level is inserted during the
        // copy; with no "name" member it would not appear.
        if (member.key() == "name") out["level"] = user.level();
    }
    return out;
}

}  // namespace

Json DataState::Dump() {
    Json state = Json::object();
    if (!Data::HasInst()) {
        state["account"] = 0;
        return state;
    }
    Data& data = Data::inst();
    state["account"] = Data::userIdentify;
    state["User"] = UserWithLevel(data.user());
    state["MarketInfo"] = data.marketInfo().ToJson();
    state["Hero"] = Rows(data.heroes());
    state["EquipItem"] = Rows(data.equipItems());
    state["UserThingItem"] = Rows(data.userThingItems());
    state["MarketItem"] = Rows(data.marketItems());
    state["LessonStar"] = data.lessonStar().ToJson();
    state["GuideState"] = data.guideState().ToJson();
    state["DailyTask"] = data.dailyTask().ToJson();
    state["PlayStats"] = data.playStats().ToJson();
    return state;
}
