/*
 * Fills one equipment level from JSON.
 */
#include "game/config/EquipLevel.h"

#include "game/base/ConvertUtils.h"

namespace config {

// Passing no JSON sends a default record through the same conversions, so their results, not the
// header's defaults, set the fields.
EquipLevel::EquipLevel() : EquipLevel(nullptr, nullptr) {}

EquipLevel::EquipLevel(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictIntNotNull("id", base)),
      costID(ConvertUtils::GetDictStringNotNullI18N("costID", base, overlay)),
      num(ConvertUtils::GetDictIntNotNull("num", base)),
      attack(ConvertUtils::GetDictIntNotNull("attack", base)),
      hp(ConvertUtils::GetDictIntNotNull("hp", base)) {}

}  // namespace config
