#pragma once
// One record per key, kept in the order of the keys in the file (some rules walk a table in that
// order). A missing key gives the default record, which is not added to the table.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/ConfigOverlay.h"

template <typename T>
class ConfigHash {
public:
    using Json = BaseConfig::Json;

    ConfigHash() = default;
    // `base` must be a JSON object, else the table is empty; the member of the same key in
    // `overlay` lays its texts over the record.
    ConfigHash(const Json* base, const Json* overlay) {
        if (base == nullptr || !base->is_object()) return;
        const ConfigOverlay texts(overlay);
        const auto& members = base->get_ref<const Json::object_t&>();
        keys_.reserve(members.size());
        values_.reserve(members.size());
        index_.reserve(members.size());
        for (const auto& [key, value] : members) {
            if (index_.contains(key)) continue;  // the parser keeps one member per name already
            index_.emplace(key, values_.size());
            keys_.push_back(key);
            values_.emplace_back(&value, texts.Find(key));
        }
    }

    // The record of `key`, or the default record.
    const T& operator[](std::string_view key) const {
        const T* found = Find(key);
        return found != nullptr ? *found : Default();
    }
    // The record of `key`, or null.
    const T* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &values_[it->second];
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<T>& Values() const { return values_; }
    std::size_t Count() const { return values_.size(); }

    static const T& Default() {
        static const T record;
        return record;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<std::string> keys_;
    std::vector<T> values_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};
