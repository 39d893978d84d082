/*
 * Fills one stage from JSON and serves its fields by name, which lets a rule loop over the
 * numbered rewards. Three tables, one per value type, hold the names; each getter searches just
 * its own and falls back to empty text or zero. Victory rewards pair drop with num and run from 1
 * to 5, idle rewards pair item with efficiency and run from 1 to 4. The two parts of a pair come
 * from different getters, joined only by the number the caller passes.
 */
#include "game/config/Lesson.h"

#include <utility>

#include "game/base/ConvertUtils.h"
#include "game/config/NamedFields.h"

namespace config {

namespace {
// enemyLevel is a comma-separated text here, so it stands in this table and GetInt("enemyLevel")
// gives 0.
const std::pair<std::string_view, std::string Lesson::*> kTexts[] = {
    {"id", &Lesson::id},
    {"name", &Lesson::name},
    {"desc", &Lesson::desc},
    {"lessonid", &Lesson::lessonid},
    {"enemyList", &Lesson::enemyList},
    {"enemyLevel", &Lesson::enemyLevel},
    {"showDrop", &Lesson::showDrop},
    {"drop1", &Lesson::drop1},
    {"drop2", &Lesson::drop2},
    {"drop3", &Lesson::drop3},
    {"drop4", &Lesson::drop4},
    {"drop5", &Lesson::drop5},
    {"item1", &Lesson::item1},
    {"item2", &Lesson::item2},
    {"item3", &Lesson::item3},
    {"item4", &Lesson::item4},
};
const std::pair<std::string_view, std::int32_t Lesson::*> kInts[] = {
    {"num1", &Lesson::num1},
    {"num2", &Lesson::num2},
    {"num3", &Lesson::num3},
    {"num4", &Lesson::num4},
    {"num5", &Lesson::num5},
};
// A row's name and member must agree, as nothing checks one against the other; a crossed pair
// would return another reward's rate.
const std::pair<std::string_view, float Lesson::*> kFloats[] = {
    {"efficiency1", &Lesson::efficiency1},
    {"efficiency2", &Lesson::efficiency2},
    {"efficiency3", &Lesson::efficiency3},
    {"efficiency4", &Lesson::efficiency4},
};

}  // namespace

// A match refers into this record, so the reference is valid only while the record lives; the
// static empty text has no such limit.
const std::string& Lesson::GetString(std::string_view field) const {
    static const std::string empty;
    return NamedField(*this, kTexts, field, empty);
}
// ("drop", 3) becomes "drop3", found at the tenth of sixteen rows; ("item", 5) matches none and
// gives empty text.
const std::string& Lesson::GetString(std::string_view stem, int index) const { return GetString(ComposeField(stem, index)); }

std::int32_t Lesson::GetInt(std::string_view field) const {
    static const std::int32_t zero = 0;
    return NamedField(*this, kInts, field, zero);
}
std::int32_t Lesson::GetInt(std::string_view stem, int index) const { return GetInt(ComposeField(stem, index)); }

// The fallback has to be a float, since NamedField deduces a single type V from both the table and
// the fallback.
float Lesson::GetFloat(std::string_view field) const {
    static const float zero = 0;
    return NamedField(*this, kFloats, field, zero);
}
float Lesson::GetFloat(std::string_view stem, int index) const { return GetFloat(ComposeField(stem, index)); }

Lesson::Lesson() : Lesson(nullptr, nullptr) {}

// Each numeric field, efficiencies included, is read from base only; each text but id also gets
// the overlay.
Lesson::Lesson(const Json* base, const Json* overlay)
    : id(ConvertUtils::GetDictStringNotNull("id", base)),
      name(ConvertUtils::GetDictStringNotNullI18N("name", base, overlay)),
      desc(ConvertUtils::GetDictStringNotNullI18N("desc", base, overlay)),
      lessonid(ConvertUtils::GetDictStringNotNullI18N("lessonid", base, overlay)),
      enemyList(ConvertUtils::GetDictStringNotNullI18N("enemyList", base, overlay)),
      enemyLevel(ConvertUtils::GetDictStringNotNullI18N("enemyLevel", base, overlay)),
      showDrop(ConvertUtils::GetDictStringNotNullI18N("showDrop", base, overlay)),
      drop1(ConvertUtils::GetDictStringNotNullI18N("drop1", base, overlay)),
      num1(ConvertUtils::GetDictIntNotNull("num1", base)),
      drop2(ConvertUtils::GetDictStringNotNullI18N("drop2", base, overlay)),
      num2(ConvertUtils::GetDictIntNotNull("num2", base)),
      drop3(ConvertUtils::GetDictStringNotNullI18N("drop3", base, overlay)),
      num3(ConvertUtils::GetDictIntNotNull("num3", base)),
      drop4(ConvertUtils::GetDictStringNotNullI18N("drop4", base, overlay)),
      num4(ConvertUtils::GetDictIntNotNull("num4", base)),
      drop5(ConvertUtils::GetDictStringNotNullI18N("drop5", base, overlay)),
      num5(ConvertUtils::GetDictIntNotNull("num5", base)),
      item1(ConvertUtils::GetDictStringNotNullI18N("item1", base, overlay)),
      efficiency1(ConvertUtils::GetDictFloatNotNull("efficiency1", base)),
      item2(ConvertUtils::GetDictStringNotNullI18N("item2", base, overlay)),
      efficiency2(ConvertUtils::GetDictFloatNotNull("efficiency2", base)),
      item3(ConvertUtils::GetDictStringNotNullI18N("item3", base, overlay)),
      efficiency3(ConvertUtils::GetDictFloatNotNull("efficiency3", base)),
      item4(ConvertUtils::GetDictStringNotNullI18N("item4", base, overlay)),
      efficiency4(ConvertUtils::GetDictFloatNotNull("efficiency4", base)) {}

}  // namespace config
