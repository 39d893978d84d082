/*
 * Fills one summon entry from JSON. heroID is read with the overlay; id and both weights, still
 * uncut floats here, come from base alone.
 */
#include "game/config/SummonPool.h"

#include "game/base/ConvertUtils.h"

namespace config {

SummonPool::SummonPool() : SummonPool(nullptr, nullptr) {}

SummonPool::SummonPool(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      heroID(ConvertUtils::GetDictStringNotNullI18N("heroID", base, overlay)),
      randomNormal(ConvertUtils::GetDictFloatNotNull("randomNormal", base)),
      randomHigh(ConvertUtils::GetDictFloatNotNull("randomHigh", base)) {}

}  // namespace config
