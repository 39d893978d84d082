#pragma once
// A bag of named values of any type: the argument of every notification, the opening
// parameters of every view and the text variables of alerts. Values go in through the ordinary
// map setter, params["key"] = value; getters give a default for a missing key.
//
// What a value may be: a number, bool or enumeration, a text (string literals are kept as
// std::string), a list, a nested Params (kept as std::shared_ptr<Params>), a parameterless
// callback (kept as std::function<void()>), or absent (nullptr).
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

class Params {
public:
    class Value {
    public:
        Value() = default;
        Value(std::nullptr_t) {}
        template <typename T>
            requires(!std::is_same_v<std::remove_cvref_t<T>, Value> &&
                     !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>)
        Value(T&& v) {
            Store(std::forward<T>(v));
        }

        bool IsAbsent() const { return !value_.has_value(); }
        const std::type_info& Type() const { return value_.type(); }
        template <typename T>
        bool Is() const {
            return value_.type() == typeid(T);
        }
        // The stored value when it is exactly a T, else null.
        template <typename T>
        const T* As() const {
            return std::any_cast<T>(&value_);
        }
        // The number of a stored enumeration value (of any enumeration type).
        std::optional<std::int32_t> EnumNumber() const { return enumNumber_; }

    private:
        template <typename T>
        void Store(T&& v);

        std::any value_;
        std::optional<std::int32_t> enumNumber_;
    };

    using Map = std::map<std::string, Value, std::less<>>;

    Params() = default;
    Params(std::initializer_list<std::pair<const std::string, Value>> values) : map_(values) {}

    // The ordinary setter: inserts the key when missing, replaces the value when present.
    Value& operator[](std::string_view key);

    bool Contains(std::string_view key) const { return map_.find(key) != map_.end(); }
    void Remove(std::string_view key);
    std::size_t Count() const { return map_.size(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }

    // Missing key: empty text. A stored absent value reads as empty text too.
    std::string GetString(std::string_view key) const;
    // Missing key: 0. Reads a stored 32-bit integer, or an enumeration value as its number.
    std::int32_t GetInt(std::string_view key) const;
    std::int16_t GetShort(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    // Missing key: an absent value.
    const Value& GetObject(std::string_view key) const;
    // Missing key or absent value: the default of T (0, an empty object, a null pointer).
    template <typename T>
    T GetObject(std::string_view key) const;
    // Missing key: a new T (for std::shared_ptr<U>, a new U). A stored absent value stays absent.
    template <typename T>
    T GetObjectNotNull(std::string_view key) const;
    // Missing key or absent value: an empty callback.
    std::function<void()> GetAction(std::string_view key) const;

private:
    template <typename T>
    struct IsSharedPtr : std::false_type {};
    template <typename U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

    const Value* Find(std::string_view key) const;
    static std::string Readable(const std::type_info& type);
    // A value read by the wrong getter is a programming error; it is reported, and the
    // getter's default is returned so that the game goes on.
    static void ReportMismatch(std::string_view key, const Value& value, const std::string& wanted);
    template <typename T>
    static T Cast(std::string_view key, const Value& value);

    Map map_;
};

template <typename T>
void Params::Value::Store(T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_array_v<D>) {
        value_ = std::string(v);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        if (v != nullptr) value_ = std::string(v);
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        value_ = std::string(v);
    } else if constexpr (std::is_same_v<D, Params>) {
        value_ = std::make_shared<Params>(std::forward<T>(v));
    } else if constexpr (IsSharedPtr<D>::value) {
        if (v) value_ = D(std::forward<T>(v));
    } else if constexpr (std::is_enum_v<D>) {
        value_ = v;
        enumNumber_ = static_cast<std::int32_t>(v);
    } else if constexpr (!std::is_same_v<D, std::function<void()>> && std::is_invocable_v<D&>) {
        value_ = std::function<void()>(std::forward<T>(v));
    } else {
        value_ = D(std::forward<T>(v));
    }
}

template <typename T>
T Params::Cast(std::string_view key, const Value& value) {
    if (const T* stored = value.As<T>()) return *stored;
    if constexpr (std::is_enum_v<T>) {
        if (auto number = value.EnumNumber()) return static_cast<T>(*number);
        if (const auto* number = value.As<std::int32_t>()) return static_cast<T>(*number);
    } else if constexpr (std::is_same_v<T, Params>) {
        if (const auto* nested = value.As<std::shared_ptr<Params>>()) return **nested;
    }
    ReportMismatch(key, value, Readable(typeid(T)));
    return T{};
}

template <typename T>
T Params::GetObject(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return T{};
    return Cast<T>(key, *value);
}

template <typename T>
T Params::GetObjectNotNull(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        if constexpr (IsSharedPtr<T>::value) {
            return std::make_shared<typename T::element_type>();
        } else {
            return T{};
        }
    }
    if (value->IsAbsent()) return T{};
    return Cast<T>(key, *value);
}
