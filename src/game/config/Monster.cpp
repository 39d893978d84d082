/*
 * Fills the figures of one enemy level from JSON.
 */
#include "game/config/Monster.h"

#include "game/base/ConvertUtils.h"

namespace config {

Monster::Monster() : Monster(nullptr, nullptr) {}

// With no text fields to read, the overlay goes unused; the parameter gives this constructor the
// same signature as the other records.
Monster::Monster(const Json* base, [[maybe_unused]] const Json* overlay)
    : level(ConvertUtils::GetDictIntNotNull("level", base)),
      hp(ConvertUtils::GetDictIntNotNull("hp", base)),
      armor(ConvertUtils::GetDictIntNotNull("armor", base)),
      attack(ConvertUtils::GetDictIntNotNull("attack", base)),
      speed(ConvertUtils::GetDictIntNotNull("speed", base)) {}

}  // namespace config
