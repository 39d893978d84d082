#pragma once
// A callback bound to an object and one of its methods. Two delegates are equal exactly when
// they name the same object and the same method, so a delegate built afresh for a pair finds
// and removes the one registered earlier. std::function has no such identity.
#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    template <typename T>
    Delegate(T* object, void (T::*method)(Args...)) : object_(object) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(MethodBytes), "member pointer too large");
        std::memcpy(method_.data(), &method, sizeof(Method));
        thunk_ = [](void* obj, const MethodBytes& bytes, Args... args) {
            Method m;
            std::memcpy(&m, bytes.data(), sizeof(Method));
            (static_cast<T*>(obj)->*m)(static_cast<Args&&>(args)...);
        };
    }

    explicit operator bool() const { return thunk_ != nullptr; }
    void operator()(Args... args) const {
        if (thunk_) thunk_(object_, method_, static_cast<Args&&>(args)...);
    }
    const void* Target() const { return object_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.object_ == b.object_ && a.thunk_ == b.thunk_ && a.method_ == b.method_;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    void* object_ = nullptr;
    MethodBytes method_{};
    void (*thunk_)(void*, const MethodBytes&, Args...) = nullptr;
};

}  // namespace engine
