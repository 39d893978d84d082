/*
 * Loads one hero type from its JSON row and overlay entry, using one table of names and member
 * pointers.
 */
#include "game/config/Hero.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &Hero::id),
    field::Text("name", &Hero::name),
    field::Text("quality", &Hero::quality),
    field::Text("type", &Hero::type),
    field::Text("skillType", &Hero::skillType),
    field::Number("speed", &Hero::speed),
    field::Number("totalStar", &Hero::totalStar),
};
}  // namespace

Hero::Hero() : Hero(nullptr, nullptr) {}

// The overlay pointer is null when ConfigOverlay finds no member for this hero's key.
Hero::Hero(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
