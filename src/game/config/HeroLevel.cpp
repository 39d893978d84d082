/*
 * Fills a hero level record from JSON and lets callers fetch its fields by name. One table pairs
 * each field name with its member: both constructors hand it to ReadFields and the getters search
 * it, so one row there serves loading and lookup alike.
 */
#include "game/config/HeroLevel.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("level", &HeroLevel::level),
    field::Number("attack", &HeroLevel::attack),
    field::Number("armor", &HeroLevel::armor),
    field::Number("hp", &HeroLevel::hp),
    field::Text("costID1", &HeroLevel::costID1),
    field::Number("num1", &HeroLevel::num1),
    field::Text("costID2", &HeroLevel::costID2),
    field::Number("num2", &HeroLevel::num2),
};
}  // namespace

const std::string& HeroLevel::GetString(std::string_view field) const {
    // Static because the getter returns a reference: a local fallback would be gone by the time
    // the caller read it.
    static const std::string empty;
    return NamedField<std::string>(*this, kFields, field, empty);
}
const std::string& HeroLevel::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t HeroLevel::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField<std::int32_t>(*this, kFields, field, zero);
}
std::int32_t HeroLevel::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

HeroLevel::HeroLevel() : HeroLevel(nullptr, nullptr) {}

HeroLevel::HeroLevel(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
