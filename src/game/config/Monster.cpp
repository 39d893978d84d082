/*
 * Fills the figures of one enemy level from JSON, using one table of names and members for both
 * constructors; a member without a row there is not read.
 */
#include "game/config/Monster.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("level", &Monster::level),
    field::Number("hp", &Monster::hp),
    field::Number("armor", &Monster::armor),
    field::Number("attack", &Monster::attack),
    field::Number("speed", &Monster::speed),
};
}  // namespace

Monster::Monster() : Monster(nullptr, nullptr) {}

Monster::Monster(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
