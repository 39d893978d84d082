/*
 * Fills one evolve step from JSON and serves its fields by name. Text and integer fields have
 * separate tables, so the caller has to pick the getter that fits the field's type. A cost is read
 * as a pair by using the same number with both stems, costID and num.
 */
#include "game/config/HeroEvolve.h"

#include <utility>

#include "game/base/ConvertUtils.h"
#include "game/config/NamedFields.h"

namespace config {

namespace {
const std::pair<std::string_view, std::string HeroEvolve::*> kTexts[] = {
    {"costID1", &HeroEvolve::costID1},
    {"costID2", &HeroEvolve::costID2},
};
const std::pair<std::string_view, std::int32_t HeroEvolve::*> kInts[] = {
    {"level", &HeroEvolve::level},
    {"attack", &HeroEvolve::attack},
    {"hp", &HeroEvolve::hp},
    {"num1", &HeroEvolve::num1},
    {"num2", &HeroEvolve::num2},
};

}  // namespace

// Asking here for an integer field such as "attack" gives empty text, since only kTexts is
// searched.
const std::string& HeroEvolve::GetString(std::string_view field) const {
    static const std::string empty;
    return NamedField(*this, kTexts, field, empty);
}
// The composed name is a temporary, but the result refers to the record or the static fallback, so
// it outlives that name.
const std::string& HeroEvolve::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t HeroEvolve::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField(*this, kInts, field, zero);
}
std::int32_t HeroEvolve::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

HeroEvolve::HeroEvolve() : HeroEvolve(nullptr, nullptr) {}

HeroEvolve::HeroEvolve(const Json* base, const Json* overlay)
    : level(ConvertUtils::GetDictIntNotNull("level", base)),
      attack(ConvertUtils::GetDictIntNotNull("attack", base)),
      hp(ConvertUtils::GetDictIntNotNull("hp", base)),
      costID1(ConvertUtils::GetDictStringNotNullI18N("costID1", base, overlay)),
      num1(ConvertUtils::GetDictIntNotNull("num1", base)),
      costID2(ConvertUtils::GetDictStringNotNullI18N("costID2", base, overlay)),
      num2(ConvertUtils::GetDictIntNotNull("num2", base)) {}

}  // namespace config
