/*
 * Reads loosely typed JSON members as text, integer, float or boolean. A getter goes through Read,
 * which finds the member with Lookup, gets its text from TextView and hands that to a parser;
 * integers first try a direct path in ReadInt. So a number stored as a string and a plain number
 * are both accepted. The NotNull getters replace a failure with an empty or zero value and log the
 * reason, while the optional ones fail silently. A null document gives the same default without a
 * log line.
 */
#include "game/base/ConvertUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Text.h"
#include "game/base/LogUtils.h"

namespace {

using Json = ConvertUtils::Json;

// Shortest digits that read back as the same double; fixed notation unless the exponent is
// -5 or below, or beyond both 14 and the digit count, where the usual "1E+15" form is written.
std::string DoubleText(double v) {
    // These have no exponent part, so they must be gone before the split at 'e' below.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char buf[64];
    // Scientific form without a precision gives the shortest digits that read back the same,
    // always with an exponent: 1234.5 becomes "1.2345e+03", which is split into digits "12345" and
    // exponent 3.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = !sci.empty() && sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    std::string_view exp = sci.substr(e + 1);
    // from_chars accepts a leading minus but not a plus.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // The sign is kept, so negative zero gives "-0".
    if (digits == "0") return out + "0";
    // 1e14 is still written out in full, while 1e15 becomes "1E+15". A 16-digit whole number such
    // as 1234567890123456 has exponent 15, below its digit count, and stays in fixed form.
    if (exponent > -5 && exponent < std::max(15, static_cast<int>(digits.size()))) {
        if (exponent < 0) {
            // 0.0001 has exponent -4, so three zeros go between the point and the 1.
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            // 1200 has digits "12" and exponent 3, so two zeros are added.
            out += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
        } else {
            // The point goes after exponent + 1 digits: "12345" with exponent 3 gives "1234.5".
            out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits: 1.5e-7 is written "1.5E-07".
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    return out;
}

// The text of a value without copying strings: `out` views either the JSON string or `storage`.
bool TextView(const Json& v, std::string& storage, std::string_view& out) {
    switch (v.type()) {
        case Json::value_t::string:
            // A view into the JSON value itself, so `out` is good only while that value lives
            // unchanged.
            out = v.get_ref<const Json::string_t&>();
            return true;
        case Json::value_t::boolean:
            out = v.get<bool>() ? "True" : "False";
            return true;
        case Json::value_t::number_integer:
            storage = std::to_string(v.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            storage = std::to_string(v.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            storage = DoubleText(v.get<double>());
            break;
        default:
            // Objects and arrays have no text form here: no field of ours holds one, and
            // writing out deep nesting would only recurse.
            return false;
    }
    // Taken after storage has its final text, since assigning to the string could move its buffer.
    out = storage;
    return true;
}

using engine::text::ParseFloat;
using engine::text::ParseInt;
using engine::text::TrimView;

// Accepts only the two words, in any letter case and with space around them. This also reads back
// the "True" and "False" that TextView writes for real booleans; a number such as 1 gives nothing.
std::optional<bool> ParseBool(std::string_view text) {
    text = TrimView(text);
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // The cast keeps tolower defined for bytes above 127 where char is signed.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

// The member's value, or null with the reason in `error`.
const Json* Lookup(std::string_view key, const Json& data, std::string& error) {
    // Member gives null for a non-object as well; testing here keeps the two reasons apart.
    if (!data.is_object()) {
        error = "the value is not a JSON object";
        return nullptr;
    }
    const Json* member = ConvertUtils::Member(data, key);
    if (member == nullptr) {
        error = "the key is missing";
        return nullptr;
    }
    // A member that is present but null counts as a failure, so readers treat it like a missing
    // one.
    if (member->is_null()) {
        error = "the value is null";
        return nullptr;
    }
    return member;
}

// Reads `key` through `parse`; on failure fills `error` (when asked for) and gives nothing.
template <typename T, typename Parse>
std::optional<T> Read(std::string_view key, const Json& data, Parse parse, const char* what, std::string* error) {
    std::string reason;
    const Json* v = Lookup(key, data, reason);
    if (v != nullptr) {
        // Declared next to the view because `text` may point into it; both must last until the
        // parser and the message are done.
        std::string storage;
        std::string_view text;
        if (TextView(*v, storage, text)) {
            if (auto parsed = parse(text)) return parsed;
            reason = "'" + std::string(text) + "' is not " + what;
        } else {
            reason = "the value is not a text, number or boolean";
        }
    }
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

// Lets strings use the same path as parsed types. It accepts every text, so an empty string is a
// value and not a failure.
std::optional<std::string> ParseText(std::string_view text) { return std::string(text); }

// An integer member needs no text round trip: its digits parse back to itself.
std::optional<std::int32_t> ReadInt(std::string_view key, const Json& data, std::string* error) {
    if (data.is_object()) {
        if (const Json* v = ConvertUtils::Member(data, key); v != nullptr && v->is_number_integer()) {
            constexpr auto lo = std::numeric_limits<std::int32_t>::min();
            constexpr auto hi = std::numeric_limits<std::int32_t>::max();
            // is_number_integer is true for unsigned values too. They are compared unsigned, as
            // one above the int64 range would turn negative if read as signed.
            if (v->is_number_unsigned()) {
                const auto u = v->get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(u);
            } else {
                const auto s = v->get<std::int64_t>();
                if (s >= lo && s <= hi) return static_cast<std::int32_t>(s);
            }
        }
    }
    // Takes strings, booleans, floats, missing members and integers outside the int32 range, such
    // as 3000000000, and supplies the reason on failure.
    return Read<std::int32_t>(key, data, ParseInt, "an integer", error);
}

// Builds one debug line, for example "GetDictIntNotNull:level,the key is missing".
void Report(const char* reader, std::string_view key, const std::string& error) {
    std::string line = reader;
    line += ':';
    line += key;
    line += ',';
    line += error;
    LogUtils::D(line);
}

}  // namespace

// The pointer leads into jsonData and lasts no longer than it. A member holding null is still
// found; only an absent key or a non-object gives nullptr.
const Json* ConvertUtils::Member(const Json& jsonData, std::string_view key) {
    if (!jsonData.is_object()) return nullptr;
    // Tables keep member order, so objects are small ordered lists: a straight walk is the lookup.
    for (const auto& [name, value] : jsonData.get_ref<const Json::object_t&>()) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::optional<std::string> ConvertUtils::TextOf(const Json& value) {
    std::string storage;
    std::string_view text;
    if (!TextView(value, storage, text)) return std::nullopt;
    // Copied because the view may point into the local storage.
    return std::string(text);
}

std::optional<std::string> ConvertUtils::GetDictString(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return std::nullopt;
    return Read<std::string>(key, *jsonData, ParseText, "a text", nullptr);
}

std::string ConvertUtils::GetDictStringNotNull(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return {};
    std::string error;
    if (auto v = Read<std::string>(key, *jsonData, ParseText, "a text", &error)) return std::move(*v);
    Report("GetDictStringNotNull", key, error);
    return {};
}

std::string ConvertUtils::GetDictStringNotNullI18N(std::string_view key, const Json* jsonData,
                                                   const Json* jsonDataI18n) {
    if (jsonDataI18n != nullptr) {
        // The translation is tried silently, since a missing entry is expected to fall back to the
        // base data. An empty translated text counts as found and is returned.
        if (auto v = Read<std::string>(key, *jsonDataI18n, ParseText, "a text", nullptr)) return std::move(*v);
    }
    if (jsonData == nullptr) return {};
    std::string error;
    if (auto v = Read<std::string>(key, *jsonData, ParseText, "a text", &error)) return std::move(*v);
    Report("GetDictStringNotNullI18n", key, error);
    return {};
}

// Nothing is returned on failure, so a caller can tell a stored 0 from a missing value, which
// GetDictIntNotNull can't show.
std::optional<std::int32_t> ConvertUtils::GetDictInt(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return std::nullopt;
    return ReadInt(key, *jsonData, nullptr);
}

std::int32_t ConvertUtils::GetDictIntNotNull(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return 0;
    std::string error;
    if (auto v = ReadInt(key, *jsonData, &error)) return *v;
    Report("GetDictIntNotNull", key, error);
    return 0;
}

std::optional<float> ConvertUtils::GetDictFloat(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return std::nullopt;
    return Read<float>(key, *jsonData, ParseFloat, "a number", nullptr);
}

float ConvertUtils::GetDictFloatNotNull(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return 0.0f;
    std::string error;
    if (auto v = Read<float>(key, *jsonData, ParseFloat, "a number", &error)) return *v;
    Report("GetDictFloatNotNull", key, error);
    return 0.0f;
}

float ConvertUtils::GetArrayFloatNotNull(int index, const Json* jsonData) {
    if (jsonData == nullptr) return 0.0f;
    std::string error;
    if (!jsonData->is_array()) {
        error = "the value is not a JSON array";
    } else if (index < 0 || static_cast<std::size_t>(index) >= jsonData->size()) {
        // The bounds are tested before the element is touched, and `v` from the next condition
        // stays in scope for the last branch.
        error = "the index is out of range";
    } else if (const Json& v = (*jsonData)[static_cast<std::size_t>(index)]; v.is_null()) {
        error = "the value is null";
    } else {
        std::string storage;
        std::string_view text;
        if (TextView(v, storage, text)) {
            if (auto parsed = ParseFloat(text)) return *parsed;
            error = "'" + std::string(text) + "' is not a number";
        } else {
            error = "the value is not a text, number or boolean";
        }
    }
    // The index takes the key's place in the log line.
    Report("GetArrayFloatNotNull", std::to_string(index), error);
    return 0.0f;
}

// False is the result both for a stored false and for an unreadable value; only the latter leaves
// a log line.
bool ConvertUtils::GetDictBoolNotNull(std::string_view key, const Json* jsonData) {
    if (jsonData == nullptr) return false;
    std::string error;
    if (auto v = Read<bool>(key, *jsonData, ParseBool, "a boolean", &error)) return *v;
    Report("GetDictBoolNotNull", key, error);
    return false;
}
