/*
 * Builds the record of game-wide constants from a JSON object and an overlay, with one table that
 * ties JSON names to fields and a single reading step behind both constructors.
 */
#include "game/config/Constant.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
// A field with no entry here is never handed to ReadFields and keeps its header initialiser.
// Spelling and capitals count, as in HighSummonFreeTime beside normalSummonFreeTime.
constexpr auto kFields = std::tuple{
    field::Number("dungeonFreeTimes", &Constant::dungeonFreeTimes),
    field::Number("normalSummonFreeTime", &Constant::normalSummonFreeTime),
    field::Number("HighSummonFreeTime", &Constant::HighSummonFreeTime),
    field::Number("oneNormalSummonCost", &Constant::oneNormalSummonCost),
    field::Number("tenNormalSummonCost", &Constant::tenNormalSummonCost),
    field::Number("oneHighSummonCost", &Constant::oneHighSummonCost),
    field::Number("tenHighSummonCost", &Constant::tenHighSummonCost),
    field::Number("herodecompose", &Constant::herodecompose),
    field::Text("initHeroId", &Constant::initHeroId),
    field::Text("initLessonId", &Constant::initLessonId),
    field::Text("diamondId", &Constant::diamondId),
    field::Number("firstEvolveLevel", &Constant::firstEvolveLevel),
    field::Number("attackFightParm", &Constant::attackFightParm),
    field::Number("hpFightParm", &Constant::hpFightParm),
    field::Number("armorFightParm", &Constant::armorFightParm),
    field::Number("MaxbenefitTime", &Constant::MaxbenefitTime),
    field::Number("superSummonPity", &Constant::superSummonPity),
};
}  // namespace

Constant::Constant() : Constant(nullptr, nullptr) {}

// Header initialisers have run before this body, so a field that ReadFields leaves alone stays 0
// or empty.
Constant::Constant(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
