#pragma once
// Records in file order. Positions are clamped into range, and an empty list gives the default
// record, so a lookup never fails.
#include <cstddef>
#include <vector>

#include "game/config/BaseConfig.h"

template <typename T>
class ConfigList {
public:
    using Json = BaseConfig::Json;

    ConfigList() = default;
    // `base` must be a JSON array, else the list is empty; element i of `overlay` (when it is an
    // array that long) lays its texts over record i.
    ConfigList(const Json* base, const Json* overlay) {
        if (base == nullptr || !base->is_array()) return;
        const Json* texts = overlay != nullptr && overlay->is_array() ? overlay : nullptr;
        values_.reserve(base->size());
        for (std::size_t i = 0; i < base->size(); ++i) {
            const Json* over = texts != nullptr && i < texts->size() ? &(*texts)[i] : nullptr;
            values_.emplace_back(&(*base)[i], over);
        }
    }

    // At or past the end: the last record; negative: the first; empty list: the default record.
    const T& operator[](long long index) const {
        if (values_.empty()) return Default();
        if (index < 0) return values_.front();
        if (static_cast<unsigned long long>(index) >= values_.size()) return values_.back();
        return values_[static_cast<std::size_t>(index)];
    }

    const std::vector<T>& Array() const { return values_; }
    std::size_t Count() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }
    typename std::vector<T>::const_iterator begin() const { return values_.begin(); }
    typename std::vector<T>::const_iterator end() const { return values_.end(); }

    static const T& Default() {
        static const T record;
        return record;
    }

private:
    std::vector<T> values_;
};
