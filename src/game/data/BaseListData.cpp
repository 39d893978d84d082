/*
 * Saves a row as JSON under the current account's key and numbers new rows from a counter kept in
 * the store.
 */
#include "game/data/BaseListData.h"

#include <string>

#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataNotification.h"

void BaseListData::Save() const {
    engine::MainStore().SetString(DataKey::Row(Data::userIdentify, TypeName(), id), RecordJson::Dump(ToJson()));
    DataNotification::Inst().SendDataChange(TypeName());
}

std::int32_t BaseListData::NextId(std::string_view type) {
    auto& store = engine::MainStore();
    const std::string key = DataKey::Sequence(Data::userIdentify, type);
    // A missing counter reads as 0, so the first id is 1.
    const auto next = static_cast<std::int32_t>(static_cast<std::int64_t>(store.GetInt(key, 0)) + 1);
    store.SetInt(key, next);
    return next;
}
