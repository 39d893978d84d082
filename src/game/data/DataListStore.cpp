#include "game/data/DataListStore.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "engine/store/PrefStore.h"
#include "game/base/ConvertUtils.h"
#include "game/base/LogUtils.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataNotification.h"
#include "game/data/RecordRanges.h"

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

bool IsRowId(std::int32_t id) { return id >= 1 && id <= data::kMaxRowId; }

}  // namespace

// The list text of `key` and the ids it holds. An entry that is not a 32-bit integer is counted
// in `junk`; a text that is not an array, or an entry stored as no text at all, is `unreadable`.
DataListStore::ListRead DataListStore::ReadList(const std::string& key) {
    ListRead list;
    const auto stored = engine::MainStore().Get(key);
    if (!stored) {
        // Absent is an empty list; a blob or a null under the key is no list we can read.
        list.unreadable = engine::MainStore().HasKey(key);
        return list;
    }
    if (const auto* n = std::get_if<std::int64_t>(&*stored)) {
        list.text = std::to_string(*n);
        list.unreadable = true;
        return list;
    }
    list.text = std::get<std::string>(*stored);
    list.ids = ParseIds(list.text, key, &list.junk, &list.unreadable);
    return list;
}

// A list that cannot be read, or holds entries that name no row (junk, repeats, ids without a
// row), is made again from the rows present, in id order: a list that only parses is not
// trusted to be whole. One line says how many entries went and how many rows came back.
bool DataListStore::RebuildIfUnsound(std::int32_t user, std::string_view type, const std::string& listKey,
                                     const ListRead& list, std::vector<std::int32_t>& ids) {
    const std::vector<std::int32_t> present = StoredRowIds(user, type);
    std::vector<std::int32_t> listed = list.ids;
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    std::vector<std::int32_t> named;  // listed ids that have a row
    std::set_intersection(listed.begin(), listed.end(), present.begin(), present.end(), std::back_inserter(named));
    const std::size_t entries = list.ids.size() + list.junk;
    const std::size_t dropped = entries - named.size();
    if (!list.unreadable && dropped == 0) return false;

    auto& store = engine::MainStore();
    const std::size_t relisted = present.size() - named.size();
    std::string kept = "the old entry is a blob or null, no text to keep";
    if (!list.text.empty()) {
        const std::string aside = DataKey::Aside(listKey);
        store.SetString(aside, list.text);
        kept = "the old list is kept as " + aside;
    }
    const std::string what = list.unreadable ? "unreadable id list " + listKey
                                             : "id list " + listKey + " held " + std::to_string(dropped) +
                                                   " of " + std::to_string(entries) +
                                                   " entries that name no row (not ids, repeats or ids without a row)";
    LogUtils::E(what + "; rebuilt from the " + std::to_string(present.size()) + " rows in the store in id order (" +
                std::to_string(relisted) + " relisted); " + kept);
    ids = present;
    return true;
}

// Builds one row; a row repaired on the way (a field unreadable, saturated or out of range) is
// saved so, with its stored text kept aside and one line.
void DataListStore::LoadRow(const std::string& rowKey, const std::string& text, const Json& row, std::int32_t id,
                            const Append& append) {
    Json kept;
    const std::string repaired = append(row, id, kept);
    if (repaired.empty()) return;
    auto& store = engine::MainStore();
    const std::string aside = DataKey::Aside(rowKey);
    store.SetString(aside, text);
    store.SetString(rowKey, RecordJson::Dump(kept));
    LogUtils::E("row " + rowKey + " repaired (" + repaired + "); the stored text is kept as " + aside);
}

// Every row built advances the sequence as a new row would (in one write), and the sequence is
// raised to the highest id loaded, so a new row never takes the id of a stored one. Gives the
// sequence written (or the stored one when there were no rows).
std::int32_t DataListStore::AdvanceSequence(std::int32_t user, std::string_view type,
                                            std::optional<std::int32_t> highest, std::size_t rows) {
    auto& store = engine::MainStore();
    const std::string sequenceKey = DataKey::Sequence(user, type);
    std::int32_t stored = store.GetInt(sequenceKey, 0);
    if (stored < 0 || stored > data::kMaxRowId) {
        // The next id would be out of range (2147483647 wraps to -2147483648): the sequence
        // goes back to the highest id present, which it never falls below anyway.
        const std::string aside = DataKey::Aside(sequenceKey);
        store.SetString(aside, std::to_string(stored));
        LogUtils::E("sequence " + sequenceKey + " held " + std::to_string(stored) + ", out of range; set to " +
                    std::to_string(highest.value_or(0)) + ", the old value kept as " + aside);
        stored = highest.value_or(0);
        store.SetInt(sequenceKey, stored);
    }
    if (!highest) return stored;
    const std::int64_t advanced = static_cast<std::int64_t>(stored) + static_cast<std::int64_t>(rows);
    const auto next = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(advanced, *highest), std::numeric_limits<std::int32_t>::max()));
    store.SetInt(sequenceKey, next);
    return next;
}

// A readable row under an id no sequence can follow (0, negative, or past the top the ids may
// reach) would hand out wrapped ids after it. It takes the next free id instead, so the record
// stays in play; its old text is kept aside and one line names both ids. Gives how many rows
// were renumbered; the new ids join `kept`.
std::size_t DataListStore::Renumber(std::int32_t user, std::string_view type, const std::vector<std::int32_t>& ids,
                                    std::int32_t sequence, const Append& append, std::vector<std::int32_t>& kept) {
    auto& store = engine::MainStore();
    std::size_t done = 0;
    std::int32_t next = std::max(sequence, 0);
    for (const std::int32_t id : ids) {
        const std::string rowKey = DataKey::Row(user, type, id);
        const std::string text = store.GetString(rowKey);
        const std::string aside = DataKey::Aside(rowKey);
        store.SetString(aside, text);
        store.DeleteKey(rowKey);
        if (next >= data::kMaxRowId) {
            LogUtils::E("row " + rowKey + " has an id out of range and no free id is left; kept as " + aside +
                        " and left out");
            continue;
        }
        ++next;
        Json row;
        RecordJson::ParseObject(text, row);
        Json repaired;
        std::string fixed = append(row, next, repaired);
        // The new id is the line's news; what else was repaired follows it.
        if (const auto end = fixed.find(" (its key)"); fixed.starts_with("id ") && end != std::string::npos)
            fixed.erase(0, std::min(fixed.size(), end + std::string_view(" (its key)").size() + 2));
        const std::string newKey = DataKey::Row(user, type, next);
        store.SetString(newKey, RecordJson::Dump(repaired));
        kept.push_back(next);
        ++done;
        LogUtils::E("row " + rowKey + " has an id out of range; it is row " + newKey + " now" +
                    (fixed.empty() ? "" : " (" + fixed + ")") + "; the stored text is kept as " + aside);
    }
    if (done > 0) store.SetInt(DataKey::Sequence(user, type), next);
    return done;
}

void DataListStore::Load(std::string_view type, const Append& append) {
    auto& store = engine::MainStore();
    const std::int32_t user = Data::userIdentify;
    const std::string listKey = DataKey::List(user, type);
    const ListRead list = ReadList(listKey);
    std::vector<std::int32_t> ids = list.ids;
    const bool rebuilt = RebuildIfUnsound(user, type, listKey, list, ids);

    std::vector<std::int32_t> kept;
    kept.reserve(ids.size());
    std::vector<std::int32_t> outOfRange;
    std::optional<std::int32_t> highest;
    std::size_t left = 0;
    for (const std::int32_t id : ids) {
        const std::string rowKey = DataKey::Row(user, type, id);
        const auto stored = store.Get(rowKey);
        const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
        Json row;
        if (text == nullptr || !RecordJson::ParseObject(*text, row)) {
            const bool there = text != nullptr ? !text->empty() : store.HasKey(rowKey);
            LogUtils::E((there ? "unreadable row " : "missing row ") + rowKey + ", left out of " + listKey);
            ++left;
            // An unreadable entry stays under its key; no new row may take that id and overwrite it.
            // (One under an id out of range is never reached by the sequence, and must not raise it.)
            if (there && IsRowId(id)) highest = std::max(highest.value_or(id), id);
            continue;
        }
        if (!IsRowId(id)) {
            outOfRange.push_back(id);
            continue;
        }
        LoadRow(rowKey, *text, row, id, append);
        kept.push_back(id);
        highest = std::max(highest.value_or(id), id);
    }
    const std::int32_t sequence = AdvanceSequence(user, type, highest, kept.size());
    const std::size_t renumbered = Renumber(user, type, outOfRange, sequence, append, kept);
    // Only a repair writes here; a sound list is left as it was.
    if (rebuilt || left > 0 || renumbered > 0 || outOfRange.size() > 0) store.SetString(listKey, IdsText(kept));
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
