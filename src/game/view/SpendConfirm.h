#pragma once
// Whether a spend of diamonds asks first: a preference of the device ("spend_confirm_below"),
// chosen in the settings window. A spend of at least the stored price asks; 0 asks always (the
// default, and what any value not offered reads as), kNever never asks.
#include <cstdint>
#include <span>

class SpendConfirm {
public:
    static constexpr const char* kKey = "spend_confirm_below";
    static constexpr std::int32_t kAlways = 0;
    static constexpr std::int32_t kNever = -1;
    // The choices of the settings window's button, in its order.
    static std::span<const std::int32_t> Choices();

    static std::int32_t Get();
    static std::int32_t Set(std::int32_t below);
    static std::int32_t Next(std::int32_t below);
    // True when a spend of `diamonds` asks first.
    static bool Asks(std::int32_t diamonds);
};
