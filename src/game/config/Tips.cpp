/*
 * Fills the message texts by handing base and overlay to the same I18N lookup for each field, with
 * the JSON key spelled like the member it fills. Variables such as {diamond} are not filled in
 * here.
 */
#include "game/config/Tips.h"

#include "game/base/ConvertUtils.h"

namespace config {

// Delegates with a null base and overlay, so a default object goes through the same lookups and
// needs no second list of initializers.
Tips::Tips() : Tips(nullptr, nullptr) {}

// The key strings are the link to the data, so changing one makes the lookup ask for a different
// entry. Keep the list in the order of declaration, since C++ initializes members in that order
// whatever is written here.
Tips::Tips(const Json* base, const Json* overlay)
    : diamondShortage(ConvertUtils::GetDictStringNotNullI18N("diamondShortage", base, overlay)),
      moneyShortage(ConvertUtils::GetDictStringNotNullI18N("moneyShortage", base, overlay)),
      exchange(ConvertUtils::GetDictStringNotNullI18N("exchange", base, overlay)),
      refresh(ConvertUtils::GetDictStringNotNullI18N("refresh", base, overlay)),
      lessonChallengeNum(ConvertUtils::GetDictStringNotNullI18N("lessonChallengeNum", base, overlay)),
      heroStarMax(ConvertUtils::GetDictStringNotNullI18N("heroStarMax", base, overlay)),
      heroLevelMax(ConvertUtils::GetDictStringNotNullI18N("heroLevelMax", base, overlay)),
      starUpUpgrade(ConvertUtils::GetDictStringNotNullI18N("starUpUpgrade", base, overlay)),
      itemNameShortage(ConvertUtils::GetDictStringNotNullI18N("itemNameShortage", base, overlay)),
      itemShortage(ConvertUtils::GetDictStringNotNullI18N("itemShortage", base, overlay)),
      equipShortage(ConvertUtils::GetDictStringNotNullI18N("equipShortage", base, overlay)),
      setHeadSuccess(ConvertUtils::GetDictStringNotNullI18N("setHeadSuccess", base, overlay)),
      battleTimesShortage(ConvertUtils::GetDictStringNotNullI18N("battleTimesShortage", base, overlay)),
      pleaseCompleteLastLesson(ConvertUtils::GetDictStringNotNullI18N("pleaseCompleteLastLesson", base, overlay)),
      alreadyPassed(ConvertUtils::GetDictStringNotNullI18N("alreadyPassed", base, overlay)),
      positionFull(ConvertUtils::GetDictStringNotNullI18N("positionFull", base, overlay)),
      setHeroPosition(ConvertUtils::GetDictStringNotNullI18N("setHeroPosition", base, overlay)),
      getFree(ConvertUtils::GetDictStringNotNullI18N("getFree", base, overlay)),
      needLevel(ConvertUtils::GetDictStringNotNullI18N("needLevel", base, overlay)),
      leaveBattle(ConvertUtils::GetDictStringNotNullI18N("leaveBattle", base, overlay)) {}

}  // namespace config
