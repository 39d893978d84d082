/*
 * Fills an item record from JSON through one name table shared by both constructors. The prices
 * load into float members, while the two market quantity bounds load into whole numbers.
 */
#include "game/config/Thing.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &Thing::id),
    field::Text("name", &Thing::name),
    field::Text("color", &Thing::color),
    field::Text("description", &Thing::description),
    field::Text("thingsType", &Thing::thingsType),
    field::Number("money", &Thing::money),
    field::Number("diamond", &Thing::diamond),
    field::Number("min", &Thing::min),
    field::Number("max", &Thing::max),
};
}  // namespace

Thing::Thing() : Thing(nullptr, nullptr) {}

Thing::Thing(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
