#pragma once
// A persisted list of rows of type T: the rows in memory, in the order of the account's id list
// in the store. The id list and the row texts are the truth; this is their image, and every
// change is written at once. Rows are shared: callers keep and change them, then Save() them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/ConvertUtils.h"
#include "game/base/LogUtils.h"
#include "game/data/DataListStore.h"
#include "game/data/RecordRepair.h"

template <typename T>
class DataList {
public:
    using Row = std::shared_ptr<T>;

    DataList() = default;

    // The list of the current account, loaded from the store.
    static DataList GetList() {
        DataList list;
        DataListStore::Load(T::Type, [&list](const BaseListData::Json& json, std::int32_t id, BaseListData::Json& kept) {
            // Load takes the id this row would take when built, for all rows in one write.
            auto row = std::make_shared<T>(BaseListData::Unnumbered{});
            std::string repaired = row->FromJson(json);
            // The row lives under the id it is listed with; that id is the one it keeps.
            if (row->id != id || repaired.starts_with("id ")) {
                if (repaired.starts_with("id ")) {
                    const auto next = repaired.find(", ");
                    repaired = next == std::string::npos ? std::string() : repaired.substr(next + 2);
                }
                const BaseListData::Json* stored = ConvertUtils::Member(json, "id");
                repaired = "id " + (stored ? RecordJson::Dump(*stored) : std::string("missing")) + " -> " +
                           std::to_string(id) + " (its key)" + (repaired.empty() ? "" : ", ") + repaired;
            }
            row->id = id;
            const std::string ranged = RecordRepair::IntoRange(*row);
            if (!ranged.empty()) repaired += (repaired.empty() ? "" : "; ") + ranged;
            if (!repaired.empty()) kept = row->ToJson();
            list._list.push_back(std::move(row));
            return repaired;
        });
        return list;
    }

    // Back to what the store holds, writing nothing. A row still listed stays the same object
    // (whoever holds it sees the stored values), a row the store does not list leaves, a
    // listed row that memory lost comes back.
    void Reload() {
        std::vector<Row> rows;
        for (auto& [id, json] : DataListStore::Read(T::Type)) {
            const std::int32_t rowId = id;
            auto it = std::find_if(_list.begin(), _list.end(), [&](const Row& r) { return r->id == rowId; });
            // A fresh row read from the text and written over the kept one: fields the text
            // lacks go back to their defaults too.
            T fresh{BaseListData::Unnumbered{}};
            fresh.FromJson(json);
            Row row = it != _list.end() ? *it : std::make_shared<T>(BaseListData::Unnumbered{});
            row->FromJson(fresh.ToJson());
            row->id = rowId;
            rows.push_back(std::move(row));
        }
        _list = std::move(rows);
    }

    int count() const { return static_cast<int>(_list.size()); }

    // Adds `t` for the current account: writes its text, lists its id unless listed already,
    // and sends the data change. In memory a row of the same id gives way to `t`, so the list
    // never shows one row twice.
    T& Add(Row t) { return Add(std::move(t), DataListStore::CurrentAccount()); }
    // The same for the given account number.
    T& Add(Row t, std::int32_t userIdentify) {
        if (!t) {
            LogUtils::E(std::string("DataList<") + std::string(T::Type) + ">.Add of no row");
            return Placeholder();
        }
        T& row = *t;
        auto same = std::find_if(_list.begin(), _list.end(), [&](const Row& r) { return r->id == row.id; });
        if (same != _list.end()) {
            *same = std::move(t);
        } else {
            _list.push_back(std::move(t));
        }
        DataListStore::AddRow(row, userIdentify);
        return row;
    }

    // Removes `t` from memory, deletes its text and its id from the id list. A row that is not
    // in memory is still deleted from the store.
    void Remove(const T& t) {
        const std::int32_t id = t.id;
        Row keep;  // `t` may be the row we drop: it lives until we are done
        auto it = std::find_if(_list.begin(), _list.end(), [&](const Row& r) { return r.get() == &t; });
        if (it == _list.end())
            it = std::find_if(_list.begin(), _list.end(), [&](const Row& r) { return r->id == id; });
        if (it != _list.end()) {
            keep = *it;
            _list.erase(it);
        }
        DataListStore::RemoveRow(T::Type, id);
    }

    // Removes every row from memory and the store, and starts the ids again at 1.
    void Clear() {
        _list.clear();
        DataListStore::ClearRows(T::Type);
    }

    // The first row of that id, or null.
    T* Find(std::int32_t id) const {
        for (const auto& row : _list) {
            if (row->id == id) return row.get();
        }
        return nullptr;
    }

    // The row at `index`, clamped: past the end gives the last row, below 0 the first. Callers
    // check count() first; an empty list answers with a stand-in row that is never stored.
    T& operator[](long long index) {
        if (_list.empty()) {
            LogUtils::E(std::string("DataList<") + std::string(T::Type) + "> indexed while empty");
            return Placeholder();
        }
        const auto last = static_cast<long long>(_list.size()) - 1;
        return *_list[static_cast<std::size_t>(std::clamp(index, 0LL, last))];
    }
    const T& operator[](long long index) const { return const_cast<DataList&>(*this)[index]; }

    const std::vector<Row>& list() const { return _list; }
    typename std::vector<Row>::const_iterator begin() const { return _list.begin(); }
    typename std::vector<Row>::const_iterator end() const { return _list.end(); }

private:
    T& Placeholder() const {
        if (!_placeholder) _placeholder = std::make_unique<T>(BaseListData::Unnumbered{});
        return *_placeholder;
    }

    std::vector<Row> _list;
    mutable std::unique_ptr<T> _placeholder;
};
