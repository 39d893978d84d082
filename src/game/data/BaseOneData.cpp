#include "game/data/BaseOneData.h"

#include <string>

#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataNotification.h"

void BaseOneData::Save() const { Save(Data::userIdentify); }

void BaseOneData::Save(std::int32_t userIdentify) const {
    engine::MainStore().SetString(DataKey::One(userIdentify, TypeName()), RecordJson::Dump(ToJson()));
    DataNotification::Inst().SendDataChange(TypeName());
}

bool BaseOneData::Read(BaseOneData& record) {
    Json json;
    if (!RecordJson::ParseObject(engine::MainStore().GetString(DataKey::One(Data::userIdentify, record.TypeName())), json))
        return false;
    record.FromJson(json);
    return true;
}

void BaseOneData::Load(BaseOneData& record) {
    const std::string key = DataKey::One(Data::userIdentify, record.TypeName());
    const std::string text = engine::MainStore().GetString(key);
    Json json;
    if (RecordJson::ParseObject(text, json)) {
        record.FromJson(json);
        return;
    }
    if (!text.empty()) {
        // Kept for whoever looks into it; the default lets the account play on.
        const std::string aside = DataKey::Aside(key);
        engine::MainStore().SetString(aside, text);
        LogUtils::E("unreadable record " + key + " kept as " + aside + "; a default one replaces it");
    }
    record.Save();
}
