#pragma once
// A list of records per key, keys in file order. A missing key gives an empty list, which is
// not added to the table.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/config/BaseConfig.h"
#include "game/config/ConfigList.h"
#include "game/config/ConfigOverlay.h"

template <typename T>
class ConfigHashList {
public:
    using Json = BaseConfig::Json;

    ConfigHashList() = default;
    // `base` must be a JSON object of arrays, else the table is empty; element i of the overlay's
    // array of the same key lays its texts over record i.
    ConfigHashList(const Json* base, const Json* overlay) {
        if (base == nullptr || !base->is_object()) return;
        const ConfigOverlay texts(overlay);
        const auto& members = base->get_ref<const Json::object_t&>();
        keys_.reserve(members.size());
        lists_.reserve(members.size());
        index_.reserve(members.size());
        for (const auto& [key, value] : members) {
            if (index_.contains(key)) continue;
            index_.emplace(key, lists_.size());
            keys_.push_back(key);
            lists_.emplace_back(&value, texts.Find(key));
        }
    }

    // The list of `key`, or an empty list.
    const ConfigList<T>& operator[](std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? Empty() : lists_[it->second];
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<ConfigList<T>>& Values() const { return lists_; }
    std::size_t Count() const { return lists_.size(); }

    static const ConfigList<T>& Empty() {
        static const ConfigList<T> list;
        return list;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<std::string> keys_;
    std::vector<ConfigList<T>> lists_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};
