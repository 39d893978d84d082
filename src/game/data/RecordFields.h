#pragma once
// The one field list of a player record: (member name in the stored JSON, pointer to member,
// how it is written and read), in the order the stored text has them. ToJson writes the list,
// FromJson reads it.
//
//   Number  an integer or a flag, written as it is, read strictly (out of range: unreadable)
//   Count   an int32 count, read saturated (RecordJson::ReadCount)
//   Text    a text, an empty one written as null
//   Enum    an enumeration, stored as its number
//   Field{} any other member, with its own write and read functions
//
// A record's list is a constexpr tuple in its .cpp:
//   constexpr auto kFields = std::tuple{field::Number("id", &Hero::id), field::Text("heroId", &Hero::heroId), ...};
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/data/RecordJson.h"

namespace data {

namespace field {

using Json = RecordJson::Json;

template <typename R, typename V>
struct Field {
    std::string_view name;
    V R::*member;
    Json (*write)(const V& value);
    // Sets `value` from the member `key` of `record` when it is there and readable. False when
    // the member is there but was not taken as stored (unreadable, or saturated).
    bool (*read)(const Json& record, std::string_view key, V& value);
};

template <typename R, typename V>
    requires std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t> || std::is_same_v<V, bool>
constexpr Field<R, V> Number(std::string_view name, V R::*member) {
    return {name, member, [](const V& v) { return Json(v); },
            [](const Json& j, std::string_view k, V& v) { return RecordJson::Read(j, k, v); }};
}
template <typename R>
constexpr Field<R, std::int32_t> Count(std::string_view name, std::int32_t R::*member) {
    return {name, member, [](const std::int32_t& v) { return Json(v); }, &RecordJson::ReadCount};
}
template <typename R>
constexpr Field<R, std::string> Text(std::string_view name, std::string R::*member) {
    return {name, member, &RecordJson::Text,
            [](const Json& j, std::string_view k, std::string& v) { return RecordJson::Read(j, k, v); }};
}
template <typename R, typename E>
    requires std::is_enum_v<E>
constexpr Field<R, E> Enum(std::string_view name, E R::*member) {
    using N = std::underlying_type_t<E>;
    return {name, member, [](const E& v) { return Json(static_cast<N>(v)); },
            [](const Json& j, std::string_view k, E& v) {
                auto n = static_cast<N>(v);
                const bool taken = RecordJson::Read(j, k, n);
                v = static_cast<E>(n);
                return taken;
            }};
}

}  // namespace field

// The record as its JSON object, every field of the list in its order.
template <typename R, typename... F>
RecordJson::Json FieldsToJson(const R& record, const std::tuple<F...>& fields) {
    RecordJson::Json json = RecordJson::Object(sizeof...(F));
    std::apply([&](const auto&... f) { ((json[std::string(f.name)] = f.write(record.*f.member)), ...); }, fields);
    return json;
}

// Sets every field of the list that `json` holds readably; the others keep their values. Gives
// the members that were there but not taken as stored, as "name stored -> kept", joined by ", "
// (empty when every member was taken): a load says them and keeps the stored text aside.
template <typename R, typename... F>
std::string FieldsFromJson(R& record, const std::tuple<F...>& fields, const RecordJson::Json& json) {
    std::string untaken;
    std::apply(
        [&](const auto&... f) {
            ((f.read(json, f.name, record.*f.member) ? void() : RecordJson::Note(untaken, json, f.name, f.write(record.*f.member))), ...);
        },
        fields);
    return untaken;
}

}  // namespace data
