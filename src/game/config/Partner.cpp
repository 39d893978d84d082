/*
 * Fills a hero bond record from JSON by one name table. The key "vaule" is data, not just a member
 * name: respelling it would stop matching files that use it.
 */
#include "game/config/Partner.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Text("heroID", &Partner::heroID),
    field::Text("name", &Partner::name),
    field::Text("partner", &Partner::partner),
    field::Text("ability", &Partner::ability),
    field::Number("vaule", &Partner::vaule),
};
}  // namespace

Partner::Partner() : Partner(nullptr, nullptr) {}

Partner::Partner(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
