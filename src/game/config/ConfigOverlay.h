#pragma once
// An index of a language overlay's members, so that laying an overlay over a table of n rows
// takes n lookups instead of n walks over the overlay.
#include <string_view>
#include <unordered_map>

#include "game/config/BaseConfig.h"

class ConfigOverlay {
public:
    using Json = BaseConfig::Json;

    explicit ConfigOverlay(const Json* overlay) {
        if (overlay == nullptr || !overlay->is_object()) return;
        const auto& members = overlay->get_ref<const Json::object_t&>();
        members_.reserve(members.size());
        for (const auto& [name, value] : members) members_.emplace(name, &value);
    }

    // The overlay member `key`, or null.
    const Json* Find(std::string_view key) const {
        auto it = members_.find(key);
        return it == members_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, const Json*> members_;
};
