#pragma once
// The one field list of a configuration record: (member name in the table, pointer to member)
// in declaration order. The record is read from it, and its numbered fields ("drop3",
// "efficiency2") are reached by name through it.
//
//   Key     a text only the base table gives (ids)
//   Text    a text a language overlay may replace
//   Number  an integer or float, from the base table only
//
// A record's list is a constexpr tuple in its .cpp:
//   constexpr auto kFields = std::tuple{field::Key("id", &Hero::id), field::Text("name", &Hero::name), ...};
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/base/ConvertUtils.h"
#include "game/config/BaseConfig.h"

namespace config {

namespace field {

template <typename R, typename V>
struct Field {
    std::string_view name;
    V R::*member;
    bool translated;  // texts: the overlay's text wins over the base's
};

template <typename R>
constexpr Field<R, std::string> Key(std::string_view name, std::string R::*member) {
    return {name, member, false};
}
template <typename R>
constexpr Field<R, std::string> Text(std::string_view name, std::string R::*member) {
    return {name, member, true};
}
template <typename R, typename V>
    requires std::is_same_v<V, std::int32_t> || std::is_same_v<V, float>
constexpr Field<R, V> Number(std::string_view name, V R::*member) {
    return {name, member, false};
}

}  // namespace field

// Sets every field of `record` from `base` and `overlay` (either may be null); a missing or
// unreadable member gives empty text or 0.
template <typename R, typename... F>
void ReadFields(R& record, const std::tuple<F...>& fields, const BaseConfig::Json* base,
                const BaseConfig::Json* overlay) {
    auto read = [&](const auto& f) {
        auto& value = record.*f.member;
        using V = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::string>) {
            value = f.translated ? ConvertUtils::GetDictStringNotNullI18N(f.name, base, overlay)
                                 : ConvertUtils::GetDictStringNotNull(f.name, base);
        } else if constexpr (std::is_same_v<V, float>) {
            value = ConvertUtils::GetDictFloatNotNull(f.name, base);
        } else {
            value = ConvertUtils::GetDictIntNotNull(f.name, base);
        }
    };
    std::apply([&](const auto&... f) { (read(f), ...); }, fields);
}

inline std::string ComposeField(std::string_view stem, int index) { return std::string(stem) + std::to_string(index); }

// The value of the field of type V called `name`, or `fallback` when there is none.
template <typename V, typename R, typename... F>
const V& NamedField(const R& record, const std::tuple<F...>& fields, std::string_view name, const V& fallback) {
    const V* found = nullptr;
    auto match = [&](const auto& f) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*f.member)>, V>) {
            if (found == nullptr && f.name == name) found = &(record.*f.member);
        }
    };
    std::apply([&](const auto&... f) { (match(f), ...); }, fields);
    return found != nullptr ? *found : fallback;
}

}  // namespace config
