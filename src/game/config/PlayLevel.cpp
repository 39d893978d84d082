/*
 * Fills one player level and its experience cost from JSON, both constructors running the same
 * two-row table through ReadFields.
 */
#include "game/config/PlayLevel.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Number("level", &PlayLevel::level),
    field::Number("costExp", &PlayLevel::costExp),
};
}  // namespace

PlayLevel::PlayLevel() : PlayLevel(nullptr, nullptr) {}

PlayLevel::PlayLevel(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
