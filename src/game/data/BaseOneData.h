#pragma once
// Base of the records of which an account has exactly one (User, MarketInfo). A record is one
// JSON text under "data{account}:{type}"; every save announces the type name through
// DataNotification so that open views refresh.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/RecordJson.h"
#include "game/data/RecordRepair.h"

class BaseOneData {
public:
    using Json = RecordJson::Json;

    virtual ~BaseOneData() = default;

    // The type name without namespace: the type part of the key and the notification's name.
    virtual std::string_view TypeName() const = 0;
    // Every property by name; reading sets what is there and readable, ignores the rest.
    virtual Json ToJson() const = 0;
    // Reading gives the members that were there but not taken as stored (unreadable, or
    // saturated) as "name=stored, ...", empty when every member was taken.
    virtual std::string FromJson(const Json& json) = 0;

    // Writes the record for the current account, then sends the data change of its type.
    void Save() const;
    // The same for the given account number.
    void Save(std::int32_t userIdentify) const;

    // Fills `record` from the store and says whether there was a readable record; writes
    // nothing.
    static bool Read(BaseOneData& record);
    // The same for the given account number: another account's record, read without loading it.
    static bool Read(BaseOneData& record, std::int32_t userIdentify);

    // Record T of the current account. A missing record, or one whose text is not a JSON object,
    // gives a new default T, saved at once. A record with fields that could not be taken as
    // stored, or out of the ranges the game computes with, is repaired (RecordRepair) and saved
    // so. Every repair of a stored entry says one line and keeps the stored text aside.
    template <typename T>
    static T GetOne() {
        T record;
        Load(record, [](BaseOneData& r) { return RecordRepair::IntoRange(static_cast<T&>(r)); });
        return record;
    }

protected:
    BaseOneData() = default;
    BaseOneData(const BaseOneData&) = default;
    BaseOneData& operator=(const BaseOneData&) = default;

private:
    // Fills `record` from the store, or saves it as it is when there is nothing readable.
    static void Load(BaseOneData& record, std::string (*intoRange)(BaseOneData& record));
};
