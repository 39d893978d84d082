/*
 * Fills one player level from JSON; both fields are integers read from base, so the overlay isn't
 * used.
 */
#include "game/config/PlayLevel.h"

#include "game/base/ConvertUtils.h"

namespace config {

PlayLevel::PlayLevel() : PlayLevel(nullptr, nullptr) {}

PlayLevel::PlayLevel(const Json* base, [[maybe_unused]] const Json* overlay)
    : level(ConvertUtils::GetDictIntNotNull("level", base)),
      costExp(ConvertUtils::GetDictIntNotNull("costExp", base)) {}

}  // namespace config
