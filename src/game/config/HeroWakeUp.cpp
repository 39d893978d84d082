/*
 * Fills one hero star record from JSON through a single table of names and members; the default
 * constructor delegates with two null sources, so both constructors take the same path.
 */
#include "game/config/HeroWakeUp.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &HeroWakeUp::id),
    field::Number("star", &HeroWakeUp::star),
    field::Text("costID", &HeroWakeUp::costID),
    field::Number("num", &HeroWakeUp::num),
    field::Number("level", &HeroWakeUp::level),
};
}  // namespace

HeroWakeUp::HeroWakeUp() : HeroWakeUp(nullptr, nullptr) {}

HeroWakeUp::HeroWakeUp(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
