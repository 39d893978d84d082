#include "game/config/HeroEvolve.h"

#include <utility>

#include "game/base/ConvertUtils.h"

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

std::string Compose(std::string_view stem, int index) { return std::string(stem) + std::to_string(index); }
}  // namespace

const std::string& HeroEvolve::GetString(std::string_view field) const {
    static const std::string empty;
    for (const auto& [name, member] : kTexts) {
        if (name == field) return this->*member;
    }
    return empty;
}
const std::string& HeroEvolve::GetString(std::string_view stem, int index) const { return GetString(Compose(stem, index)); }

std::int32_t HeroEvolve::GetInt(std::string_view field) const {
    for (const auto& [name, member] : kInts) {
        if (name == field) return this->*member;
    }
    return 0;
}
std::int32_t HeroEvolve::GetInt(std::string_view stem, int index) const { return GetInt(Compose(stem, index)); }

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
