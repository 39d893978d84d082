/*
 * Fills a stage record from JSON and serves its numbered rewards by composed name. The
 * constructors and the typed getters share one field table, so a name missing from it is neither
 * loaded nor found. The two-argument getters only build the name and pass it on to the
 * one-argument ones.
 */
#include "game/config/Lesson.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
constexpr auto kFields = std::tuple{
    field::Key("id", &Lesson::id),
    field::Text("name", &Lesson::name),
    field::Text("desc", &Lesson::desc),
    field::Text("lessonid", &Lesson::lessonid),
    field::Text("enemyList", &Lesson::enemyList),
    field::Text("enemyLevel", &Lesson::enemyLevel),
    field::Text("showDrop", &Lesson::showDrop),
    field::Text("drop1", &Lesson::drop1),
    field::Number("num1", &Lesson::num1),
    field::Text("drop2", &Lesson::drop2),
    field::Number("num2", &Lesson::num2),
    field::Text("drop3", &Lesson::drop3),
    field::Number("num3", &Lesson::num3),
    field::Text("drop4", &Lesson::drop4),
    field::Number("num4", &Lesson::num4),
    field::Text("drop5", &Lesson::drop5),
    field::Number("num5", &Lesson::num5),
    field::Text("item1", &Lesson::item1),
    field::Number("efficiency1", &Lesson::efficiency1),
    field::Text("item2", &Lesson::item2),
    field::Number("efficiency2", &Lesson::efficiency2),
    field::Text("item3", &Lesson::item3),
    field::Number("efficiency3", &Lesson::efficiency3),
    field::Text("item4", &Lesson::item4),
    field::Number("efficiency4", &Lesson::efficiency4),
};
}  // namespace

const std::string& Lesson::GetString(std::string_view field) const {
    // Outlives the call, since a reference to it is what the caller gets for an unknown name.
    static const std::string empty;
    return NamedField<std::string>(*this, kFields, field, empty);
}
// The index is not checked here: ("drop", 6) composes "drop6", which has no row in the table, so
// the result is the empty text. Drops run from 1 to 5 but idle items only from 1 to 4.
const std::string& Lesson::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t Lesson::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField<std::int32_t>(*this, kFields, field, zero);
}
std::int32_t Lesson::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

// Serves the efficiency members, which are float; num1 to num5 are integers and go through GetInt.
float Lesson::GetFloat(std::string_view field) const {
    static const float zero = 0;
    return NamedField<float>(*this, kFields, field, zero);
}
float Lesson::GetFloat(std::string_view stem, int index) const { return GetFloat(ComposeField(stem, index)); }

Lesson::Lesson() : Lesson(nullptr, nullptr) {}

Lesson::Lesson(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
