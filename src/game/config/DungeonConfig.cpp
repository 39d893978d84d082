/*
 * Fills one dungeon level from JSON and lets callers reach its fields by name at run time. The
 * constructor reads id and the numbers from base alone and the other texts with the overlay too.
 * Lookups go from stem and number to a composed name, then through one table per value type to the
 * member.
 */
#include "game/config/DungeonConfig.h"

#include <utility>

#include "game/base/ConvertUtils.h"
#include "game/config/NamedFields.h"

namespace config {

namespace {
// A field without a row here can't be found by name; the lookup silently gives the fallback.
const std::pair<std::string_view, std::string DungeonConfig::*> kTexts[] = {
    {"id", &DungeonConfig::id},
    {"enemyList", &DungeonConfig::enemyList},
    {"awardShow", &DungeonConfig::awardShow},
    {"awardItem1", &DungeonConfig::awardItem1},
    {"awardItem2", &DungeonConfig::awardItem2},
};
const std::pair<std::string_view, std::int32_t DungeonConfig::*> kInts[] = {
    {"levelNeeded", &DungeonConfig::levelNeeded},
    {"enemyLevel", &DungeonConfig::enemyLevel},
    {"awardNum1", &DungeonConfig::awardNum1},
    {"awardNum2", &DungeonConfig::awardNum2},
};

}  // namespace

// Returns a reference, so the fallback is static: an automatic local would be gone on return.
const std::string& DungeonConfig::GetString(std::string_view field) const {
    static const std::string empty;
    return NamedField(*this, kTexts, field, empty);
}
// ("awardItem", 2) becomes "awardItem2", the fifth row of kTexts.
const std::string& DungeonConfig::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t DungeonConfig::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField(*this, kInts, field, zero);
}
std::int32_t DungeonConfig::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

DungeonConfig::DungeonConfig() : DungeonConfig(nullptr, nullptr) {}

DungeonConfig::DungeonConfig(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      levelNeeded(ConvertUtils::GetDictIntNotNull("levelNeeded", base)),
      enemyList(ConvertUtils::GetDictStringNotNullI18N("enemyList", base, overlay)),
      enemyLevel(ConvertUtils::GetDictIntNotNull("enemyLevel", base)),
      awardShow(ConvertUtils::GetDictStringNotNullI18N("awardShow", base, overlay)),
      awardItem1(ConvertUtils::GetDictStringNotNullI18N("awardItem1", base, overlay)),
      awardNum1(ConvertUtils::GetDictIntNotNull("awardNum1", base)),
      awardItem2(ConvertUtils::GetDictStringNotNullI18N("awardItem2", base, overlay)),
      awardNum2(ConvertUtils::GetDictIntNotNull("awardNum2", base)) {}

}  // namespace config
