#include "game/data/DataListStore.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "engine/store/PrefStore.h"
#include "game/base/ConvertUtils.h"
#include "game/base/LogUtils.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataNotification.h"

namespace {

using Json = DataListStore::Json;

std::optional<std::int32_t> AsId(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    const auto s = value.get<std::int64_t>();
    if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(s);
}

// The form the store writes, [1,2,7], read without building a JSON value (lists are read on
// every add and remove). False for anything else, which the JSON reader then takes.
bool ParsePlainIds(const std::string& text, std::vector<std::int32_t>& ids) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end || *p != '[') return false;
    ++p;
    if (p != end && *p == ']') return p + 1 == end;
    while (p != end) {
        // As strict as JSON: no leading zeros, so both readers agree on every text.
        const char* digits = p != end && *p == '-' ? p + 1 : p;
        if (end - digits > 1 && digits[0] == '0' && digits[1] >= '0' && digits[1] <= '9') return false;
        std::int32_t id = 0;
        const auto res = std::from_chars(p, end, id);
        if (res.ec != std::errc() || res.ptr == p) return false;
        p = res.ptr;
        ids.push_back(id);
        if (p == end) return false;
        if (*p == ']') return p + 1 == end;
        if (*p != ',') return false;
        ++p;
    }
    return false;
}

// The ids of a list text. Entries that are not 32-bit integers are left out and counted in
// `dropped`; a text that is not an array gives no ids and sets `unreadable`.
std::vector<std::int32_t> ParseIds(const std::string& text, const std::string& key, std::size_t* dropped,
                                   bool* unreadable = nullptr) {
    std::vector<std::int32_t> ids;
    if (text.empty()) return ids;
    if (ParsePlainIds(text, ids)) return ids;
    ids.clear();
    const Json json = RecordJson::Parse(text, key);
    if (!json.is_array()) {
        if (unreadable != nullptr) *unreadable = true;
        return ids;
    }
    ids.reserve(json.size());
    for (const auto& entry : json) {
        if (auto id = AsId(entry)) {
            ids.push_back(*id);
        } else if (dropped != nullptr) {
            ++*dropped;
        }
    }
    return ids;
}

// The ids of the rows of `type` present in the store, in id order: what an unreadable list is
// rebuilt from. Only keys "data{account}:{type}:{decimal id}" count.
std::vector<std::int32_t> StoredRowIds(std::int32_t user, std::string_view type) {
    const std::string prefix = DataKey::List(user, type).substr(0, DataKey::List(user, type).size() - 4);
    std::vector<std::int32_t> ids;
    for (const std::string& key : engine::MainStore().KeysWithPrefix(prefix)) {
        const std::string_view rest = std::string_view(key).substr(prefix.size());
        std::int32_t id = 0;
        const auto res = std::from_chars(rest.data(), rest.data() + rest.size(), id);
        if (rest.empty() || res.ec != std::errc() || res.ptr != rest.data() + rest.size()) continue;
        if (DataKey::Row(user, type, id) != key) continue;  // "+1", "01": not a key we write
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string IdsText(const std::vector<std::int32_t>& ids) {
    std::string text = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    text += ']';
    return text;
}

}  // namespace

void DataListStore::Load(std::string_view type, const Append& append) {
    auto& store = engine::MainStore();
    const std::int32_t user = Data::userIdentify;
    const std::string listKey = DataKey::List(user, type);
    std::size_t dropped = 0;
    bool unreadable = false;
    const std::string listText = store.GetString(listKey);
    std::vector<std::int32_t> listed = ParseIds(listText, listKey, &dropped, &unreadable);
    if (unreadable) {
        // The rows are intact; only their list is lost. Dropping them would orphan them for good
        // (the next add writes a list without them), so the list is made again from the rows.
        listed = StoredRowIds(user, type);
        const std::string aside = DataKey::Aside(listKey);
        store.SetString(aside, listText);
        LogUtils::E("unreadable id list " + listKey + " kept as " + aside + "; rebuilt from the rows in the store (" +
                    std::to_string(listed.size()) + " found)");
    }
    if (dropped > 0) LogUtils::E("id list " + listKey + " held entries that are not ids; they are left out");

    std::vector<std::int32_t> kept;
    kept.reserve(listed.size());
    std::optional<std::int32_t> highest;
    for (const std::int32_t id : listed) {
        const std::string rowKey = DataKey::Row(user, type, id);
        const std::string text = store.GetString(rowKey);
        Json row;
        if (!RecordJson::ParseObject(text, row)) {
            LogUtils::E((text.empty() ? "missing row " : "unreadable row ") + rowKey + ", left out of " + listKey);
            ++dropped;
            // An unreadable text stays under its key; no new row may take that id and overwrite it.
            if (!text.empty()) highest = std::max(highest.value_or(id), id);
            continue;
        }
        // The row lives under the id it is listed with; that id is the one it keeps.
        if (ConvertUtils::GetDictInt("id", row) != id) LogUtils::E("row " + rowKey + " names another id; its key wins");
        append(row, id);
        kept.push_back(id);
        highest = std::max(highest.value_or(id), id);
    }
    // Only a repair writes here; a sound list is left as it was.
    if (dropped > 0 || unreadable) store.SetString(listKey, IdsText(kept));

    if (!highest) return;
    const std::string sequenceKey = DataKey::Sequence(user, type);
    const std::int64_t advanced = static_cast<std::int64_t>(store.GetInt(sequenceKey, 0)) + static_cast<std::int64_t>(kept.size());
    store.SetInt(sequenceKey, static_cast<std::int32_t>(std::min<std::int64_t>(
                                  std::max<std::int64_t>(advanced, *highest), std::numeric_limits<std::int32_t>::max())));
}

void DataListStore::AddRow(const BaseListData& row, std::int32_t userIdentify) {
    auto& store = engine::MainStore();
    engine::StoreTransaction tx(store);  // the row and its listing: both or neither
    const std::string_view type = row.TypeName();
    store.SetString(DataKey::Row(userIdentify, type, row.id), RecordJson::Dump(row.ToJson()));
    const std::string listKey = DataKey::List(userIdentify, type);
    std::vector<std::int32_t> ids = ParseIds(store.GetString(listKey), listKey, nullptr);
    if (std::find(ids.begin(), ids.end(), row.id) == ids.end()) ids.push_back(row.id);
    store.SetString(listKey, IdsText(ids));
    DataNotification::Inst().SendDataChange(type);
}

void DataListStore::RemoveRow(std::string_view type, std::int32_t id) {
    auto& store = engine::MainStore();
    engine::StoreTransaction tx(store);
    const std::int32_t user = Data::userIdentify;
    store.DeleteKey(DataKey::Row(user, type, id));
    const std::string listKey = DataKey::List(user, type);
    if (!store.HasKey(listKey)) return;
    std::vector<std::int32_t> ids = ParseIds(store.GetString(listKey), listKey, nullptr);
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
    store.SetString(listKey, IdsText(ids));
    DataNotification::Inst().SendDataChange(type);
}

void DataListStore::ClearRows(std::string_view type) {
    auto& store = engine::MainStore();
    engine::StoreTransaction tx(store);
    const std::int32_t user = Data::userIdentify;
    const std::string listKey = DataKey::List(user, type);
    if (!store.HasKey(listKey)) return;
    for (const std::int32_t id : ParseIds(store.GetString(listKey), listKey, nullptr))
        store.DeleteKey(DataKey::Row(user, type, id));
    store.DeleteKey(listKey);
    store.DeleteKey(DataKey::Sequence(user, type));
    DataNotification::Inst().SendDataChange(type);
}

std::vector<std::pair<std::int32_t, Json>> DataListStore::Read(std::string_view type) {
    auto& store = engine::MainStore();
    const std::int32_t user = Data::userIdentify;
    const std::string listKey = DataKey::List(user, type);
    std::vector<std::pair<std::int32_t, Json>> rows;
    for (const std::int32_t id : ParseIds(store.GetString(listKey), listKey, nullptr)) {
        Json row;
        if (RecordJson::ParseObject(store.GetString(DataKey::Row(user, type, id)), row)) rows.emplace_back(id, std::move(row));
    }
    return rows;
}

std::int32_t DataListStore::CurrentAccount() { return Data::userIdentify; }
