/*
 * Loads one price row, where the purchase number is a float and the amount paid an integer,
 * through one field table.
 */
#include "game/config/DungeonBuy.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("times", &DungeonBuy::times),
    field::Text("costID", &DungeonBuy::costID),
    field::Number("num", &DungeonBuy::num),
};
}  // namespace

DungeonBuy::DungeonBuy() : DungeonBuy(nullptr, nullptr) {}

DungeonBuy::DungeonBuy(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
