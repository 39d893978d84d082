#pragma once
// The dungeon tab of the main frame: the four daily dungeons, each with the challenges left
// today, each leading to its detail screen. It also gives every dungeon its two challenges back
// on a new calendar day.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/lesson/UILesson.h"
#include "game/rules/BattleType.h"

namespace data {
class User;
}

class LessonView : public BaseView<UILesson> {
public:
    const char* ClassName() const override { return "LessonView"; }
    std::vector<std::string> DataInterests() override { return {"User"}; }
    void TimeProgress() override;

    // Refills every dungeon when the stored day of the last refill lies before today: a later
    // year, month or day of the month each suffices. The record is not saved here; the refill
    // goes out with its next save. True when it refilled.
    static bool DailyRefill(data::User& user);
    static bool RefillDue(const data::User& user);

protected:
    UILesson* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void OpenDetail(BattleType type);
    // The challenges shown: a refill made by another screen in memory shows here at the next tick.
    std::array<std::int32_t, 4> Counts();
    std::array<std::int32_t, 4> shown_{-1, -1, -1, -1};
};
