/*
 * Fills an achievement record from its table's JSON through one field list, which the default
 * constructor also runs, with null inputs.
 */
#include "game/config/Achievement.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
// An overlay can replace kind and rewards too, not just name.
constexpr auto kFields = std::tuple{
    field::Key("id", &Achievement::id),
    field::Text("kind", &Achievement::kind),
    field::Number("target", &Achievement::target),
    field::Text("rewards", &Achievement::rewards),
    field::Number("order", &Achievement::order),
    field::Text("name", &Achievement::name),
};
}  // namespace

Achievement::Achievement() : Achievement(nullptr, nullptr) {}

Achievement::Achievement(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
