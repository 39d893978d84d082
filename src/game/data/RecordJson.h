#pragma once
// The JSON form of player records: parsing and writing without exceptions, and field readers
// that leave a field at its default when its member is missing or unreadable, so a damaged save
// never stops the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class RecordJson {
public:
    using Json = nlohmann::ordered_json;

    // True, with `out` filled, when `text` is a JSON object within the limits of a saved record
    // (a refusal is said once, naming `what`).
    static bool ParseObject(std::string_view text, Json& out, std::string_view what = "a saved record");
    // Any JSON value within the same limits (an id list); discarded when refused or not JSON.
    static Json Parse(std::string_view text, std::string_view what);
    // Compact text; bytes that are not UTF-8 are replaced rather than thrown on.
    static std::string Dump(const Json& json);

    // An empty object with room for `members` (records are written often; growing costs).
    static Json Object(std::size_t members);

    // Texts are written as JSON strings, an empty (absent) text as null.
    static Json Text(const std::string& text);

    // Each sets `field` from the member `key` when it is there and readable, and gives false
    // when the member is there but was not taken as stored (unreadable, or saturated), so a
    // load can say so. Integers take a number or decimal text in the field's range (64-bit
    // ones a whole number beyond it saturated); texts take a string, null, or a number's digits.
    static bool Read(const Json& record, std::string_view key, std::int32_t& field);
    static bool Read(const Json& record, std::string_view key, std::int64_t& field);
    // A count (currencies, experience, a stack): as Read, and a number beyond the field's range
    // (a whole one, or one written with an exponent such as 1e30), a count that grew past what
    // it holds, saturates at the nearest end rather than falling back to 0. Levels and ids are
    // no counts: out of range they stay unreadable.
    static bool ReadCount(const Json& record, std::string_view key, std::int32_t& field);
    static bool Read(const Json& record, std::string_view key, std::string& field);
    static bool Read(const Json& record, std::string_view key, bool& field);

    // Appends "key stored -> kept" (the stored member cut to a few dozen characters) to `notes`.
    static void Note(std::string& notes, const Json& record, std::string_view key, const Json& kept);
};
