/*
 * Fills one hero type from JSON, where id and the numbers come from base and the four other texts
 * also get the overlay.
 */
#include "game/config/Hero.h"

#include "game/base/ConvertUtils.h"

namespace config {

Hero::Hero() : Hero(nullptr, nullptr) {}

// Members are initialised in the header's declaration order, whatever order is written here.
Hero::Hero(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      name(ConvertUtils::GetDictStringNotNullI18N("name", base, overlay)),
      quality(ConvertUtils::GetDictStringNotNullI18N("quality", base, overlay)),
      type(ConvertUtils::GetDictStringNotNullI18N("type", base, overlay)),
      skillType(ConvertUtils::GetDictStringNotNullI18N("skillType", base, overlay)),
      speed(ConvertUtils::GetDictIntNotNull("speed", base)),
      totalStar(ConvertUtils::GetDictIntNotNull("totalStar", base)) {}

}  // namespace config
