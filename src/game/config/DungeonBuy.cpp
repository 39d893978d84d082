/*
 * Fills one price record from JSON: both numbers come from base alone, while the text costID is
 * looked up with the overlay too.
 */
#include "game/config/DungeonBuy.h"

#include "game/base/ConvertUtils.h"

namespace config {

DungeonBuy::DungeonBuy() : DungeonBuy(nullptr, nullptr) {}

DungeonBuy::DungeonBuy(const Json* base, const Json* overlay)
    : times(ConvertUtils::GetDictFloatNotNull("times", base)),
      costID(ConvertUtils::GetDictStringNotNullI18N("costID", base, overlay)),
      num(ConvertUtils::GetDictIntNotNull("num", base)) {}

}  // namespace config
