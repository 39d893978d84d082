/*
 * Fills one star entry of an equipment piece from JSON. Of its two texts only costID gets the
 * overlay; id, the list key, is read from base alone.
 */
#include "game/config/EquipStar.h"

#include "game/base/ConvertUtils.h"

namespace config {

EquipStar::EquipStar() : EquipStar(nullptr, nullptr) {}

EquipStar::EquipStar(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      star(ConvertUtils::GetDictIntNotNull("star", base)),
      costID(ConvertUtils::GetDictStringNotNullI18N("costID", base, overlay)),
      num(ConvertUtils::GetDictIntNotNull("num", base)),
      attack(ConvertUtils::GetDictIntNotNull("attack", base)),
      hp(ConvertUtils::GetDictIntNotNull("hp", base)) {}

}  // namespace config
