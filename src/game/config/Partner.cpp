/*
 * Fills one bond record from JSON, passing the overlay for all four texts.
 */
#include "game/config/Partner.h"

#include "game/base/ConvertUtils.h"

namespace config {

Partner::Partner() : Partner(nullptr, nullptr) {}

// The lookup asks for the key "vaule" exactly as spelled, so renaming the member must leave this
// string alone.
Partner::Partner(const Json* base, const Json* overlay)
    : heroID(ConvertUtils::GetDictStringNotNullI18N("heroID", base, overlay)),
      name(ConvertUtils::GetDictStringNotNullI18N("name", base, overlay)),
      partner(ConvertUtils::GetDictStringNotNullI18N("partner", base, overlay)),
      ability(ConvertUtils::GetDictStringNotNullI18N("ability", base, overlay)),
      vaule(ConvertUtils::GetDictFloatNotNull("vaule", base)) {}

}  // namespace config
