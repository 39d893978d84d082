#pragma once
// Typed screen arguments.
//
// A screen that takes arguments declares them in its class as a struct Args, names each field's
// key of the parameter bag once in Fields(), and names itself as the second argument of its base:
//
//   class HeroEvolveView : public BaseView<UIHeroEvolve, HeroEvolveView> {
//   public:
//       struct Args {
//           ViewArgs::Required<std::int32_t> heroRowId;  // must be given
//           bool fromPanel = false;                      // may be left out: keeps its default
//           std::optional<std::string> note = {};        // may be left out: stays empty
//           static constexpr auto Fields() {
//               return std::tuple{ViewArgs::Field(&Args::heroRowId, "heroRowId", ParamKey::heroId),
//                                 ViewArgs::Field(&Args::fromPanel, "fromPanel", "fromPanel"),
//                                 ViewArgs::Field(&Args::note, "note", "note")};
//           }
//       };
//
// Optional fields carry an initializer (= false, = {}), Required ones none. Code opens the screen
// typed, and the view reads args().heroRowId (a Required<T> reads as its T, *x and x-> reach it):
//
//   UIManager::inst().OpenWindow<HeroEvolveView>(HeroEvolveView::Args{.heroRowId = hero.id});
//
// Leaving a Required field out, misspelling a field or giving it the wrong type does not compile
// (Required's default constructor is explicit, so an initializer that omits it is ill-formed).
//
// Where the name of a screen comes from data or text (OpenWindow("HeroEvolveView", params)), the
// Params bag stays the transport under the keys named in Fields(). A missing Required field or a
// field of the wrong type writes one line ("HeroEvolveView: missing argument heroRowId") and the
// view is not opened. A typed open goes through the same bag, so both ways read the same.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/base/Params.h"

namespace ViewArgs {

// A field that must be given. Reads as its T; *field and field-> reach the value too.
template <typename T>
class Required {
public:
    // Explicit, so that Args{} or Args{.other = 1} without this field does not compile; only a
    // reader that fills the field from a bag default-makes it.
    explicit Required() = default;
    Required(T value) : value_(std::move(value)), given_(true) {}

    operator const T&() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    bool given() const { return given_; }

    // Compares as its T does (args().battleId == "5").
    template <typename U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Required> && requires(const T& t, const U& u) { t == u; })
    friend bool operator==(const Required& a, const U& b) {
        return a.value_ == b;
    }

private:
    T value_{};
    bool given_ = false;
};

// One field of an Args struct: where it lives, its name in messages and its key in the bag.
template <typename A, typename M>
struct FieldOf {
    M A::*member;
    const char* name;
    std::string_view key;
};

template <typename A, typename M>
constexpr FieldOf<A, M> Field(M A::*member, const char* name, std::string_view key) {
    return {member, name, key};
}

namespace detail {
template <typename M>
struct Unwrapped {
    using type = M;
    static constexpr bool required = false;
};
template <typename T>
struct Unwrapped<Required<T>> {
    using type = T;
    static constexpr bool required = true;
};
template <typename T>
struct Unwrapped<std::optional<T>> {
    using type = T;
    static constexpr bool required = false;
};

// The value as a T; nothing when it holds another type. Numbers and enumerations read as the bag's
// GetInt reads them: an enumeration value as its number, a number as an enumeration.
template <typename T>
std::optional<T> Read(const Params::Value& value) {
    if (const T* stored = value.As<T>()) return *stored;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (auto number = value.EnumNumber()) return *number;
    } else if constexpr (std::is_enum_v<T>) {
        if (auto number = value.EnumNumber()) return static_cast<T>(*number);
        if (const auto* number = value.As<std::int32_t>()) return static_cast<T>(*number);
    }
    return std::nullopt;
}

template <typename A, typename M>
void Put(Params& bag, const A& args, const FieldOf<A, M>& field) {
    const M& member = args.*field.member;
    if constexpr (Unwrapped<M>::required) {
        if (member.given()) bag[field.key] = *member;
    } else if constexpr (!std::is_same_v<M, typename Unwrapped<M>::type>) {
        if (member) bag[field.key] = *member;  // an empty optional stays out of the bag
    } else {
        bag[field.key] = member;
    }
}

// Fills one field from the bag; false with the reason when it cannot.
template <typename A, typename M>
bool Take(const Params& bag, A& args, const FieldOf<A, M>& field, std::string& fault) {
    using T = typename Unwrapped<M>::type;
    const Params::Value& value = bag.GetObject(field.key);
    if (value.IsAbsent()) {
        if constexpr (Unwrapped<M>::required) {
            fault = std::string("missing argument ") + field.name;
            return false;
        }
        return true;  // keeps its default
    }
    std::optional<T> read = Read<T>(value);
    if (!read) {
        fault = std::string("argument ") + field.name + " has the wrong type";
        return false;
    }
    args.*field.member = M(std::move(*read));
    return true;
}

void Report(std::string_view view, const std::string& fault);
}  // namespace detail

// The bag that carries the arguments: every field under its key (a Required field not given and
// an empty optional are left out, so that reading the bag back finds them as they were).
template <typename A>
std::shared_ptr<Params> ToParams(const A& args) {
    auto bag = std::make_shared<Params>();
    std::apply([&](const auto&... field) { (detail::Put(*bag, args, field), ...); }, A::Fields());
    return bag;
}

// The arguments in a bag; nothing, after one line naming the view and the first field at fault,
// when a Required field is missing or a field holds the wrong type.
template <typename A>
std::optional<A> FromParams(const Params& bag, std::string_view view) {
    A args;
    std::string fault;
    const bool ok =
        std::apply([&](const auto&... field) { return (detail::Take(bag, args, field, fault) && ...); }, A::Fields());
    if (!ok) {
        detail::Report(view, fault);
        return std::nullopt;
    }
    return args;
}

// A view class that declares arguments.
template <typename V>
concept HasArgs = requires { typename V::Args; };

}  // namespace ViewArgs
