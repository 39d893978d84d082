/*
 * Fills one draw entry from JSON; the group id dropID and the item are both read with the overlay,
 * the weight from base alone.
 */
#include "game/config/EquipDrop.h"

#include "game/base/ConvertUtils.h"

namespace config {

EquipDrop::EquipDrop() : EquipDrop(nullptr, nullptr) {}

EquipDrop::EquipDrop(const Json* base, const Json* overlay)
    : dropID(ConvertUtils::GetDictStringNotNullI18N("dropID", base, overlay)),
      item(ConvertUtils::GetDictStringNotNullI18N("item", base, overlay)),
      weight(ConvertUtils::GetDictFloatNotNull("weight", base)) {}

}  // namespace config
