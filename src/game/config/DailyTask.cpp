/*
 * Turns one task row and its overlay entry into a record, driven by a table of JSON names and
 * member pointers.
 */
#include "game/config/DailyTask.h"

#include <tuple>

#include "game/config/ConfigFields.h"

namespace config {

namespace {
// The member pointer fixes where a value lands, so entries may be reordered here without regard to
// the order in the class.
constexpr auto kFields = std::tuple{
    field::Key("id", &DailyTask::id),
    field::Text("name", &DailyTask::name),
    field::Text("kind", &DailyTask::kind),
    field::Number("target", &DailyTask::target),
    field::Number("order", &DailyTask::order),
    field::Number("points", &DailyTask::points),
    field::Text("awardItem1", &DailyTask::awardItem1),
    field::Number("awardNum1", &DailyTask::awardNum1),
    field::Text("awardItem2", &DailyTask::awardItem2),
    field::Number("awardNum2", &DailyTask::awardNum2),
};
}  // namespace

DailyTask::DailyTask() : DailyTask(nullptr, nullptr) {}

DailyTask::DailyTask(const Json* base, const Json* overlay) { ReadFields(*this, kFields, base, overlay); }

}  // namespace config
