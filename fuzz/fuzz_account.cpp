// Feeds arbitrary bytes to the import of an exported account. A document either is refused,
// leaving the store as it was, or becomes an account whose every listed id has its row, whose
// sequences stand at or after its highest ids, and which exports again to the same records.
// Inputs are made to pass the checksum half of the time, so the checks behind it are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/data/AccountTransfer.h"
#include "game/data/DataKey.h"
#include "game/data/RecordJson.h"

namespace {

using Json = AccountTransfer::Json;

void Check(bool ok) {
    if (!ok) std::abort();
}

engine::PrefStore& Store() {
    static std::unique_ptr<engine::PrefStore> store = [] {
        engine::log::SetMinimum(engine::log::Level::Error);
        LogUtils::SetListener([](LogUtils::Kind, std::string_view) {});
        auto s = engine::PrefStore::Open(":memory:", nullptr);
        Check(s != nullptr);
        engine::SetMainStore(s.get());
        return s;
    }();
    return *store;
}

// The input with its checksum put right, when it is a JSON object with records.
std::string Mended(const std::string& text) {
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("records")) return text;
    doc["sha256"] = AccountTransfer::Checksum(doc["records"]);
    return RecordJson::Dump(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& store = Store();
    store.DeleteAll();
    store.SetString(DataKey::UserName("Ann"), "4711");
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) && size < 65536) text = Mended(text);

    const auto before = store.All();
    AccountTransfer::Parsed parsed;
    auto r = AccountTransfer::Check(text, parsed);
    if (r) r = AccountTransfer::Import(parsed, parsed.name, false);
    if (!r) {
        Check(store.All() == before);
        return 0;
    }
    for (std::string_view type : AccountTransfer::ListTypes()) {
        const Json ids = Json::parse(store.GetString(DataKey::List(r.account, type), "[]"));
        std::int64_t highest = 0;
        for (const Json& id : ids) {
            Check(store.HasKey(DataKey::Row(r.account, type, id.get<std::int32_t>())));
            highest = std::max<std::int64_t>(highest, id.get<std::int64_t>());
        }
        Check(store.GetInt(DataKey::Sequence(r.account, type)) >= highest);
    }
    Json again;
    Check(static_cast<bool>(AccountTransfer::Export(r.name, again)));
    Json records = Json::object();
    for (const auto& [type, one] : parsed.ones) records[type] = one;
    records["User"]["name"] = r.name;
    for (const auto& [type, rows] : parsed.lists) records[type] = rows;
    // Compared as written: a number beyond a double's range is written as null either way.
    Check(RecordJson::Dump(again["records"]) == RecordJson::Dump(Json::parse(RecordJson::Dump(records))));
    return 0;
}
