/*
 * Parses and prints record texts and reads single members into typed fields. The readers share one
 * contract: an absent member leaves the field alone and counts as success, while false means that
 * a stored member was not taken as it stands. FieldsFromJson turns each false into a call of Note,
 * which describes the stored and the kept value.
 */
#include "game/data/RecordJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/BoundedInput.h"
#include "game/base/ConvertUtils.h"

// Parses into a local first, so `out` keeps its old value when the text is not an object.
bool RecordJson::ParseObject(std::string_view text, Json& out, std::string_view what) {
    Json parsed = engine::ParseJson(text, engine::limits::kRecord, what);
    if (!parsed.is_object()) return false;
    out = std::move(parsed);
    return true;
}

RecordJson::Json RecordJson::Parse(std::string_view text, std::string_view what) {
    return engine::ParseJson(text, engine::limits::kRecord, what);
}

// The indent of -1 prints everything on one line, and `replace` substitutes invalid UTF-8 where
// the default handler would throw.
std::string RecordJson::Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

RecordJson::Json RecordJson::Object(std::size_t members) {
    Json json = Json::object();
    // The ordered object is stored as a vector, so reserving avoids regrowth while the members are
    // added.
    json.get_ref<Json::object_t&>().reserve(members);
    return json;
}

RecordJson::Json RecordJson::Text(const std::string& text) {
    if (text.empty()) return nullptr;
    return text;
}

namespace {
// A JSON integer member as a 64-bit one, saturated: 2^63 and above is INT64_MAX.
std::optional<std::int64_t> Whole(const RecordJson::Json* member) {
    if (member == nullptr || !member->is_number_integer()) return std::nullopt;
    // Unsigned values need their own path, because a plain conversion to signed would turn 2^63
    // into a negative number.
    if (member->is_number_unsigned()) {
        const auto u = member->get<std::uint64_t>();
        constexpr auto hi = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return u > hi ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
    }
    return member->get<std::int64_t>();
}
}  // namespace

bool RecordJson::Read(const Json& record, std::string_view key, std::int32_t& field) {
    if (auto value = ConvertUtils::GetDictInt(key, record)) {
        field = *value;
        return true;
    }
    // Getting here means no number was read: fine if the member is absent, a failure if it is
    // there. The field is unchanged in both cases.
    return ConvertUtils::Member(record, key) == nullptr;
}

bool RecordJson::ReadCount(const Json& record, std::string_view key, std::int32_t& field) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (auto value = ConvertUtils::GetDictInt(key, record)) {
        field = *value;
        return true;
    }
    const Json* member = ConvertUtils::Member(record, key);
    if (auto whole = Whole(member)) {
        // 3000000000 is kept as 2147483647, and the false makes the load report the change.
        field = static_cast<std::int32_t>(std::clamp<std::int64_t>(*whole, lo, hi));
        return false;
    }
    // 1e30 is a JSON float: past the field's range it saturates like a whole number. A fraction
    // within the range is no count at all.
    if (member != nullptr && member->is_number_float()) {
        const double d = member->get<double>();
        // Doubles hold both bounds exactly. 2147483647.5 passes neither test, so the field stays
        // as it was and the result is still false.
        if (d >= 2147483648.0) field = hi;
        if (d < -2147483648.0) field = lo;
    }
    return member == nullptr;
}

bool RecordJson::Read(const Json& record, std::string_view key, std::int64_t& field) {
    const Json* member = ConvertUtils::Member(record, key);
    if (member == nullptr) return true;
    if (auto whole = Whole(member)) {
        field = *whole;
        // Only 2^63 and above saturate.
        return !member->is_number_unsigned() || member->get<std::uint64_t>() == static_cast<std::uint64_t>(*whole);
    }
    // Decimal text, as the 32-bit reader takes it.
    if (!member->is_string()) return false;
    const std::string& text = member->get_ref<const std::string&>();
    std::int64_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "12x" parses as 12 but ends early
    // and is refused. The field is set only after this check.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    field = value;
    return true;
}

bool RecordJson::Read(const Json& record, std::string_view key, std::string& field) {
    const Json* member = ConvertUtils::Member(record, key);
    if (member == nullptr) return true;
    if (member->is_null()) {
        // Null is the stored form of an empty text, so it clears the field, unlike an absent
        // member.
        field.clear();
        return true;
    }
    auto text = ConvertUtils::TextOf(*member);
    if (!text) return false;
    field = std::move(*text);
    return true;
}

bool RecordJson::Read(const Json& record, std::string_view key, bool& field) {
    // The presence check keeps the field's current value when nothing is stored.
    if (ConvertUtils::Member(record, key) != nullptr) field = ConvertUtils::GetDictBoolNotNull(key, record);
    return true;
}

// Appends one entry: a count stored as 3000000000 under "star" gives "star 3000000000 ->
// 2147483647".
void RecordJson::Note(std::string& notes, const Json& record, std::string_view key, const Json& kept) {
    const Json* member = ConvertUtils::Member(record, key);
    std::string stored = member != nullptr ? Dump(*member) : std::string();
    constexpr std::size_t kShown = 40;
    // Only the stored side is shortened, so a large damaged member cannot flood the message.
    if (stored.size() > kShown) stored = stored.substr(0, kShown) + "...";
    if (!notes.empty()) notes += ", ";
    notes += key;
    notes += ' ';
    notes += stored;
    notes += " -> ";
    notes += Dump(kept);
}
