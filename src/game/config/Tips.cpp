/*
 * Fills the player's message texts from JSON. A single table ties each message name to its string
 * member, and both constructors pass that table to ReadFields. There is no lookup by name here, so
 * callers use the members directly.
 */
#include "game/config/Tips.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
// A new message needs a member in the header and a row here; without the row ReadFields is not
// told of it and the text stays empty. Rows pair by name and member pointer, so their order may
// differ from the header's, as it does for the purchase and daily texts.
constexpr auto kFields = std::tuple{
    field::Text("diamondShortage", &Tips::diamondShortage),
    field::Text("moneyShortage", &Tips::moneyShortage),
    field::Text("exchange", &Tips::exchange),
    field::Text("refresh", &Tips::refresh),
    field::Text("lessonChallengeNum", &Tips::lessonChallengeNum),
    field::Text("heroStarMax", &Tips::heroStarMax),
    field::Text("heroLevelMax", &Tips::heroLevelMax),
    field::Text("starUpUpgrade", &Tips::starUpUpgrade),
    field::Text("itemNameShortage", &Tips::itemNameShortage),
    field::Text("itemShortage", &Tips::itemShortage),
    field::Text("equipShortage", &Tips::equipShortage),
    field::Text("setHeadSuccess", &Tips::setHeadSuccess),
    field::Text("battleTimesShortage", &Tips::battleTimesShortage),
    field::Text("pleaseCompleteLastLesson", &Tips::pleaseCompleteLastLesson),
    field::Text("alreadyPassed", &Tips::alreadyPassed),
    field::Text("positionFull", &Tips::positionFull),
    field::Text("setHeroPosition", &Tips::setHeroPosition),
    field::Text("getFree", &Tips::getFree),
    field::Text("needLevel", &Tips::needLevel),
    field::Text("leaveBattle", &Tips::leaveBattle),
    field::Text("notSaved", &Tips::notSaved),
    field::Text("storeLost", &Tips::storeLost),
    field::Text("spendingLimit", &Tips::spendingLimit),
    field::Text("purchaseCreditedTo", &Tips::purchaseCreditedTo),
    field::Text("dailyNotDone", &Tips::dailyNotDone),
    field::Text("dailyClaimed", &Tips::dailyClaimed),
    field::Text("achievementNotReached", &Tips::achievementNotReached),
    field::Text("achievementClaimed", &Tips::achievementClaimed),
};
}  // namespace

Tips::Tips() : Tips(nullptr, nullptr) {}

Tips::Tips(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
