/*
 * Fills one record of game-wide settings from a single JSON object, reading members by name
 * through ConvertUtils. Numbers come from the base alone, while the id strings are also offered
 * the language overlay, so an overlay cannot alter a cost or a time.
 */
#include "game/config/Constant.h"

#include "game/base/ConvertUtils.h"

namespace config {

// Delegates with null pointers so that the default record takes its values from the same readers
// as a loaded one.
Constant::Constant() : Constant(nullptr, nullptr) {}

// For a missing or refused table, Config passes a pointer to a null JSON value, not a null
// pointer.
Constant::Constant(const Json* base, const Json* overlay)
    : dungeonFreeTimes(ConvertUtils::GetDictFloatNotNull("dungeonFreeTimes", base)),
      normalSummonFreeTime(ConvertUtils::GetDictIntNotNull("normalSummonFreeTime", base)),
      HighSummonFreeTime(ConvertUtils::GetDictIntNotNull("HighSummonFreeTime", base)),
      oneNormalSummonCost(ConvertUtils::GetDictIntNotNull("oneNormalSummonCost", base)),
      tenNormalSummonCost(ConvertUtils::GetDictIntNotNull("tenNormalSummonCost", base)),
      oneHighSummonCost(ConvertUtils::GetDictIntNotNull("oneHighSummonCost", base)),
      tenHighSummonCost(ConvertUtils::GetDictIntNotNull("tenHighSummonCost", base)),
      herodecompose(ConvertUtils::GetDictIntNotNull("herodecompose", base)),
      initHeroId(ConvertUtils::GetDictStringNotNullI18N("initHeroId", base, overlay)),
      initLessonId(ConvertUtils::GetDictStringNotNullI18N("initLessonId", base, overlay)),
      diamondId(ConvertUtils::GetDictStringNotNullI18N("diamondId", base, overlay)),
      firstEvolveLevel(ConvertUtils::GetDictIntNotNull("firstEvolveLevel", base)),
      attackFightParm(ConvertUtils::GetDictIntNotNull("attackFightParm", base)),
      hpFightParm(ConvertUtils::GetDictIntNotNull("hpFightParm", base)),
      armorFightParm(ConvertUtils::GetDictIntNotNull("armorFightParm", base)),
      MaxbenefitTime(ConvertUtils::GetDictIntNotNull("MaxbenefitTime", base)) {}

}  // namespace config
