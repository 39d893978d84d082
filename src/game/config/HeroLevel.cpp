/*
 * Fills one hero level from JSON and finds its fields by name. The constructor takes the numbers
 * from base and passes the overlay only for the two cost ids. A named lookup walks the table row
 * by row until a name matches exactly, and an index is first turned into such a name.
 */
#include "game/config/HeroLevel.h"

#include <utility>

#include "game/base/ConvertUtils.h"
#include "game/config/NamedFields.h"

namespace config {

namespace {
const std::pair<std::string_view, std::string HeroLevel::*> kTexts[] = {
    {"costID1", &HeroLevel::costID1},
    {"costID2", &HeroLevel::costID2},
};
// NamedField deduces the row count from the array, so a new row needs no count changed elsewhere.
const std::pair<std::string_view, std::int32_t HeroLevel::*> kInts[] = {
    {"level", &HeroLevel::level},
    {"attack", &HeroLevel::attack},
    {"armor", &HeroLevel::armor},
    {"hp", &HeroLevel::hp},
    {"num1", &HeroLevel::num1},
    {"num2", &HeroLevel::num2},
};

}  // namespace

const std::string& HeroLevel::GetString(std::string_view field) const {
    static const std::string empty;
    return NamedField(*this, kTexts, field, empty);
}
const std::string& HeroLevel::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t HeroLevel::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField(*this, kInts, field, zero);
}
// ("num", 2) gives "num2", the last of six rows; ("num", 3) matches none and gives 0.
std::int32_t HeroLevel::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

HeroLevel::HeroLevel() : HeroLevel(nullptr, nullptr) {}

HeroLevel::HeroLevel(const Json* base, const Json* overlay)
    : level(ConvertUtils::GetDictIntNotNull("level", base)),
      attack(ConvertUtils::GetDictIntNotNull("attack", base)),
      armor(ConvertUtils::GetDictIntNotNull("armor", base)),
      hp(ConvertUtils::GetDictIntNotNull("hp", base)),
      costID1(ConvertUtils::GetDictStringNotNullI18N("costID1", base, overlay)),
      num1(ConvertUtils::GetDictIntNotNull("num1", base)),
      costID2(ConvertUtils::GetDictStringNotNullI18N("costID2", base, overlay)),
      num2(ConvertUtils::GetDictIntNotNull("num2", base)) {}

}  // namespace config
