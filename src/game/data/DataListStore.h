#pragma once
// The store side of DataList, kept out of the template: the id list "data{account}:{type}:list"
// and the row texts it names.
#include <cstdint>
#include <functional>
#include <utility>
#include <string_view>
#include <vector>

#include "game/data/BaseListData.h"

class DataListStore {
public:
    using Json = BaseListData::Json;
    // Builds the row of `id` from its JSON object, without taking an id, and keeps it.
    using Append = std::function<void(const Json& row, std::int32_t id)>;

    // Calls `append` for every listed id of `type` of the current account, in list order. A
    // listed id whose text is missing or not a JSON object, or an entry that is not an id, is
    // skipped, logged by key, and the id list is written back without it. A list text that is
    // not an array at all is kept aside (DataKey::Aside) and the list is rebuilt from the row
    // keys present in the store, in id order, so no intact row is lost. Every row built
    // advances the sequence as a new row would (in one write), and the sequence is raised to
    // the highest id loaded, so a new row never takes the id of a stored one.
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
};
