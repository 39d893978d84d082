/*
 * Moves a one-per-account record between its object and its JSON text in the main store. Saving
 * writes the text first and then announces the type, so whoever reacts finds the new text in
 * place. Read fills an object and leaves the store alone, while Load may also write a repaired or
 * default record back. The overloads without an account number use Data::userIdentify as it stands
 * at the call.
 */
#include "game/data/BaseOneData.h"

#include <string>
#include <variant>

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

bool BaseOneData::Read(BaseOneData& record) { return Read(record, Data::userIdentify); }

bool BaseOneData::Read(BaseOneData& record, std::int32_t userIdentify) {
    Json json;
    if (!RecordJson::ParseObject(engine::MainStore().GetString(DataKey::One(userIdentify, record.TypeName())), json))
        return false;
    record.FromJson(json);
    return true;
}

void BaseOneData::Load(BaseOneData& record, std::string (*intoRange)(BaseOneData& record)) {
    auto& store = engine::MainStore();
    const std::string key = DataKey::One(Data::userIdentify, record.TypeName());
    const auto stored = store.Get(key);
    // Null both for a missing entry and for one that is not text; `stored` tells the two apart
    // further down.
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    Json json;
    if (text != nullptr && RecordJson::ParseObject(*text, json)) {
        std::string repaired = record.FromJson(json);
        // Runs after FromJson because it judges the values just read. The two reports are joined,
        // so "a" and "b" become "a; b".
        const std::string ranged = intoRange(record);
        if (!ranged.empty()) repaired += (repaired.empty() ? "" : "; ") + ranged;
        // A record taken whole ends here, with no write and no data change sent.
        if (repaired.empty()) return;
        const std::string aside = DataKey::Aside(key);
        // Put aside before Save overwrites the text under `key`.
        store.SetString(aside, *text);
        LogUtils::E("record " + key + " repaired (" + repaired + "); the stored text is kept as " + aside);
        record.Save();
        return;
    }
    if (text != nullptr && !text->empty()) {
        // Kept for whoever looks into it; the default lets the account play on.
        const std::string aside = DataKey::Aside(key);
        store.SetString(aside, *text);
        LogUtils::E("unreadable record " + key + " kept as " + aside + "; a default one replaces it");
    } else if (stored && text == nullptr) {
        // An integer where a text belongs: kept as its digits.
        const std::string aside = DataKey::Aside(key);
        // std::get throws on any other alternative, so a further value type in the store would
        // need its own branch.
        store.SetString(aside, std::to_string(std::get<std::int64_t>(*stored)));
        LogUtils::E("record " + key + " is a number, not a text; kept as " + aside + "; a default one replaces it");
    } else if (!stored && store.HasKey(key)) {
        // A blob or a null (a hand-edited file): the store reads no text from it to keep.
        LogUtils::E("record " + key + " is stored as neither text nor number (a blob or null) and cannot be kept; "
                    "a default one replaces it");
    }
    // FromJson has not run on this path, so the record is saved as the caller built it. Missing
    // entries and empty texts arrive here without a log line.
    record.Save();
}
