#pragma once
// The store side of DataList, kept out of the template: the id list "data{account}:{type}:list"
// and the row texts it names.
#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "game/data/BaseListData.h"

class DataListStore {
public:
    using Json = BaseListData::Json;
    // Builds the row of `id` from its JSON object, without taking an id, and keeps it. Gives
    // what it could not take as stored or brought into range (empty when nothing), and then
    // the row as kept in `kept`.
    using Append = std::function<std::string(const Json& row, std::int32_t id, Json& kept)>;

    // Calls `append` for every listed id of `type` of the current account, in list order. A
    // list that cannot be read, or that holds entries naming no row (not ids, repeats, ids
    // without a row), is kept aside (DataKey::Aside) and made again from the row keys present
    // in the store, in id order, with one line for the whole list, so no intact row is lost.
    // A listed row whose text is not a JSON object is skipped and logged by key; its text
    // stays. A row repaired while built is saved so, its old text kept aside, one line each. A
    // row under an id no sequence can follow takes the next free id. Every row built advances
    // the sequence as a new row would (in one write), and the sequence is raised to the highest
    // id loaded, so a new row never takes the id of a stored one. Only a repair writes the list.
    static void Load(std::string_view type, const Append& append);

    // Writes `row` under its id for `userIdentify`, appends the id to that account's list
    // unless listed already, and sends the data change of the row's type.
    static void AddRow(const BaseListData& row, std::int32_t userIdentify);
    // Deletes the row's text and its first listed occurrence for the current account; sends
    // the data change unless there was no id list.
    static void RemoveRow(std::string_view type, std::int32_t id);
    // Deletes every listed row, the id list and the sequence of the current account; sends the
    // data change unless there was no id list.
    static void ClearRows(std::string_view type);

    // The rows of `type` of the current account as the store holds them, in list order, read
    // only: no repair, no sequence, no data change. Listed ids without a readable row are left
    // out (a load would drop them too). What a refused commit rolls memory back to.
    static std::vector<std::pair<std::int32_t, Json>> Read(std::string_view type);

    // Data::userIdentify, for the template that cannot include Data.
    static std::int32_t CurrentAccount();

private:
    // The steps of Load, each on its own.
    struct ListRead {
        std::string text;  // the stored text ("" for none, or for a blob or null)
        std::vector<std::int32_t> ids;  // the entries that are ids, in list order
        std::size_t junk = 0;  // entries that are not ids
        bool unreadable = false;  // not a JSON array, or not a text at all
    };
    static ListRead ReadList(const std::string& key);
    static bool RebuildIfUnsound(std::int32_t user, std::string_view type, const std::string& listKey,
                                 const ListRead& list, std::vector<std::int32_t>& ids);
    static void LoadRow(const std::string& rowKey, const std::string& text, const Json& row, std::int32_t id,
                        const Append& append);
    static std::int32_t AdvanceSequence(std::int32_t user, std::string_view type, std::optional<std::int32_t> highest,
                                        std::size_t rows);
    static std::size_t Renumber(std::int32_t user, std::string_view type, const std::vector<std::int32_t>& ids,
                                std::int32_t sequence, const Append& append, std::vector<std::int32_t>& kept);
};
