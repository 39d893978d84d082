/*
 * Saves, loads and looks up the best stars per stage. The map has its own pair of write and read
 * functions, which the field table plugs into the shared record code. A false from the reader puts
 * the member into the text FromJson returns.
 */
#include "game/data/LessonStar.h"

#include <tuple>

#include "game/base/ConvertUtils.h"
#include "game/data/RecordFields.h"

namespace data {

namespace {

LessonStar::Json StarsJson(const LessonStar::Stars& stars) {
    LessonStar::Json json = LessonStar::Json::object();
    for (const auto& [lesson, n] : stars) json[lesson] = n;
    return json;
}

// A damaged entry (not a whole number) is left out; the others are kept.
bool ReadStars(const LessonStar::Json& json, std::string_view key, LessonStar::Stars& stars) {
    const LessonStar::Json* member = ConvertUtils::Member(json, key);
    if (member == nullptr || member->is_null()) return true;
    if (!member->is_object()) return false;
    // Cleared only once the member is known to be an object, so an absent, null or misshapen one
    // leaves the current stars alone.
    stars.clear();
    bool whole = true;
    for (const auto& entry : member->items()) {
        if (const auto n = ConvertUtils::GetDictInt(entry.key(), *member))
            stars[entry.key()] = *n;
        else
            whole = false;
    }
    return whole;
}

constexpr auto kFields = std::tuple{
    field::Field<LessonStar, LessonStar::Stars>{"stars", &LessonStar::stars, &StarsJson, &ReadStars},
};

}  // namespace

std::int32_t LessonStar::Best(const std::string& lessonId) const {
    const auto it = stars.find(lessonId);
    // find adds no entry for an unknown stage, so asking never changes what is saved.
    return it == stars.end() ? 0 : it->second;
}

LessonStar::Json LessonStar::ToJson() const { return FieldsToJson(*this, kFields); }

std::string LessonStar::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
