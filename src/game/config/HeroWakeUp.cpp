/*
 * Fills one star entry of a hero from JSON; costID alone is read with the overlay, while id and
 * the three numbers use base only.
 */
#include "game/config/HeroWakeUp.h"

#include "game/base/ConvertUtils.h"

namespace config {

HeroWakeUp::HeroWakeUp() : HeroWakeUp(nullptr, nullptr) {}

HeroWakeUp::HeroWakeUp(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      star(ConvertUtils::GetDictIntNotNull("star", base)),
      costID(ConvertUtils::GetDictStringNotNullI18N("costID", base, overlay)),
      num(ConvertUtils::GetDictIntNotNull("num", base)),
      level(ConvertUtils::GetDictIntNotNull("level", base)) {}

}  // namespace config
