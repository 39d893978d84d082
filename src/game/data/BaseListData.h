#pragma once
// Base of the rows of which an account has many (Hero, EquipItem, MarketItem, UserThingItem).
// A row is one JSON text under "data{account}:{type}:{id}"; which rows an account has is the
// id list that DataList keeps. Rows are objects with an identity: they are shared, not copied.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/RecordJson.h"

class BaseListData {
public:
    using Json = RecordJson::Json;
    // Builds a row that takes no id and touches no store (a stand-in that is never saved).
    struct Unnumbered {};

    virtual ~BaseListData() = default;
    BaseListData(const BaseListData&) = delete;
    BaseListData& operator=(const BaseListData&) = delete;

    std::int32_t id = 0;

    // The type name without namespace: the type part of the keys and the notification's name.
    virtual std::string_view TypeName() const = 0;
    // Every property by name, `id` first; reading sets what is there and readable.
    virtual Json ToJson() const = 0;
    // Reading gives the members that were there but not taken as stored (unreadable, or
    // saturated) as "name=stored, ...", empty when every member was taken.
    virtual std::string FromJson(const Json& json) = 0;

    // Writes the row under its id for the current account, then sends the data change of its
    // type. The id list is not touched: a row that was never added is not loaded again.
    void Save() const;

    // Hands out the next id of `type` for the current account: the stored sequence plus one,
    // written back at once.
    static std::int32_t NextId(std::string_view type);

protected:
    // Every row takes the next id of its type when it is built, also one that is loaded or
    // never added, so ids of a type and account are unique and increasing.
    explicit BaseListData(std::string_view type) : id(NextId(type)) {}
    explicit BaseListData(Unnumbered) {}
};
