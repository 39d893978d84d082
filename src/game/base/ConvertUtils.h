#pragma once
// Field readers for JSON content. They never fail: a missing key, a JSON null or a value that
// does not parse gives the reader's default. Every value is first turned into its text (a
// string's characters, a number's decimal digits, True or False) and that text is parsed, so
// 12 and "12" both read as 12 while 12.5 does not read as an integer. Objects and arrays have
// no text and read as unreadable.
//
// A null jsonData pointer stands for "no JSON value given": the default, without a log line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ConvertUtils {
public:
    using Json = nlohmann::ordered_json;

    static std::optional<std::string> GetDictString(std::string_view key, const Json* jsonData);
    static std::string GetDictStringNotNull(std::string_view key, const Json* jsonData);
    // The overlay's text when it has a readable one, else the base text, else empty text.
    static std::string GetDictStringNotNullI18N(std::string_view key, const Json* jsonData,
                                                const Json* jsonDataI18n);
    static std::optional<std::int32_t> GetDictInt(std::string_view key, const Json* jsonData);
    static std::int32_t GetDictIntNotNull(std::string_view key, const Json* jsonData);
    static std::optional<float> GetDictFloat(std::string_view key, const Json* jsonData);
    static float GetDictFloatNotNull(std::string_view key, const Json* jsonData);
    static float GetArrayFloatNotNull(int index, const Json* jsonData);
    static bool GetDictBoolNotNull(std::string_view key, const Json* jsonData);

    static std::optional<std::string> GetDictString(std::string_view key, const Json& jsonData) {
        return GetDictString(key, &jsonData);
    }
    static std::string GetDictStringNotNull(std::string_view key, const Json& jsonData) {
        return GetDictStringNotNull(key, &jsonData);
    }
    static std::optional<std::int32_t> GetDictInt(std::string_view key, const Json& jsonData) {
        return GetDictInt(key, &jsonData);
    }
    static std::int32_t GetDictIntNotNull(std::string_view key, const Json& jsonData) {
        return GetDictIntNotNull(key, &jsonData);
    }
    static std::optional<float> GetDictFloat(std::string_view key, const Json& jsonData) {
        return GetDictFloat(key, &jsonData);
    }
    static float GetDictFloatNotNull(std::string_view key, const Json& jsonData) {
        return GetDictFloatNotNull(key, &jsonData);
    }
    static float GetArrayFloatNotNull(int index, const Json& jsonData) {
        return GetArrayFloatNotNull(index, &jsonData);
    }
    static bool GetDictBoolNotNull(std::string_view key, const Json& jsonData) {
        return GetDictBoolNotNull(key, &jsonData);
    }

    template <typename T>
    static T Clamp(T value, T min, T max) {
        if (value < min) return min;
        if (max < value) return max;
        return value;
    }

    // The text form of a JSON value, as the readers see it; nothing for null, objects, arrays.
    static std::optional<std::string> TextOf(const Json& value);
    // The member `key` of an object, or null when jsonData is not an object or lacks it.
    static const Json* Member(const Json& jsonData, std::string_view key);
};
