/*
 * Fills one equipment record from JSON, with the overlay passed along for the name and quality
 * texts.
 */
#include "game/config/EquipInfo.h"

#include "game/base/ConvertUtils.h"

namespace config {

EquipInfo::EquipInfo() : EquipInfo(nullptr, nullptr) {}

// The key id and both numbers are read from base only.
EquipInfo::EquipInfo(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      name(ConvertUtils::GetDictStringNotNullI18N("name", base, overlay)),
      quality(ConvertUtils::GetDictStringNotNullI18N("quality", base, overlay)),
      qualityValue(ConvertUtils::GetDictFloatNotNull("qualityValue", base)),
      equipType(ConvertUtils::GetDictIntNotNull("equipType", base)) {}

}  // namespace config
