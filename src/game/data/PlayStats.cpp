/*
 * Saves and loads the lifetime totals and claimed ids, and looks up single totals. The map and the
 * set bring their own write and read functions, while the two times use the plain number entry.
 * Both custom readers keep the good entries and return false if one was dropped, so FromJson
 * reports the member.
 */
#include "game/data/PlayStats.h"

#include <tuple>

#include "game/base/ConvertUtils.h"
#include "game/data/RecordFields.h"

namespace data {

namespace {

PlayStats::Json TotalsJson(const PlayStats::Totals& totals) {
    PlayStats::Json json = PlayStats::Json::object();
    for (const auto& [name, n] : totals) json[name] = n;
    return json;
}

// A damaged entry (not a whole number) is left out; the others are kept.
bool ReadTotals(const PlayStats::Json& json, std::string_view key, PlayStats::Totals& totals) {
    const PlayStats::Json* member = ConvertUtils::Member(json, key);
    if (member == nullptr || member->is_null()) return true;
    if (!member->is_object()) return false;
    totals.clear();
    bool whole = true;
    for (const auto& entry : member->items()) {
        std::int64_t n = 0;
        // Read also returns false for a saturated value, so a total of 2^63 or more is dropped
        // here, not capped. Decimal text such as "12" is taken as 12.
        if (RecordJson::Read(*member, entry.key(), n))
            totals[entry.key()] = n;
        else
            whole = false;
    }
    return whole;
}

PlayStats::Json ClaimedJson(const PlayStats::Claimed& claimed) {
    PlayStats::Json json = PlayStats::Json::array();
    // The set is sorted, so equal sets give the same text whatever the order of claiming.
    for (const auto& id : claimed) json.push_back(id);
    return json;
}

bool ReadClaimed(const PlayStats::Json& json, std::string_view key, PlayStats::Claimed& claimed) {
    const PlayStats::Json* member = ConvertUtils::Member(json, key);
    if (member == nullptr || member->is_null()) return true;
    if (!member->is_array()) return false;
    // An absent, null or non-array member returns before this, leaving the current ids in place.
    claimed.clear();
    bool whole = true;
    for (const auto& id : *member) {
        if (id.is_string())
            claimed.insert(id.get<std::string>());
        else
            whole = false;
    }
    return whole;
}

constexpr auto kFields = std::tuple{
    field::Field<PlayStats, PlayStats::Totals>{"totals", &PlayStats::totals, &TotalsJson, &ReadTotals},
    field::Field<PlayStats, PlayStats::Claimed>{"claimed", &PlayStats::claimed, &ClaimedJson, &ReadClaimed},
    field::Number("lastDay", &PlayStats::lastDay),
    field::Number("lastStart", &PlayStats::lastStart),
};

}  // namespace

std::int64_t PlayStats::Total(const std::string& name) const {
    const auto it = totals.find(name);
    return it == totals.end() ? 0 : it->second;
}

PlayStats::Json PlayStats::ToJson() const { return FieldsToJson(*this, kFields); }

std::string PlayStats::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
