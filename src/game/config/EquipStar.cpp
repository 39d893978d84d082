/*
 * Loads the upgrade cost and bonuses of one star of a piece through a single field table.
 */
#include "game/config/EquipStar.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &EquipStar::id),
    field::Number("star", &EquipStar::star),
    field::Text("costID", &EquipStar::costID),
    field::Number("num", &EquipStar::num),
    field::Number("attack", &EquipStar::attack),
    field::Number("hp", &EquipStar::hp),
};
}  // namespace

// A ConfigList gives this record only when empty; with 6 entries, position 9 gives the last one,
// position 5.
EquipStar::EquipStar() : EquipStar(nullptr, nullptr) {}

EquipStar::EquipStar(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
