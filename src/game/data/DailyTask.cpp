/*
 * Converts a DailyTask to JSON and back through one field table, kFields, and answers lookups in
 * its claimed and chests lists. The collection members have their own readers, which keep the good
 * entries, stop at kMaxEntries and return false when something stored was not taken.
 */
#include "game/data/DailyTask.h"

#include <algorithm>
#include <tuple>

#include "game/base/ConvertUtils.h"
#include "game/data/RecordFields.h"

namespace data {

namespace {

using Json = DailyTask::Json;

Json ProgressJson(const std::map<std::string, std::int32_t>& progress) {
    Json json = Json::object();
    for (const auto& [id, n] : progress) json[id] = n;
    return json;
}

// A damaged entry (not a whole number) is left out; the others are kept. Past kMaxEntries the
// rest is not read.
bool ReadProgress(const Json& json, std::string_view key, std::map<std::string, std::int32_t>& progress) {
    const Json* member = ConvertUtils::Member(json, key);
    // An absent or null member counts as taken and leaves the present value untouched.
    if (member == nullptr || member->is_null()) return true;
    // Returns before the clear, so a member of the wrong type also leaves the old value standing.
    if (!member->is_object()) return false;
    progress.clear();
    // Judged up front, because the break below does not itself mark the result as incomplete.
    bool whole = member->size() <= DailyTask::kMaxEntries;
    for (const auto& entry : member->items()) {
        // Counts kept entries, not visited ones: with one damaged entry among kMaxEntries + 1,
        // every good one is still kept, though the result is false.
        if (progress.size() >= DailyTask::kMaxEntries) break;
        if (const auto n = ConvertUtils::GetDictInt(entry.key(), *member))
            progress[entry.key()] = *n;
        else
            whole = false;
    }
    return whole;
}

Json IdsJson(const std::vector<std::string>& ids) { return Json(ids); }

bool ReadIds(const Json& json, std::string_view key, std::vector<std::string>& ids) {
    const Json* member = ConvertUtils::Member(json, key);
    if (member == nullptr || member->is_null()) return true;
    if (!member->is_array()) return false;
    ids.clear();
    bool whole = member->size() <= DailyTask::kMaxEntries;
    for (const auto& entry : *member) {
        if (ids.size() >= DailyTask::kMaxEntries) break;
        // The type test must come first, since get<std::string> throws on another type. A repeat
        // counts as not taken: ["a","b","a"] gives a, b and false.
        if (entry.is_string() && std::find(ids.begin(), ids.end(), entry.get<std::string>()) == ids.end())
            ids.push_back(entry.get<std::string>());
        else
            whole = false;
    }
    return whole;
}

Json NumbersJson(const std::vector<std::int32_t>& numbers) { return Json(numbers); }

bool ReadNumbers(const Json& json, std::string_view key, std::vector<std::int32_t>& numbers) {
    const Json* member = ConvertUtils::Member(json, key);
    if (member == nullptr || member->is_null()) return true;
    if (!member->is_array()) return false;
    numbers.clear();
    bool whole = member->size() <= DailyTask::kMaxEntries;
    for (const auto& entry : *member) {
        if (numbers.size() >= DailyTask::kMaxEntries) break;
        std::int32_t n = 0;
        // RecordJson::Read looks a value up by name, so the bare array element is wrapped in an
        // object under the same "n" that is read next.
        const Json one = Json::object({{"n", entry}});
        if (RecordJson::Read(one, "n", n) && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
            numbers.push_back(n);
        else
            whole = false;
    }
    return whole;
}

// The quoted names are the stored keys. If a collection's key were renamed, its old data would
// read as absent, and its reader would still return true.
constexpr auto kFields = std::tuple{
    field::Text("day", &DailyTask::day),
    field::Field<DailyTask, std::map<std::string, std::int32_t>>{"progress", &DailyTask::progress, &ProgressJson,
                                                                 &ReadProgress},
    field::Field<DailyTask, std::vector<std::string>>{"claimed", &DailyTask::claimed, &IdsJson, &ReadIds},
    field::Count("points", &DailyTask::points),
    field::Field<DailyTask, std::vector<std::int32_t>>{"chests", &DailyTask::chests, &NumbersJson, &ReadNumbers},
};

}  // namespace

bool DailyTask::Claimed(const std::string& taskId) const {
    return std::find(claimed.begin(), claimed.end(), taskId) != claimed.end();
}

// `chests` holds the thresholds themselves, not positions: with {20, 40}, Opened(40) is true and
// Opened(1) is false.
bool DailyTask::Opened(std::int32_t threshold) const {
    return std::find(chests.begin(), chests.end(), threshold) != chests.end();
}

DailyTask::Json DailyTask::ToJson() const { return FieldsToJson(*this, kFields); }

// Collections absent from `json` keep what this object already holds, so a fresh object is needed
// for a result that depends on `json` alone.
std::string DailyTask::FromJson(const Json& json) { return FieldsFromJson(*this, kFields, json); }

}  // namespace data
