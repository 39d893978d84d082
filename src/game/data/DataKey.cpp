/*
 * Builds store keys by joining text onto one shared account-and-type prefix; only the search for a
 * free aside key looks into the store.
 */
#include "game/data/DataKey.h"

#include "engine/store/PrefStore.h"

namespace {
std::string Base(std::int32_t userIdentify, std::string_view type) {
    std::string key = "data";
    key += std::to_string(userIdentify);
    key += ':';
    key += type;
    return key;
}
}  // namespace

std::string DataKey::One(std::int32_t userIdentify, std::string_view type) { return Base(userIdentify, type); }

std::string DataKey::List(std::int32_t userIdentify, std::string_view type) {
    return Base(userIdentify, type) + ":list";
}

std::string DataKey::Row(std::int32_t userIdentify, std::string_view type, std::int32_t id) {
    return Base(userIdentify, type) + ":" + std::to_string(id);
}

std::string DataKey::Sequence(std::int32_t userIdentify, std::string_view type) {
    return Base(userIdentify, type) + ":sequence";
}

std::string DataKey::UserName(std::string_view name) {
    std::string key(UserNamePrefix);
    key += name;
    return key;
}

std::string DataKey::Aside(std::string_view key) {
    std::string first(AsidePrefix);
    first += key;
    // The first copy carries no number, so counting starts at 2: with "broken:k" and "broken:k:2"
    // taken, the result is "broken:k:3". Nothing is reserved here, so the caller must write under
    // the returned key before asking again.
    auto& store = engine::MainStore();
    if (!store.HasKey(first)) return first;
    for (int n = 2;; ++n) {
        std::string next = first + ":" + std::to_string(n);
        if (!store.HasKey(next)) return next;
    }
}
