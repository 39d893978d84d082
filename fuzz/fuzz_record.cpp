// Feeds arbitrary bytes to the reading of stored player records: every record type straight
// from the text, and the store's own loading of single records and lists, with the bytes as
// record, row and id-list texts. The input is split at its first NUL byte into a record text and
// an id-list text. Besides crashes it checks the promises a damaged save leans on: loading never
// fails, what is loaded is listed, what stays listed can be loaded, and a record read and
// written again reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/base/LogUtils.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataList.h"
#include "game/data/RecordJson.h"

namespace {

using Json = RecordJson::Json;
constexpr std::int32_t kAccount = 77;

void Check(bool ok) {
    if (!ok) std::abort();
}

engine::PrefStore& Store() {
    static std::unique_ptr<engine::PrefStore> store = [] {
        engine::log::SetMinimum(engine::log::Level::Error);
        LogUtils::SetListener([](LogUtils::Kind, std::string_view) {});  // the repairs' lines: not read here
        auto s = engine::PrefStore::Open(":memory:", nullptr);
        Check(s != nullptr);
        engine::SetMainStore(s.get());
        return s;
    }();
    return *store;
}

// Read, written and read again, a record stays the same.
template <typename T>
void RoundTrip(const Json& json) {
    auto read = [](const Json& from) {
        if constexpr (std::is_base_of_v<BaseListData, T>) {
            auto record = std::make_unique<T>(BaseListData::Unnumbered{});
            record->FromJson(from);
            return record;
        } else {
            auto record = std::make_unique<T>();
            record->FromJson(from);
            return record;
        }
    };
    const auto first = read(json);
    const std::string text = RecordJson::Dump(first->ToJson());
    Json again;
    Check(RecordJson::ParseObject(text, again));
    Check(RecordJson::Dump(read(again)->ToJson()) == text);
}

template <typename T>
void List(std::string_view row, std::string_view list) {
    auto& store = Store();
    for (std::int32_t id = 1; id <= 3; ++id) store.SetString(DataKey::Row(kAccount, T::Type, id), row);
    store.SetString(DataKey::List(kAccount, T::Type), list);

    const auto loaded = DataList<T>::GetList();
    // Whatever stays listed is loaded, in list order, and is a row that can be read.
    const std::string listed = store.GetString(DataKey::List(kAccount, T::Type));
    const Json ids = Json::parse(listed, nullptr, false);
    if (ids.is_array() && ids.size() == static_cast<std::size_t>(loaded.count())) {
        std::size_t i = 0;
        for (const auto& r : loaded) {
            Check(ids[i].is_number_integer() && ids[i].get<std::int64_t>() == r->id);
            Json text;
            Check(RecordJson::ParseObject(store.GetString(DataKey::Row(kAccount, T::Type, r->id)), text));
            ++i;
        }
    } else {
        // Only an empty list text is left without a list: anything else is rebuilt or repaired.
        Check(loaded.count() == 0 && list.empty() && listed.empty());
    }
    // A list text that was no array at all is kept aside, and the rows it lost are listed again.
    if (!list.empty() && !Json::parse(list, nullptr, false).is_array()) {
        Check(store.GetString(std::string(DataKey::AsidePrefix) + DataKey::List(kAccount, T::Type)) == list);
        Json probe;
        Check(loaded.count() == (RecordJson::ParseObject(row, probe) ? 3 : 0));
    }
    std::set<std::int32_t> seen;
    for (const auto& r : loaded) seen.insert(r->id);
    // A new row takes an id above every loaded one.
    T fresh;
    Check(seen.empty() || fresh.id > *seen.rbegin());
}

template <typename T>
void One(std::string_view text) {
    Store().SetString(DataKey::One(kAccount, T::Type), text);
    (void)BaseOneData::GetOne<T>();
    Json stored;
    Check(RecordJson::ParseObject(Store().GetString(DataKey::One(kAccount, T::Type)), stored));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const auto cut = input.find('\0');
    const std::string_view recordText = input.substr(0, cut);
    const std::string_view listText = cut == std::string_view::npos ? std::string_view("[1,2,3]") : input.substr(cut + 1);

    Json json;
    if (RecordJson::ParseObject(recordText, json)) {
        RoundTrip<data::User>(json);
        RoundTrip<data::MarketInfo>(json);
        RoundTrip<data::Hero>(json);
        RoundTrip<data::EquipItem>(json);
        RoundTrip<data::MarketItem>(json);
        RoundTrip<data::UserThingItem>(json);
    }

    Store().DeleteAll();
    Data::userIdentify = kAccount;
    One<data::User>(recordText);
    One<data::MarketInfo>(recordText);
    List<data::Hero>(recordText, listText);
    List<data::EquipItem>(recordText, listText);
    List<data::MarketItem>(recordText, listText);
    List<data::UserThingItem>(recordText, listText);
    Data::userIdentify = 0;
    return 0;
}
