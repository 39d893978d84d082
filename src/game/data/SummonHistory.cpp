/*
 * Splits a stored draw history into lines and joins lines back into one text without parsing JSON,
 * and separately checks one parsed draw against its limits. The lines are views into the caller's
 * text, so that text must stay alive and unchanged until they have been parsed or joined. The
 * range check reads the members in a fixed order, because a later test relies on an earlier one.
 */
#include "game/data/SummonHistory.h"

#include <cstdint>
#include <limits>

#include "game/data/RecordRanges.h"

namespace data {

namespace {

using Json = RecordJson::Json;

// A JSON integer that fits 64 bits signed, or nothing.
std::optional<std::int64_t> AsInt(const Json& j) {
    if (!j.is_number_integer()) return std::nullopt;
    // Values above the signed maximum are refused before the cast, which would otherwise turn them
    // negative.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    return j.get<std::int64_t>();
}

bool Within(const Json& j, std::int64_t low, std::int64_t high) {
    const auto v = AsInt(j);
    return v && *v >= low && *v <= high;
}

// An integer member within [low, high]; a missing one is refused too.
bool IntWithin(const Json& j, std::string_view key, std::int64_t low, std::int64_t high) {
    const auto it = j.find(key);
    return it != j.end() && Within(*it, low, high);
}

// A thing's id or type: a number's digits or a word, never a long text.
constexpr std::size_t kMaxThingText = 64;
bool ShortText(const Json& j) {
    return j.is_string() && !j.get_ref<const std::string&>().empty() && j.get_ref<const std::string&>().size() <= kMaxThingText;
}

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxPicks = 10;

}  // namespace

std::vector<std::string_view> SummonHistory::Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // The size test comes first: front() and back() need a character, and size() - 2 would wrap
    // below two.
    if (text.size() < 2 || text.size() > kMaxBytes || text.front() != '[' || text.back() != ']') return lines;
    std::string_view inner = text.substr(1, text.size() - 2);
    while (!inner.empty()) {
        const std::size_t end = inner.find(kSeparator);
        // After the last separator end is npos, and substr then takes the whole rest. "[a,\nb]"
        // gives a and b, "[]" gives nothing, and a trailing separator adds no empty line.
        lines.push_back(inner.substr(0, end));
        if (end == std::string_view::npos) break;
        inner.remove_prefix(end + kSeparator.size());
    }
    return lines;
}

std::string SummonHistory::Text(const std::vector<std::string_view>& lines) {
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append(kSeparator);
        out.append(lines[i]);
    }
    return out.append("]");
}

std::optional<std::string> SummonHistory::OutOfRange(const Json& draw) {
    if (!draw.is_object()) return "draw";
    if (!IntWithin(draw, "time", 0, kMaxTime)) return "time";
    if (!IntWithin(draw, "summonType", 0, 1)) return "summonType";
    if (!IntWithin(draw, "times", 1, kMaxPicks)) return "times";
    if (!IntWithin(draw, "diamond", 0, kMaxInt)) return "diamond";
    const auto things = draw.find("things");
    // "times" was checked above, so its value can be dereferenced here. A draw with times 10 may
    // carry ten rows or fewer, even none.
    if (things == draw.end() || !things->is_array() ||
        static_cast<std::int64_t>(things->size()) > *AsInt(*draw.find("times")))
        return "things";
    for (const Json& t : *things)
        if (!t.is_array() || t.size() != 3 || !ShortText(t[0]) || !Within(t[1], 0, kMaxInt) || !ShortText(t[2]))
            return "things";
    // An unknown member is refused under its own name, so nothing unchecked comes along.
    for (const auto& member : draw.items())
        if (member.key() != "time" && member.key() != "summonType" && member.key() != "times" &&
            member.key() != "diamond" && member.key() != "things")
            return member.key();
    return std::nullopt;
}

}  // namespace data
