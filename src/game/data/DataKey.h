#pragma once
// Keys of the player's records in the preference store. Numbers are plain decimal, so account
// 1234, type "Hero", row 15 is "data1234:Hero:15".
#include <cstdint>
#include <string>
#include <string_view>

class DataKey {
public:
    // "data{0}:{1}": the single record of a type.
    static std::string One(std::int32_t userIdentify, std::string_view type);
    // "data{0}:{1}:list": the JSON array of the row ids of a type, in the order they were added.
    static std::string List(std::int32_t userIdentify, std::string_view type);
    // "data{0}:{1}:{2}": one row.
    static std::string Row(std::int32_t userIdentify, std::string_view type, std::int32_t id);
    // "data{0}:{1}:sequence": the integer last handed out as a row id of a type.
    static std::string Sequence(std::int32_t userIdentify, std::string_view type);

    // "current_user_name": the name the account screen stored.
    static constexpr std::string_view CurrentUserName = "current_user_name";
    // "user_name:" followed by a name: that name's account number as decimal text.
    static std::string UserName(std::string_view name);
    static constexpr std::string_view UserNamePrefix = "user_name:";

    // Where an unreadable text of `key` is kept when a repair replaces it: "broken:" followed by
    // the key, or, when that is taken by an earlier repair, "broken:{key}:2", ":3" and so on.
    // Nothing the game reads starts so, and every kept text is found by that one prefix.
    static std::string Aside(std::string_view key);
    static constexpr std::string_view AsidePrefix = "broken:";
};
