/*
 * Loads the cost and bonuses of one equipment level through a single field table used by both
 * constructors.
 */
#include "game/config/EquipLevel.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
// Here id is a number, unlike the text ids read with field::Key in other records.
constexpr auto kFields = std::tuple{
    field::Number("id", &EquipLevel::id),
    field::Text("costID", &EquipLevel::costID),
    field::Number("num", &EquipLevel::num),
    field::Number("attack", &EquipLevel::attack),
    field::Number("hp", &EquipLevel::hp),
};
}  // namespace

EquipLevel::EquipLevel() : EquipLevel(nullptr, nullptr) {}

EquipLevel::EquipLevel(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
