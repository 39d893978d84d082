/*
 * Loads a dungeon level and also lets rules fetch its fields by a name built at run time. The same
 * field table serves both uses, so an entry added to it is loaded and can be looked up by name.
 * Classes that inherit these constructors, such as EquipDungeon, are filled from this table too.
 */
#include "game/config/DungeonConfig.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &DungeonConfig::id),
    field::Number("levelNeeded", &DungeonConfig::levelNeeded),
    field::Text("enemyList", &DungeonConfig::enemyList),
    field::Number("enemyLevel", &DungeonConfig::enemyLevel),
    field::Text("awardShow", &DungeonConfig::awardShow),
    field::Text("awardItem1", &DungeonConfig::awardItem1),
    field::Number("awardNum1", &DungeonConfig::awardNum1),
    field::Text("awardItem2", &DungeonConfig::awardItem2),
    field::Number("awardNum2", &DungeonConfig::awardNum2),
};
}  // namespace

const std::string& DungeonConfig::GetString(std::string_view field) const {
    // Static because the function returns a reference, which must outlive the call when no field
    // matches.
    static const std::string empty;
    return NamedField<std::string>(*this, kFields, field, empty);
}
// With stem "awardItem" and index 2 this asks for "awardItem2".
const std::string& DungeonConfig::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t DungeonConfig::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField<std::int32_t>(*this, kFields, field, zero);
}
std::int32_t DungeonConfig::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

DungeonConfig::DungeonConfig() : DungeonConfig(nullptr, nullptr) {}

DungeonConfig::DungeonConfig(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
