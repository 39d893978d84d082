/*
 * Decides whether a diamond spend asks first, reading, storing and cycling the threshold. Values
 * read, stored or stepped from pass one check against the offered choices, so a stray number
 * counts as kAlways.
 */
#include "game/view/SpendConfirm.h"

#include <algorithm>
#include <array>

#include "engine/store/PrefStore.h"

namespace {
constexpr std::array<std::int32_t, 5> kChoices = {SpendConfirm::kAlways, 50, 100, 300, SpendConfirm::kNever};

std::int32_t Valid(std::int32_t below) {
    return std::find(kChoices.begin(), kChoices.end(), below) != kChoices.end() ? below : SpendConfirm::kAlways;
}
}  // namespace

std::span<const std::int32_t> SpendConfirm::Choices() { return kChoices; }

std::int32_t SpendConfirm::Get() {
    if (!engine::HasMainStore()) return kAlways;
    return Valid(static_cast<std::int32_t>(engine::MainStore().GetInt(kKey, kAlways)));
}

std::int32_t SpendConfirm::Set(std::int32_t below) {
    below = Valid(below);
    if (engine::HasMainStore()) engine::MainStore().SetInt(kKey, below);
    return below;
}

std::int32_t SpendConfirm::Next(std::int32_t below) {
    // Valid returns a listed value, so the search cannot fail and it + 1 is legal; kNever wraps
    // round to kAlways.
    const auto it = std::find(kChoices.begin(), kChoices.end(), Valid(below));
    return it + 1 == kChoices.end() ? kChoices.front() : *(it + 1);
}

bool SpendConfirm::Asks(std::int32_t diamonds) {
    if (diamonds <= 0) return false;
    const std::int32_t below = Get();
    // Tested before the comparison, because kNever is -1 and a spend of 1 would pass 1 >= -1 and
    // ask.
    if (below == kNever) return false;
    return diamonds >= below;
}
