/*
 * Reads one item record field by field: the I18N helpers get both the base and the overlay object,
 * while the id, prices and quantity bounds come from base alone.
 */
#include "game/config/Thing.h"

#include "game/base/ConvertUtils.h"

namespace config {

// A default item takes the same path with two null objects.
Thing::Thing() : Thing(nullptr, nullptr) {}

Thing::Thing(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      name(ConvertUtils::GetDictStringNotNullI18N("name", base, overlay)),
      color(ConvertUtils::GetDictStringNotNullI18N("color", base, overlay)),
      description(ConvertUtils::GetDictStringNotNullI18N("description", base, overlay)),
      thingsType(ConvertUtils::GetDictStringNotNullI18N("thingsType", base, overlay)),
      money(ConvertUtils::GetDictFloatNotNull("money", base)),
      diamond(ConvertUtils::GetDictFloatNotNull("diamond", base)),
      min(ConvertUtils::GetDictIntNotNull("min", base)),
      max(ConvertUtils::GetDictIntNotNull("max", base)) {}

}  // namespace config
