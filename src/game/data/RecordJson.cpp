#include "game/data/RecordJson.h"

#include "engine/core/BoundedInput.h"
#include "game/base/ConvertUtils.h"

bool RecordJson::ParseObject(std::string_view text, Json& out, std::string_view what) {
    Json parsed = engine::ParseJson(text, engine::limits::kRecord, what);
    if (!parsed.is_object()) return false;
    out = std::move(parsed);
    return true;
}

RecordJson::Json RecordJson::Parse(std::string_view text, std::string_view what) {
    return engine::ParseJson(text, engine::limits::kRecord, what);
}

std::string RecordJson::Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

RecordJson::Json RecordJson::Object(std::size_t members) {
    Json json = Json::object();
    json.get_ref<Json::object_t&>().reserve(members);
    return json;
}

RecordJson::Json RecordJson::Text(const std::string& text) {
    if (text.empty()) return nullptr;
    return text;
}

void RecordJson::Read(const Json& record, std::string_view key, std::int32_t& field) {
    if (auto value = ConvertUtils::GetDictInt(key, record)) field = *value;
}

void RecordJson::Read(const Json& record, std::string_view key, std::string& field) {
    const Json* member = ConvertUtils::Member(record, key);
    if (member == nullptr) return;
    if (member->is_null()) {
        field.clear();
        return;
    }
    if (auto text = ConvertUtils::TextOf(*member)) field = std::move(*text);
}

void RecordJson::Read(const Json& record, std::string_view key, bool& field) {
    if (ConvertUtils::Member(record, key) != nullptr) field = ConvertUtils::GetDictBoolNotNull(key, record);
}
