/*
 * Reads one chest row, its threshold and up to two rewards, through a field table shared by both
 * constructors.
 */
#include "game/config/DailyChest.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &DailyChest::id),
    field::Number("points", &DailyChest::points),
    field::Text("awardItem1", &DailyChest::awardItem1),
    field::Number("awardNum1", &DailyChest::awardNum1),
    field::Text("awardItem2", &DailyChest::awardItem2),
    field::Number("awardNum2", &DailyChest::awardNum2),
};
}  // namespace

// Passing nulls sends the default record, which ConfigHash returns for a missing key, through the
// same reading step.
DailyChest::DailyChest() : DailyChest(nullptr, nullptr) {}

DailyChest::DailyChest(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
