/*
 * Fills one summon entry from JSON through a name table; both weights land in float members, so a
 * fraction in the data survives loading and is not cut here.
 */
#include "game/config/SummonPool.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &SummonPool::id),
    field::Text("heroID", &SummonPool::heroID),
    field::Number("randomNormal", &SummonPool::randomNormal),
    field::Number("randomHigh", &SummonPool::randomHigh),
};
}  // namespace

SummonPool::SummonPool() : SummonPool(nullptr, nullptr) {}

SummonPool::SummonPool(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
