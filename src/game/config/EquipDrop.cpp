/*
 * Loads one weighted entry of a drop group; with no data the weight stays 0 and both texts stay
 * empty.
 */
#include "game/config/EquipDrop.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Text("dropID", &EquipDrop::dropID),
    field::Text("item", &EquipDrop::item),
    field::Number("weight", &EquipDrop::weight),
};
}  // namespace

EquipDrop::EquipDrop() : EquipDrop(nullptr, nullptr) {}

EquipDrop::EquipDrop(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
