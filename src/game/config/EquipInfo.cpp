/*
 * Loads one equipment piece, matching JSON names to members through a table that takes in texts, a
 * float multiplier and an integer slot alike.
 */
#include "game/config/EquipInfo.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &EquipInfo::id),
    field::Text("name", &EquipInfo::name),
    field::Text("quality", &EquipInfo::quality),
    field::Number("qualityValue", &EquipInfo::qualityValue),
    field::Number("equipType", &EquipInfo::equipType),
};
}  // namespace

EquipInfo::EquipInfo() : EquipInfo(nullptr, nullptr) {}

// ConfigHash builds its rows in place with this pair of pointers, so the signature must stay.
EquipInfo::EquipInfo(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
