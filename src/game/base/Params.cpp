/*
 * Looks up named values and hands them out as a concrete type, with a plain default when the key
 * is missing or its value absent. The typed getters share one path: Find, an absence test, then
 * Cast, which wants the exact stored type and otherwise logs the mismatch and returns a default.
 * Numbers are not widened: an int 5 read with GetFloat is reported and gives 0.
 */
#include "game/base/Params.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

std::string Params::Readable(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Params::Value& Params::operator[](std::string_view key) {
    auto it = map_.find(key);
    // Even a plain read through this operator inserts a missing key with an absent value, after
    // which Contains is true and Count is one higher.
    if (it == map_.end()) it = map_.emplace(std::string(key), Value{}).first;
    return it->second;
}

void Params::Remove(std::string_view key) {
    auto it = map_.find(key);
    if (it != map_.end()) map_.erase(it);
}

const Params::Value* Params::Find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

void Params::ReportMismatch(std::string_view key, const Value& value, const std::string& wanted) {
    engine::log::Error("Params: key \"" + std::string(key) + "\" holds " + Readable(value.Type()) +
                       ", read as " + wanted);
}

std::string Params::GetString(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return {};
    return Cast<std::string>(key, *value);
}

std::int32_t Params::GetInt(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return 0;
    // An enumeration is stored under its own type, so Cast to an integer would report a mismatch;
    // the number kept beside it has to answer first.
    if (auto number = value->EnumNumber()) return *number;
    return Cast<std::int32_t>(key, *value);
}

std::int16_t Params::GetShort(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return 0;
    return Cast<std::int16_t>(key, *value);
}

std::int64_t Params::GetLong(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return 0;
    // int64_t and long long are distinct types on some platforms; both are "a long".
    if (const auto* number = value->As<long long>()) return static_cast<std::int64_t>(*number);
    return Cast<std::int64_t>(key, *value);
}

float Params::GetFloat(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return 0.0f;
    return Cast<float>(key, *value);
}

bool Params::GetBool(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->IsAbsent()) return false;
    return Cast<bool>(key, *value);
}

const Params::Value& Params::GetObject(std::string_view key) const {
    // Static, so that the reference returned for a missing key stays valid after the call.
    static const Value absent;
    const Value* value = Find(key);
    return value == nullptr ? absent : *value;
}

std::function<void()> Params::GetAction(std::string_view key) const {
    const Value* value = Find(key);
    // Calling an empty std::function throws, so callers must test the result before they invoke
    // it.
    if (value == nullptr || value->IsAbsent()) return {};
    return Cast<std::function<void()>>(key, *value);
}
