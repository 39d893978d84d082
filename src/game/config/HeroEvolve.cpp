/*
 * Loads one evolve step and offers its fields by name, so a rule can walk the numbered costs in a
 * loop. Loading and lookup share one field table, which keeps the names they accept the same.
 */
#include "game/config/HeroEvolve.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("level", &HeroEvolve::level),
    field::Number("attack", &HeroEvolve::attack),
    field::Number("hp", &HeroEvolve::hp),
    field::Text("costID1", &HeroEvolve::costID1),
    field::Number("num1", &HeroEvolve::num1),
    field::Text("costID2", &HeroEvolve::costID2),
    field::Number("num2", &HeroEvolve::num2),
};
}  // namespace

const std::string& HeroEvolve::GetString(std::string_view field) const {
    // Returned by reference for an unknown name, so it has to outlive the call.
    static const std::string empty;
    return NamedField<std::string>(*this, kFields, field, empty);
}
const std::string& HeroEvolve::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t HeroEvolve::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField<std::int32_t>(*this, kFields, field, zero);
}
// A loop over 1 and 2 with stem "num" reads num1 and then num2; an index of 3 matches no entry and
// gives 0.
std::int32_t HeroEvolve::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

HeroEvolve::HeroEvolve() : HeroEvolve(nullptr, nullptr) {}

HeroEvolve::HeroEvolve(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
